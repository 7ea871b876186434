#include <gtest/gtest.h>

#include <cstring>

#include "desktop/SongTitleAndArtist.h"
#include "startup/App.h"
#include "support/LibraryRows.h"
#include "platform/FileTail.h"
#include "support/OutsideTaggers.h"
#include "support/SilentMp3.h"
#include "support/TagBytes.h"
#include "support/TempFolder.h"
#include "tags/MP3TagEditor.h"
#include "tags/SongTagReader.h"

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

// Songs of today carry an ID3v2 tag, often no ID3v1 tag at all: their title and artist are
// the ID3v2 tag's, in whatever encoding, at whatever length; an ID3v1 tag beside it gives
// only what the ID3v2 tag lacks. Tagged by mutagen, which this program did not write.
TEST(SongTitleAndArtist, TheId3v2TagsFieldsWinOverTheId3v1Tags) {
    const TempFolder folder;
    const std::string longTitle(60, 'x');
    struct Case {
        const char* Name;
        int Version;
        const char* Id3v1Title;  // an ID3v1 tag written afterwards by this program, or none
        std::vector<std::string> Frames;
        SongTitleAndArtist Expected;
    };
    const Case cases[] = {
        {"v24 only.mp3", 4, nullptr, {"TIT2=3:Jóga", "TPE1=3:Björk"}, {"Jóga", "Björk"}},
        {"v23 utf16.mp3", 3, nullptr, {"TIT2=1:Casta Diva", "TPE1=1:Μαρία Κάλλας"}, {"Casta Diva", "Μαρία Κάλλας"}},
        {"long.mp3", 4, nullptr, {"TIT2=0:" + longTitle, "TPE1=0:Queen"}, {longTitle, "Queen"}},
        {"both.mp3", 3, "Old Title", {"TIT2=0:New Title", "TPE1=0:Queen"}, {"New Title", "Queen"}},
        {"artist only.mp3", 4, "From ID3v1", {"TPE1=3:Abba"}, {"From ID3v1", "Abba"}},
        {"picture first.mp3", 3, nullptr, {"APIC=100000", "TIT2=0:Behind", "TPE1=0:Art"}, {"Behind", "Art"}},
        {"no fields.mp3", 4, nullptr, {"TALB=0:Album"}, {"no fields.mp3", ""}},
    };
    for (const Case& song : cases) {
        const std::string path = folder.Path() + song.Name;
        OutsideTaggers::MakeUntaggedSong(path);
        OutsideTaggers::TagWithMutagen(path, song.Version, 0, song.Frames);
        if (song.Id3v1Title != nullptr) {
            MP3TagEditor editor;
            editor.filename(path);
            editor.Title(song.Id3v1Title);
            editor.Artist("ID3v1 Artist");
            ASSERT_TRUE(editor.SaveMP3()) << song.Name;
        }
        const SongTitleAndArtist read = ReadSongTitleAndArtist(path);
        EXPECT_EQ(read.Title, song.Expected.Title) << song.Name;
        EXPECT_EQ(read.Artist, song.Expected.Artist) << song.Name;
    }
}

// What the desktop shows is read as the filing reads a song: no more of the file, however
// many frames its tag holds, blank fields falling back on the ID3v1 tag, and the values
// trimmed as the filing trims them.
TEST(SongTitleAndArtist, IsReadAsTheFilingReadsTheSong) {
    using namespace TagBytes;
    const TempFolder folder;
    const std::string id3v1 = "TAG" + std::string("Old Title") + std::string(21, ' ') + "Old Artist" +
                              std::string(20, ' ') + std::string(64, ' ') + '\xFF';
    std::string tinyFrames;
    tinyFrames.reserve(11'000'000);
    for (int k = 0; k < 1'000'000; ++k) tinyFrames += Frame23("TXXX", std::string(1, '\0'));
    struct Case {
        const char* Name;
        std::string Tag;
        SongTitleAndArtist Expected;
    };
    const Case cases[] = {
        {"a million tiny frames first.mp3",
         Tag(3, 0, tinyFrames + Frame23("TIT2", Text(0, "Last")) + Frame23("TPE1", Text(0, "Many"))),
         {"Last", "Many"}},
        {"blank fields.mp3",
         Tag(4, 0, Frame24("TIT2", Text(3, "   ")) + Frame24("TPE1", Text(3, ""))),
         {"Old Title", "Old Artist"}},
        {"blanks around.mp3",
         Tag(4, 0, Frame24("TIT2", Text(3, "  Jóga ")) + Frame24("TPE1", Text(3, " Björk  "))),
         {"Jóga", "Björk"}},
        {"a grouped artist.mp3",
         Tag(4, 0, Frame24("TPE1", "\x01" + Text(3, "Grouped"), 0x40)),
         {"Old Title", "Grouped"}},
    };
    for (const Case& song : cases) {
        SCOPED_TRACE(song.Name);
        const std::string path = folder.Path() + song.Name;
        WriteBytes(path, song.Tag + SilentMp3Bytes(0.5) + id3v1);
        const std::uint64_t before = FileReadAtOffsets::BytesReadOnThisThread();
        const SongTitleAndArtist read = ReadSongTitleAndArtist(path);
        const std::uint64_t shown = FileReadAtOffsets::BytesReadOnThisThread() - before;
        EXPECT_EQ(read.Title, song.Expected.Title);
        EXPECT_EQ(read.Artist, song.Expected.Artist);
        SongTagReader filing;
        SongTags tags;
        ASSERT_TRUE(filing.Read(path, tags));
        EXPECT_LE(shown, FileReadAtOffsets::BytesReadOnThisThread() - before - shown);
    }
}

}  // namespace

// The desktop's controls and the player window name a song by the tags the library keeps,
// with its length, and open no file for it; a song the library keeps none of (or does not
// know) is read from its file as before, and a kept empty title gives the file name.
TEST(SongTitleAndArtist, TheLibrarysKeptTagsNameASongWithoutItsFileOpened) {
    TempFolder folder;
    App app(folder.Path());
    const std::string music = folder.Make("music");
    for (const char* name : {"kept.mp3", "read.mp3", "untitled.mp3", "unknown.mp3"}) {
        WriteSilentMp3(music + name, 1.0);
        OutsideTaggers::TagWithMutagen(music + name, 4, 0, {"TIT2=3:In the file", "TPE1=3:File Artist"});
    }
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    for (const char* name : {"kept.mp3", "read.mp3", "untitled.mp3"})
        AppendLibraryRow(app.Library, {music, name, "1", std::to_string(app.Library.UBoundOfMp3Array() + 1)});
    app.Library.KeepTags(1, {"Kept", "Kept Artist", "", 0, "", "", 215}, {1, 1});
    app.Library.KeepTags(3, {"", "", "", 0, "", "", 1}, {1, 1});

    struct Case {
        const char* Name;
        SongTitleAndArtist Expected;
        std::uint64_t Opens;
    };
    for (const Case& c :
         {Case{"kept.mp3", {"Kept", "Kept Artist", 215}, 0}, Case{"read.mp3", {"In the file", "File Artist", -1}, 1},
          Case{"untitled.mp3", {"untitled.mp3", "", 1}, 0},
          Case{"unknown.mp3", {"In the file", "File Artist", -1}, 1}}) {
        SCOPED_TRACE(c.Name);
        const std::uint64_t before = FileReadAtOffsets::OpensOnThisThread();
        const SongTitleAndArtist song = SongTitleAndArtistOf(app.Library, music + c.Name);
        EXPECT_EQ(FileReadAtOffsets::OpensOnThisThread() - before, c.Opens);
        EXPECT_EQ(std::tie(song.Title, song.Artist, song.Seconds),
                  std::tie(c.Expected.Title, c.Expected.Artist, c.Expected.Seconds));
    }
}
