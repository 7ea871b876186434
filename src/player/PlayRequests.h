#pragma once

#include <string>
#include <vector>

class OpenWindows;
class PlayerInstallation;
class PlayerWindowHost;
class SongPlayList;
class UserDialogs;
class clsMain;

// The name of the player window, as IsWindowOpen knows it.
inline constexpr const char* PlayerWindowName = "frmMainWinamp";

// Plays the play list in the open player window, or opens the window, which then plays it.
void ShowPlayerAndPlay(const OpenWindows& windows, PlayerWindowHost& host);

// The user's play requests. Each first checks that a player is known (which may ask about
// installing one); without one nothing else happens. Songs are given by their "Key" texts
// in list order.
//
// The songs that can play become the play list and play; the player is not even started
// when none can. The songs that cannot (their disk not plugged in, their file gone,
// unreadable or no MP3) are named in one message box for the whole request.
class PlayRequests {
public:
    PlayRequests(SongPlayList& playList, const clsMain& library, PlayerInstallation& installation,
                 const OpenWindows& windows, PlayerWindowHost& host, UserDialogs& dialogs);

    // A double-click on a song.
    void PlayOneSong(const std::string& key);
    // Does nothing after the check when no song is selected.
    void PlaySelectedSongs(const std::vector<std::string>& selectedKeys);
    // Does nothing after the check when the folder holds no song.
    void PlayAllSongsInFolder(const std::vector<std::string>& folderKeys);

private:
    void PlayKeys(const std::vector<std::string>& keys, bool frameTakesFocus);

    SongPlayList& PlayList;
    const clsMain& Library;
    PlayerInstallation& Installation;
    const OpenWindows& Windows;
    PlayerWindowHost& Host;
    UserDialogs& Dialogs;
};
