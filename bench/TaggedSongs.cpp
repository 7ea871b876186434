#include "TaggedSongs.h"

#include <filesystem>

#include "BenchTrees.h"
#include "support/TestFiles.h"

namespace {

std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

std::string BigEndian(std::size_t n) {
    return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
}

std::string Synchsafe(std::size_t n) {
    return {static_cast<char>((n >> 21) & 0x7F), static_cast<char>((n >> 14) & 0x7F),
            static_cast<char>((n >> 7) & 0x7F), static_cast<char>(n & 0x7F)};
}

// A text frame of an ID3v2.3 tag in ISO-8859-1 (the bytes given are taken as they are).
std::string TextFrame(const std::string& id, const std::string& text) {
    const std::string body = std::string(1, '\0') + text;
    return id + BigEndian(body.size()) + std::string(2, '\0') + body;
}

}  // namespace

std::string SongWithBothTags(const std::string& title, const std::string& artist, const std::string& year, int genre,
                             std::size_t audioBytes) {
    const std::string frames = TextFrame("TIT2", title) + TextFrame("TPE1", artist) + TextFrame("TALB", "Album") +
                               TextFrame("TYER", year) + TextFrame("TCON", "(" + std::to_string(genre) + ")") +
                               TextFrame("TRCK", "1");
    const std::size_t padding = 256;
    const std::string id3v2 =
        std::string("ID3\x03\x00\x00", 6) + Synchsafe(frames.size() + padding) + frames + std::string(padding, '\0');
    std::string audio(audioBytes, '\0');
    for (std::size_t at = 0; at + 4 <= audio.size(); at += 384) audio.replace(at, 4, "\xFF\xFB\x94\x00");
    const std::string id3v1 = "TAG" + Padded(title, 30) + Padded(artist.substr(0, 30), 30) + Padded("Album", 30) +
                              Padded(year, 4) + Padded("", 30) + static_cast<char>(genre);
    return id3v2 + audio + id3v1;
}

std::vector<std::string> GiveTheTreeBothTags(const std::string& root) {
    std::vector<std::string> songs;
    int number = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || !IsBenchSongName(name)) continue;
        const std::string top = entry.path().lexically_relative(root).begin()->string();
        const std::size_t length = 384 * (2 + std::stoul(top.substr(1)));
        ++number;
        WriteBytes(entry.path().string(), SongWithBothTags(name, "Artist " + std::to_string(number % 500),
                                                           std::to_string(1950 + number % 60), number % 148, length));
        songs.push_back(entry.path().string());
    }
    return songs;
}
