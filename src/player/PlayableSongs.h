#pragma once

#include <string>
#include <vector>

class clsMain;

// Why a song of a play request cannot be played.
enum class CannotPlayReason {
    DiskNotPluggedIn,  // its file lies on a remembered drive that is not mounted now
    FileNotThere,      // gone from a drive that is there, or a song the library lost
    FileCannotBeRead,  // there, but it may not be opened or read, or is no regular file
    NoMp3Audio,        // there and read, but no MP3 audio (the library's song file check)
};

struct SongThatCannotPlay {
    std::string Name;  // the file's name; "Song " and the record number when the library has none
    CannotPlayReason Reason = CannotPlayReason::FileNotThere;
    std::string Disk;  // for DiskNotPluggedIn: the drive's root, without a closing separator
    bool operator==(const SongThatCannotPlay&) const = default;
};

// The songs of one play request, sorted out before anything is handed to the player.
struct PlayableSongs {
    std::vector<long> Playable;  // record numbers, in the request's order
    std::vector<SongThatCannotPlay> CannotPlay;
};

// Looks at each song's file as it is now: a song is playable when its file is there and
// holds MP3 audio, whatever the library marked at the start (a disk plugged in since plays).
PlayableSongs SortOutPlayableSongs(const clsMain& library, const std::vector<long>& recordNumbers);

// What the user is told once per play request: the first song that cannot be played and
// why, and how many others cannot either. "" when every song can play.
std::string CannotPlayMessage(const std::vector<SongThatCannotPlay>& songs);
