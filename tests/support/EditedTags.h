#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TestFiles.h"
#include "tags/ID3v2Tag.h"

// Both tags of songs as the outside taggers read them (read_edited_tags.py: mutagen for the
// ID3v2 tag, eyeD3 for the ID3v1 block), one map of name to value a song; a name that comes
// more than once (two pictures) holds its values joined by "/".
namespace EditedTags {

using Tags = std::map<std::string, std::string>;

inline std::vector<Tags> ReadOutside(const std::vector<std::string>& paths, const std::string& outputPath) {
    std::vector<std::string> command{"/usr/bin/python3", OVRANE_TEST_SUPPORT_FOLDER "read_edited_tags.py"};
    command.insert(command.end(), paths.begin(), paths.end());
    EXPECT_EQ(RunProgram(command, 60'000, {}, outputPath), 0) << "mutagen or eyeD3 could not read the songs";
    std::vector<Tags> songs(1);
    const std::string output = ReadBytes(outputPath);
    for (std::size_t at = 0; at < output.size();) {
        const std::size_t end = std::min(output.find('\n', at), output.size());
        const std::string line = output.substr(at, end - at);
        at = end + 1;
        if (line == "--") {
            songs.emplace_back();
            continue;
        }
        const std::size_t tab = line.find('\t');
        std::string& value = songs.back()[line.substr(0, tab)];
        value += (value.empty() ? "" : "/") + line.substr(tab + 1);
    }
    songs.pop_back();
    return songs;
}

inline Tags ReadOutside(const std::string& path, const std::string& outputPath) {
    const auto songs = ReadOutside(std::vector<std::string>{path}, outputPath);
    return songs.empty() ? Tags{} : songs.front();
}

// The audio of a song: its bytes between the ID3v2 tag and the ID3v1 block.
inline std::string AudioOf(std::string_view song) {
    const std::size_t start = ID3v2Tag::WholeSize(song);
    std::size_t end = song.size();
    if (end >= start + 128 && song.substr(end - 128, 3) == "TAG") end -= 128;
    return std::string(song.substr(start, end - start));
}

}  // namespace EditedTags
