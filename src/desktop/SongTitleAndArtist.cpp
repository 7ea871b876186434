#include "desktop/SongTitleAndArtist.h"

#include "platform/PathHelpers.h"
#include "tags/MP3TagEditor.h"

namespace {

// Some taggers pad a field with NUL bytes, which are no part of the text shown.
std::string CutAtNul(std::string text) {
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

SongTitleAndArtist ReadSongTitleAndArtist(const std::string& path) {
    SongTitleAndArtist song;
    MP3TagEditor editor;
    if (editor.LoadMP3(path) && editor.TagExists()) {
        song.Title = CutAtNul(editor.Title());
        song.Artist = CutAtNul(editor.Artist());
    }
    if (song.Title.empty()) song.Title = path.substr(path.find_last_of(PathSeparator) + 1);
    return song;
}
