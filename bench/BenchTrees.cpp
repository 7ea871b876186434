#include "BenchTrees.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

void MakeFolder(const std::string& path) { ::mkdir(path.c_str(), 0755); }

void MakeEmptyFile(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor >= 0) ::close(descriptor);
}

namespace {

void AppendTextFrame(std::string& tag, const char* id, const std::string& text) {
    const std::size_t size = text.size() + 1;  // the encoding byte, then the text
    tag.append(id, 4);
    for (int shift = 24; shift >= 0; shift -= 8) tag.push_back(static_cast<char>((size >> shift) & 0xFF));
    tag.append(2, '\0');  // flags
    tag.push_back('\0');  // ISO-8859-1
    tag += text;
}

std::string Field(std::string text, std::size_t width) {
    text.resize(width, '\0');
    return text;
}

// An ID3v2.3 tag, a run of MPEG audio frame headers standing for the audio, and an ID3v1
// tag with the same title, artist, year and genre.
std::string TaggedSongBytes(int number) {
    const std::string title = "Track " + std::to_string(number);
    const std::string artist = "Artist " + std::to_string(number % 500);
    const std::string album = "Album " + std::to_string(number % 900);
    const std::string year = std::to_string(1960 + number % 60);
    const int genre = number % 80;
    std::string frames;
    AppendTextFrame(frames, "TIT2", title);
    AppendTextFrame(frames, "TPE1", artist);
    AppendTextFrame(frames, "TALB", album);
    AppendTextFrame(frames, "TYER", year);
    AppendTextFrame(frames, "TCON", "(" + std::to_string(genre) + ")");
    frames.append(1400, '\0');  // padding, as taggers leave it
    std::string bytes = "ID3";
    bytes += '\3';
    bytes += '\0';
    bytes += '\0';
    for (int shift = 21; shift >= 0; shift -= 7) bytes.push_back(static_cast<char>((frames.size() >> shift) & 0x7F));
    bytes += frames;
    for (int frame = 0; frame < 10; ++frame) {
        bytes += "\xFF\xFB\x90\x64";  // MPEG-1 layer III, 128 kbit/s, 44.1 kHz
        bytes.append(413, '\0');
    }
    bytes += "TAG" + Field(title, 30) + Field(artist, 30) + Field(album, 30) + Field(year, 4) + Field("", 30);
    bytes.push_back(static_cast<char>(genre));
    return bytes;
}

void MakeSongFile(const std::string& path, bool tagged, int number) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) return;
    if (tagged) {
        const std::string bytes = TaggedSongBytes(number);
        if (::write(descriptor, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            ::perror(path.c_str());
    }
    ::close(descriptor);
}

}  // namespace

bool IsBenchSongName(const std::string& name) {
    return name.size() > 4 &&
           (name.compare(name.size() - 4, 4, ".mp3") == 0 || name.compare(name.size() - 4, 4, ".MP3") == 0);
}

void MakeScanTree(const std::string& root, bool tagged) {
    int folderNumber = 0;
    for (int top = 0; top < 20; ++top) {
        const std::string topFolder = root + "t" + std::to_string(top) + "/";
        MakeFolder(topFolder);
        for (int k = 0; k < 1000; ++k) {
            const std::string folder = k == 0 ? topFolder : topFolder + "f" + std::to_string(k) + "/";
            if (k != 0) MakeFolder(folder);
            const bool holdsSong = folderNumber++ % 4 == 0;
            for (int f = 0; f < 5; ++f) {
                if (holdsSong && f == 2) {
                    MakeSongFile(folder + "Track " + std::to_string(k) + (k % 2 ? ".MP3" : ".mp3"), tagged,
                                 folderNumber);
                } else {
                    MakeEmptyFile(folder + "file" + std::to_string(f) + (f % 2 ? ".txt" : ".jpg"));
                }
            }
        }
    }
}
