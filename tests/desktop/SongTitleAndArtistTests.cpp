#include <gtest/gtest.h>

#include <cstring>

#include "desktop/SongTitleAndArtist.h"
#include "support/SilentMp3.h"
#include "support/TempFolder.h"
#include "tags/MP3TagEditor.h"

namespace {

// A song of silence whose tag holds the two fields as given (no tag for nullptr).
std::string TaggedSong(const TempFolder& folder, const std::string& name, const char* title, const char* artist,
                       std::size_t titleLength = std::string::npos) {
    const std::string path = folder.Path() + name;
    WriteSilentMp3(path, 0.5);
    if (title == nullptr) return path;
    MP3TagEditor editor;
    editor.filename(path);
    editor.Title(std::string(title, titleLength == std::string::npos ? std::strlen(title) : titleLength));
    editor.Artist(artist);
    editor.SaveMP3();
    return path;
}

TEST(SongTitleAndArtist, TheTagsFieldsElseTheFileName) {
    const TempFolder folder;
    struct Case {
        std::string Path;
        SongTitleAndArtist Expected;
    };
    const Case cases[] = {
        {TaggedSong(folder, "a.mp3", "Dancing Queen", "Abba"), {"Dancing Queen", "Abba"}},
        // Windows-1252 in the tag, UTF-8 out; NUL padding is no part of the title.
        {TaggedSong(folder, "b.mp3", "J\xc3\xb3ga\0\0\0", "Bj\xc3\xb6rk", 8), {"J\xc3\xb3ga", "Bj\xc3\xb6rk"}},
        {TaggedSong(folder, "no title.mp3", "", "Queen"), {"no title.mp3", "Queen"}},
        {TaggedSong(folder, "untagged.MP3", nullptr, nullptr), {"untagged.MP3", ""}},
        {folder.Path() + "gone.mp3", {"gone.mp3", ""}},
    };
    for (const Case& song : cases) {
        const SongTitleAndArtist read = ReadSongTitleAndArtist(song.Path);
        EXPECT_EQ(read.Title, song.Expected.Title) << song.Path;
        EXPECT_EQ(read.Artist, song.Expected.Artist) << song.Path;
    }
}

}  // namespace
