#include "desktop/SongTitleAndArtist.h"

#include "library/SongRecord.h"
#include "library/clsMain.h"
#include "platform/PathHelpers.h"
#include "tags/SongTagReader.h"

namespace {

// Some taggers pad an ID3v1 field with NUL bytes, which are no part of the text shown.
std::string CutAtNul(std::string text) {
    text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

SongTitleAndArtist ReadSongTitleAndArtist(const std::string& path) {
    SongTitleAndArtist song;
    // The filing's own reading, with the title: no more of the file is read than the filing
    // reads, and a blank field of the ID3v2 tag falls back on the ID3v1 tag's as the
    // filing's fields do.
    SongTagReader reader(std::size_t{64} << 10, true);
    SongTags tags;
    if (reader.Read(path, tags)) {
        song.Title = CutAtNul(std::move(tags.Title));
        song.Artist = CutAtNul(std::move(tags.Artist));
    }
    if (song.Title.empty()) song.Title = path.substr(path.find_last_of(PathSeparator) + 1);
    return song;
}

SongTitleAndArtist SongTitleAndArtistOf(const clsMain& library, const std::string& path) {
    const std::size_t cut = path.find_last_of(PathSeparator) + 1;
    const std::string_view folder = std::string_view(path).substr(0, cut), name = std::string_view(path).substr(cut);
    // Asked when the player comes to a song, not at every tick: a look through the records
    // costs less than the file's read.
    for (long row = 1; row <= library.UBoundOfMp3Array(); ++row) {
        if (library.Mp3Text(FileName, row) != name || library.Mp3Text(Directory, row) != folder) continue;
        if (!library.HasKeptTags(row)) break;
        const KeptSongTags kept = library.KeptTagsOf(row);
        SongTitleAndArtist song{kept.Title, kept.Artist, kept.Seconds};
        if (song.Title.empty()) song.Title = std::string(name);
        return song;
    }
    return ReadSongTitleAndArtist(path);
}
