#pragma once

#include <functional>
#include <string>

class clsINI;
class UserDialogs;

// Makes sure a player program is known before a play request goes on, and offers to
// install one when none is. After an installation the next check searches the disks once.
class PlayerInstallation {
public:
    // `appFolder` (ending with the separator) is where the installer lies; `settings` hold
    // the player's path; `playerSearchPending` is set when the installer was offered and
    // reset by the check that searches. `searchForWinamp` searches the disks for the player
    // and stores what it finds in the settings; `enableFrame` turns the frame's input off
    // and on around that search.
    PlayerInstallation(std::string appFolder, const clsINI& settings, bool& playerSearchPending, UserDialogs& dialogs,
                       std::function<void()> searchForWinamp, std::function<void(bool)> enableFrame = {});

    // True when a player path is known. Otherwise asks whether to install one (only Yes
    // goes on to the installer) and gives false whatever the answer.
    bool CheckPlayerInstalled();

    // Starts the installer from the application folder, if there is one, and leaves a
    // pending search for the next check either way. True when the installer started.
    bool InstallWinamp();

    static constexpr const char* InstallerFileName = "winamp265_lite.exe";

private:
    std::string AppFolder;
    const clsINI& Settings;
    bool& PlayerSearchPending;
    UserDialogs& Dialogs;
    std::function<void()> SearchForWinamp;
    std::function<void(bool)> EnableFrame;
};
