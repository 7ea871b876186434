#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "player/PlayerTransport.h"

class UserDialogs;

// Everything the organizer says to the player goes through here (and AddFileToWinamp in
// Playfile.h): find its window, start it, send commands, ask for status, position, length
// and version. Each operation that talks to the player first needs a known window; without
// one it shows the not-found box and gives its empty result ("" or 0).
class WinAMP_Control {
public:
    // `winampExePath` is the process-wide player path, read at each start.
    WinAMP_Control(PlayerTransport& transport, UserDialogs& dialogs, const std::string& winampExePath);

    // Looks the player's window up by its class and remembers it; true when one was found.
    // The remembered handle is replaced only by a later successful find, so after the player
    // has closed it stays, stale, and messages to it do nothing.
    bool FindWinampWindow();

    // False when no player path is known. When a player already answers, starts nothing and
    // returns true. Otherwise starts the program on its own and, when it was started, waits
    // (at most PlayerStartWaitMilliseconds, unless set otherwise) for its window to answer, so that the caller's
    // find right afterwards sees it. True when the program was started.
    bool StartWinamp();
    static constexpr int PlayerStartWaitMilliseconds = 5000;
    void SetPlayerStartWait(int milliseconds) { StartWaitMilliseconds = milliseconds; }

    void SendWinampCommand(std::int32_t id);
    void ClearWinampPlaylist();
    // "PLAYING", "PAUSED" or "STOPPED".
    std::string GetWinampStatus();
    // Whole seconds into the current track (truncated), -1 when nothing plays.
    long GetWinampPosition();
    // The same as the player reports it: milliseconds into the current track, -1 when
    // nothing plays.
    long GetWinampPositionMilliseconds();
    // The current track's length in seconds, -1 when the player knows none.
    long GetWinampTrackLength();
    // The 0-based place of the current track in the player's playlist; -1 without a window.
    long GetWinampListPosition();
    // Seeks only when 0 <= seconds <= the track length.
    void SeekWinamp(long seconds);
    // Sent only for 0..255.
    void SetWinampVolume(long volume);
    // Sent only for -127..127; negative values travel as value + 255.
    void SetWinampPanning(long balance);
    // The files handed to the player (AddFileToWinamp) since its playlist was last cleared,
    // in its order: what the player's list position names.
    const std::vector<std::string>& FilesInWinampPlaylist() const { return PlaylistFiles; }
    void FileAddedToWinampPlaylist(const std::string& path) { PlaylistFiles.push_back(path); }

    // The version as "2.065", or "UNKNOWN" when the player's number has three hex digits or fewer.
    std::string GetWinampVersion();

    // True when the song file can be found. Not found, no such folder or device unavailable
    // give false; any other error shows the "Error Number: " box and then also gives false,
    // so one unreadable song never ends the program.
    bool SongFileExists(const std::string& path);

    PlayerWindowHandle WinampWindow() const { return Window; }
    PlayerTransport& Transport() { return PlayerLink; }

private:
    // False (after the not-found box) when no player window is known.
    bool WindowIsKnown();
    std::int32_t SendUserMessage(std::int32_t wParam, std::int32_t lParam);

    PlayerTransport& PlayerLink;
    UserDialogs& Dialogs;
    const std::string& WinampExePath;
    PlayerWindowHandle Window = 0;
    int StartWaitMilliseconds = PlayerStartWaitMilliseconds;
    std::vector<std::string> PlaylistFiles;
};
