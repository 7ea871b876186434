#pragma once

#include <string>

class ProgressWindow;

// What the start-up needs of the windows around it: the progress window and its two
// controls that come and go, the read-me viewer, the help file and the Tip of the Day. The
// program answers with real windows; tests record what was asked.
class StartupWindows {
public:
    virtual ~StartupWindows() = default;

    // Creates the progress window without its OK and Cancel Search buttons, shows it without
    // waiting and lets it paint. It stays until CloseProgressWindow.
    virtual ProgressWindow& ShowProgressWindow() = 0;
    // Shows or hides Cancel Search (repainted twice at once).
    virtual void ShowCancelButton(bool shown) = 0;
    // Shows or hides the running song count.
    virtual void ShowSongCount(bool shown) = 0;
    virtual void CloseProgressWindow() = 0;

    // Opens the read-me file in the desktop's viewer; a failure is passed over.
    virtual void OpenReadMe(const std::string& path) = 0;
    // The file the Help commands open.
    virtual void SetHelpFile(const std::string& path) = 0;
    // The Tip of the Day, modal, when the user wants it at start-up.
    virtual void ShowTipOfTheDay() = 0;
};
