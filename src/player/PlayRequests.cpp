/*
 * Turns the user's song keys into a new play list and gets the player window to play it. Each
 * request passes the installation check before the list is touched, so a refused request leaves
 * the previous list in place.
 */
#include "player/PlayRequests.h"

#include "library/SongRecordQuestions.h"
#include "platform/OpenWindows.h"
#include "player/PlayerInstallation.h"
#include "player/PlayerWindowHost.h"
#include "player/SongPlayList.h"

void ShowPlayerAndPlay(const OpenWindows& windows, PlayerWindowHost& host) {
    if (windows.IsWindowOpen(PlayerWindowName))
        host.PlaystuffInPlayerWindow();
    else
        host.ShowPlayerWindow();
}

// Keeps references only, so all four objects must outlive this one.
PlayRequests::PlayRequests(SongPlayList& playList, PlayerInstallation& installation, const OpenWindows& windows,
                           PlayerWindowHost& host)
    : PlayList(playList), Installation(installation), Windows(windows), Host(host) {}

void PlayRequests::PlayKeys(const std::vector<std::string>& keys) {
    // A key that is no number plays as record 0, which names no song.
    PlayList.Replace(RecordNumbersOfKeys(keys));
    // The list must be replaced before this call, because an open window and a newly loaded one
    // both play what it holds.
    ShowPlayerAndPlay(Windows, Host);
}

void PlayRequests::PlayOneSong(const std::string& key) {
    if (!Installation.CheckPlayerInstalled()) return;
    PlayKeys({key});
}

void PlayRequests::PlaySelectedSongs(const std::vector<std::string>& selectedKeys) {
    // The check stands first, so even an empty selection can bring up the installation question.
    if (!Installation.CheckPlayerInstalled() || selectedKeys.empty()) return;
    PlayKeys(selectedKeys);
    Host.FrameTakesFocus();
}

void PlayRequests::PlayAllSongsInFolder(const std::vector<std::string>& folderKeys) {
    if (!Installation.CheckPlayerInstalled() || folderKeys.empty()) return;
    PlayKeys(folderKeys);
    Host.FrameTakesFocus();
}
