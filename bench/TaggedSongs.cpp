#include "TaggedSongs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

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

std::size_t ReadTagBlocksPlainly(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return 0;
    struct stat info {};
    char head[4096];
    char tail[128];
    std::size_t read = 0;
    if (::fstat(descriptor, &info) == 0) {
        const ssize_t got = ::pread(descriptor, head, sizeof head, 0);
        if (got >= 10) {
            read += static_cast<std::size_t>(got);
            const std::size_t tag = 10 + ((static_cast<std::size_t>(head[6] & 0x7F) << 21) | ((head[7] & 0x7F) << 14) |
                                          ((head[8] & 0x7F) << 7) | (head[9] & 0x7F));
            if (tag > sizeof head) {
                std::string rest(tag - sizeof head, '\0');
                read += static_cast<std::size_t>(
                    std::max<ssize_t>(0, ::pread(descriptor, rest.data(), rest.size(), sizeof head)));
            }
        }
        if (info.st_size > 128 && ::pread(descriptor, tail, sizeof tail, info.st_size - 128) == 128)
            read += sizeof tail;
    }
    ::close(descriptor);
    return read;
}
