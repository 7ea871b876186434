#pragma once

#include <functional>
#include <memory>

class DiskScanner;
class JukeBoxWindowRegistry;
class SearchingWindow;
class clsINI;
class clsMain;

// The Songs menu's two ways of bringing new songs into the library and into every open
// jukebox: from the folders where songs were found before, and from a search of the whole
// computer. The searching window is shown and the frame disabled while either runs.
class BringInNewSongs {
public:
    // `makeScanner` gives the disk scanner over the machine's drives; `enableFrame` turns
    // the frame's input off and on and gives it the focus when turned on.
    BringInNewSongs(clsMain& library, const clsINI& settings, JukeBoxWindowRegistry& registry,
                    SearchingWindow& searching, std::function<std::unique_ptr<DiskScanner>()> makeScanner,
                    std::function<void(bool)> enableFrame);

    void mnuNewSongsNormalLocations_Click();
    void mnuNewSongsWholeComputerSearch_Click();

private:
    void Begin();
    void End(long before);

    clsMain& Library;
    const clsINI& Settings;
    JukeBoxWindowRegistry& Registry;
    SearchingWindow& Searching;
    std::function<std::unique_ptr<DiskScanner>()> MakeScanner;
    std::function<void(bool)> EnableFrame;
};

inline constexpr const char* SearchingForNewSongsText = "Searching to add new songs  . . . ";
