#include "player/PlayRequests.h"

#include "library/SongRecordQuestions.h"
#include "platform/OpenWindows.h"
#include "platform/UserDialogs.h"
#include "player/PlayableSongs.h"
#include "player/PlayerInstallation.h"
#include "player/PlayerWindowHost.h"
#include "player/SongPlayList.h"

void ShowPlayerAndPlay(const OpenWindows& windows, PlayerWindowHost& host) {
    if (windows.IsWindowOpen(PlayerWindowName))
        host.PlaystuffInPlayerWindow();
    else
        host.ShowPlayerWindow();
}

PlayRequests::PlayRequests(SongPlayList& playList, const clsMain& library, PlayerInstallation& installation,
                           const OpenWindows& windows, PlayerWindowHost& host, UserDialogs& dialogs)
    : PlayList(playList),
      Library(library),
      Installation(installation),
      Windows(windows),
      Host(host),
      Dialogs(dialogs) {}

void PlayRequests::PlayKeys(const std::vector<std::string>& keys, bool frameTakesFocus) {
    // A key that is no number stands for record 0, which names no song.
    PlayableSongs songs = SortOutPlayableSongs(Library, RecordNumbersOfKeys(keys));
    if (!songs.Playable.empty()) {
        PlayList.Replace(std::move(songs.Playable));
        ShowPlayerAndPlay(Windows, Host);
        if (frameTakesFocus) Host.FrameTakesFocus();
    }
    // Said after the others have begun to play, so the music does not wait for the OK.
    if (!songs.CannotPlay.empty())
        Dialogs.ShowMessage(CannotPlayMessage(songs.CannotPlay), MessageButtons::OK, ApplicationTitle,
                            MessageIcon::Exclamation);
}

void PlayRequests::PlayOneSong(const std::string& key) {
    if (!Installation.CheckPlayerInstalled()) return;
    PlayKeys({key}, false);
}

void PlayRequests::PlaySelectedSongs(const std::vector<std::string>& selectedKeys) {
    if (!Installation.CheckPlayerInstalled() || selectedKeys.empty()) return;
    PlayKeys(selectedKeys, true);
}

void PlayRequests::PlayAllSongsInFolder(const std::vector<std::string>& folderKeys) {
    if (!Installation.CheckPlayerInstalled() || folderKeys.empty()) return;
    PlayKeys(folderKeys, true);
}
