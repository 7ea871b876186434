#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "explorer/SongItem.h"

// A folder's songs as a jukebox file holds them, kept until somebody asks for the songs
// themselves: a later start opens a jukebox of half a million songs and shows one folder,
// so the lists of the others stay a few bytes a song instead of an item each. The bytes are
// the songs' part of the file (JukeBoxFile.h), checked when the file was read, and shared
// with the other folders read from it; they never change.
class StoredSongs {
public:
    StoredSongs() = default;
    // The songs `count` of whose records lie in `bytes`, inside a block that `source` keeps.
    StoredSongs(std::shared_ptr<const char[]> source, std::string_view bytes, std::uint32_t count)
        : Source(std::move(source)), Records(bytes), Count(count) {}

    // The bytes `count` song records take from `at` on, with no more than `left` there; false
    // when they would run past that. Nothing else about the records is judged: any text is
    // a song's text and any number its image.
    static bool Measure(const char* at, std::size_t left, std::uint32_t count, std::size_t& bytes);

    bool IsEmpty() const { return Count == 0; }
    std::uint32_t SongCount() const { return Count; }
    // The records as the file holds them: written back unchanged, they are the same songs.
    std::string_view Bytes() const { return Records; }

    // The songs, made in order at the end of `songs`, which has room for them; not selected.
    void AppendTo(std::vector<SongItem>& songs) const;

private:
    std::shared_ptr<const char[]> Source;
    std::string_view Records;
    std::uint32_t Count = 0;
};
