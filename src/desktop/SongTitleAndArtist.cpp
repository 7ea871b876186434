#include "desktop/SongTitleAndArtist.h"

#include <algorithm>

#include "platform/FileTail.h"
#include "platform/PathHelpers.h"
#include "tags/ID3v2Tag.h"
#include "tags/MP3TagEditor.h"

namespace {

// Some taggers pad a field with NUL bytes, which are no part of the text shown.
std::string CutAtNul(std::string text) {
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The ID3v2 tag at the start of the file, read whole (or as far as a tag is read at most);
// false when there is none to read.
bool ReadId3v2TitleAndArtist(const std::string& path, SongTitleAndArtist& song) {
    FileReadAtOffsets file(path);
    std::string tag(ID3v2Tag::HeaderSize, '\0');
    if (!file.IsOpen() || !file.ReadAt(0, tag)) return false;
    const std::uint64_t whole =
        std::min<std::uint64_t>({ID3v2Tag::WholeSize(tag), file.Size(), ID3v2Tag::LargestReadBytes});
    if (whole <= ID3v2Tag::HeaderSize) return false;
    tag.resize(static_cast<std::size_t>(whole));
    if (!file.ReadAt(ID3v2Tag::HeaderSize, std::span<char>(tag).subspan(ID3v2Tag::HeaderSize))) return false;
    return ID3v2Tag::ReadTitleAndArtist(tag, song.Title, song.Artist);
}

}  // namespace

SongTitleAndArtist ReadSongTitleAndArtist(const std::string& path) {
    SongTitleAndArtist song;
    // As the filing does: where the ID3v2 tag has a field it wins, since ID3v1 cuts every
    // text at 30 bytes; the ID3v1 tag gives what it lacks.
    ReadId3v2TitleAndArtist(path, song);
    if (song.Title.empty() || song.Artist.empty()) {
        MP3TagEditor editor;
        if (editor.LoadMP3(path) && editor.TagExists()) {
            if (song.Title.empty()) song.Title = CutAtNul(editor.Title());
            if (song.Artist.empty()) song.Artist = CutAtNul(editor.Artist());
        }
    }
    if (song.Title.empty()) song.Title = path.substr(path.find_last_of(PathSeparator) + 1);
    return song;
}
