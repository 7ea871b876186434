#pragma once

#include <vector>

// The songs of the next play request: library record numbers, numbered from 1. Each play
// request replaces the whole list.
class SongPlayList {
public:
    long Count() const { return static_cast<long>(RecordNumbers.size()); }
    // Precondition: 1 <= position <= Count().
    long Item(long position) const { return RecordNumbers[static_cast<std::size_t>(position - 1)]; }
    void Replace(std::vector<long> recordNumbers) { RecordNumbers = std::move(recordNumbers); }

private:
    std::vector<long> RecordNumbers;
};
