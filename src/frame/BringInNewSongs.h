#pragma once

#include <functional>
#include <memory>
#include <string>

class DiskScanner;
class JukeBoxWindowRegistry;
class SearchingWindow;
class UserDialogs;
class clsINI;
class clsMain;

// The Songs menu's two ways of bringing new songs into the library and into every open
// jukebox: from the folders where songs were found before, and from a search of the whole
// computer. The searching window is shown and the frame disabled while either runs. When it
// ends, the folder each jukebox window shows is shown as its songs now are (a song whose
// disk came back is no longer greyed, a song gone is dropped), and a message box says how
// many songs came in (NewSongsMessage), or, when the search failed, the failure's
// description.
class BringInNewSongs {
public:
    // `makeScanner` gives the disk scanner over the machine's drives; `enableFrame` turns
    // the frame's input off and on and gives it the focus when turned on.
    BringInNewSongs(clsMain& library, const clsINI& settings, JukeBoxWindowRegistry& registry,
                    SearchingWindow& searching, UserDialogs& dialogs,
                    std::function<std::unique_ptr<DiskScanner>()> makeScanner, std::function<void(bool)> enableFrame);

    void mnuNewSongsNormalLocations_Click();
    void mnuNewSongsWholeComputerSearch_Click();

private:
    // Begin, the search (which gives the row count it counts from), End.
    template <typename Search>
    void Run(Search&& search);
    void Begin();
    void End(long before, const std::string& failure);
    // The whole-computer search between Begin and End; the row count it counts from.
    long SearchWholeComputer();

    clsMain& Library;
    const clsINI& Settings;
    JukeBoxWindowRegistry& Registry;
    SearchingWindow& Searching;
    UserDialogs& Dialogs;
    std::function<std::unique_ptr<DiskScanner>()> MakeScanner;
    std::function<void(bool)> EnableFrame;
};

inline constexpr const char* SearchingForNewSongsText = "Searching to add new songs  . . . ";
inline constexpr const char* NoNewSongsMessage = "No new songs";

// What the person is told at the end: "No new songs", "1 new song", "12 new songs".
std::string NewSongsMessage(long count);
