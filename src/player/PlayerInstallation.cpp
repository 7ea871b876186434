/*
 * Decides whether a play request may go on, by whether the settings hold a player path. A pending
 * flag owned by the caller links two calls: starting the installer sets it, and the next check
 * clears it and searches for the player.
 */
#include "player/PlayerInstallation.h"

#include "library/clsINI.h"
#include "platform/DetachedProgram.h"
#include "platform/UserDialogs.h"

PlayerInstallation::PlayerInstallation(std::string appFolder, const clsINI& settings, bool& playerSearchPending,
                                       UserDialogs& dialogs, std::function<void()> searchForWinamp,
                                       std::function<void(bool)> enableFrame)
    : AppFolder(std::move(appFolder)),
      Settings(settings),
      PlayerSearchPending(playerSearchPending),
      Dialogs(dialogs),
      SearchForWinamp(std::move(searchForWinamp)),
      EnableFrame(std::move(enableFrame)) {}

bool PlayerInstallation::CheckPlayerInstalled() {
    if (PlayerSearchPending) {
        // Cleared before the search, so a search that finds nothing is not repeated on each later
        // request.
        PlayerSearchPending = false;
        if (EnableFrame) EnableFrame(false);
        if (SearchForWinamp) SearchForWinamp();
        if (EnableFrame) EnableFrame(true);
    }
    // Read after the search, since that is what may have stored the path.
    if (!Settings.LocOfWinAmpExe().empty()) return true;

    const MessageAnswer answer = Dialogs.ShowMessage(
        "WinAmp is not installed on your system.  You need Winamp to play music.  Would you like to have a free copy "
        "of WinAmp installed on you system now?",
        MessageButtons::YesNoCancel);
    if (answer == MessageAnswer::Yes) {
        Dialogs.ShowMessage(
            "WinAmp will now be installed on your system.  After WinAmp is installed, close down both WinAmp and "
            "Ovrane.  Then just open Ovrane.  When you request to play songs WinAmp will then automatically open.");
        InstallWinamp();
    }
    // False even after Yes: the installer runs as a separate program, so this request cannot wait
    // for a player path.
    return false;
}

bool PlayerInstallation::InstallWinamp() {
    PlayerSearchPending = true;
    const bool started = StartDetachedProgram(AppFolder + InstallerFileName);
    PlayerSearchPending = true;
    return started;
}
