#pragma once

#include <string>
#include <vector>

class OpenWindows;
class PlayerInstallation;
class PlayerWindowHost;
class SongPlayList;

// The name of the player window, as IsWindowOpen knows it.
inline constexpr const char* PlayerWindowName = "frmMainWinamp";

// Plays the play list in the open player window, or opens the window, which then plays it.
void ShowPlayerAndPlay(const OpenWindows& windows, PlayerWindowHost& host);

// The user's play requests. Each first checks that a player is known (which may ask about
// installing one); without one nothing else happens. Songs are given by their "Key" texts
// in list order.
class PlayRequests {
public:
    PlayRequests(SongPlayList& playList, PlayerInstallation& installation, const OpenWindows& windows,
                 PlayerWindowHost& host);

    // A double-click on a song.
    void PlayOneSong(const std::string& key);
    // Does nothing after the check when no song is selected.
    void PlaySelectedSongs(const std::vector<std::string>& selectedKeys);
    // Does nothing after the check when the folder holds no song.
    void PlayAllSongsInFolder(const std::vector<std::string>& folderKeys);

private:
    void PlayKeys(const std::vector<std::string>& keys);

    SongPlayList& PlayList;
    PlayerInstallation& Installation;
    const OpenWindows& Windows;
    PlayerWindowHost& Host;
};
