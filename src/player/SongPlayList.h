#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

// The songs of the next play request: library record numbers, numbered from 1. Each play
// request replaces the whole list.
//
// It also knows which song the player plays now (or holds paused), so that every jukebox
// window can mark it wherever it shows that song.
class SongPlayList {
public:
    long Count() const { return static_cast<long>(RecordNumbers.size()); }
    // Precondition: 1 <= position <= Count().
    long Item(long position) const { return RecordNumbers[static_cast<std::size_t>(position - 1)]; }
    void Replace(std::vector<long> recordNumbers) { RecordNumbers = std::move(recordNumbers); }

    // The record number of the song that plays; 0 while none does.
    long PlayingRecord() const { return Playing; }
    // Tells every listener, when the song that plays is another one than before.
    void PlayingRecord(long recordNumber);
    // Whether a song item with this "Key" text stands for the song that plays.
    bool PlaysKey(std::string_view key) const;

    // Calls `listener` after each change of the song that plays, until StopListening with
    // the number returned. A listener only shows the change: it neither starts nor stops
    // listening while it is told.
    int ListenToPlayingRecord(std::function<void()> listener);
    void StopListening(int listener);

private:
    std::vector<long> RecordNumbers;
    long Playing = 0;
    std::vector<std::pair<int, std::function<void()>>> Listeners;
    int LastListener = 0;
};
