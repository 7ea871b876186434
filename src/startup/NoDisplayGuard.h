#pragma once

#include <memory>
#include <string>
#include <vector>

class QApplication;

// Started without a display, the program says so in one line and ends with status 1,
// instead of the toolkit's abort. Call before the application object is made.
inline constexpr const char* NoDisplayMessage =
    "ovrane: no display to show its windows on; run it in a desktop session or under xvfb-run";

// The start of the one line shown when a display is named but the toolkit cannot use it:
// ` on the display ":1"` follows when DISPLAY names one, then what the toolkit said.
inline constexpr const char* DisplayFailurePrefix = "ovrane: cannot show its windows";

// True when the environment names no display at all (and no other platform is asked for).
bool NoDisplayInEnvironment();

// While one lives, a failure of the toolkit to start on its display ends the program with
// one line and status 1, naming the display and saying what the toolkit said. It is made
// just before the application object and goes once that object stands, so no later failure
// is taken for a display's.
//
// An X server that is up can still drop a new client at once, when it comes while another
// client is going away (seen on busy machines, a few starts in a hundred); the toolkit then
// reports that it could not connect. Such a start is made again, from the arguments the
// program was given, after a short pause, up to StartAttempts starts in all (about two
// seconds) before the line is shown: where many clients come and go, most starts may meet
// one leaving.
class NoDisplayGuard {
public:
    NoDisplayGuard(int argc, char** argv);
    ~NoDisplayGuard();
    NoDisplayGuard(const NoDisplayGuard&) = delete;
    NoDisplayGuard& operator=(const NoDisplayGuard&) = delete;

    // How often a start is made in all before the line is shown.
    static constexpr int StartAttempts = 40;
};

// The application object on the display, or the end of the program with the one line and
// status 1 (see above). `argc` and `argv` are main's own, kept whole for a start made again;
// the toolkit is given none of the arguments. `toolkitArgumentCount` must outlive the
// application object, which keeps a reference to it.
std::unique_ptr<QApplication> MakeApplicationOnTheDisplay(int argc, char** argv, int& toolkitArgumentCount);

// The one line for a failure of the toolkit on the display named `display` ("" when none is
// named): `toolkitSaid` are the toolkit's messages about its platform, in order, the last
// one its fatal message.
std::string DisplayFailureLine(const std::string& display, const std::vector<std::string>& toolkitSaid);
