#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/OutsideTaggers.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "tags/SongTagReader.h"

namespace {

using namespace OutsideTaggers;

// One song tagged by outside taggers, and what the filing must read of it.
struct TaggedSongCase {
    std::string Name;
    std::function<void(const std::string& path)> Tag;
    std::string Artist;
    std::string Year;
    std::string Genre;
};

const std::string SixtyCharacters = "The Quite Extraordinarily Long Named Orchestra of Somewhere X";

// Sets bytes of a tagged file, to damage its tag as a broken tagger or a bad copy would.
void Overwrite(const std::string& path, std::size_t at, const std::string& bytes) {
    std::string content = ReadBytes(path);
    content.replace(at, bytes.size(), bytes);
    WriteBytes(path, content);
}

std::vector<TaggedSongCase> TaggedSongCases(const std::string& folder) {
    const std::string picture = folder + "cover.jpg";
    WriteBytes(picture, "\xFF\xD8\xFF\xE0" + std::string(100'000, 'x'));
    const auto bothTags = [](const std::string& path) {
        TagWithMutagen(path, 3, 0, {"TPE1=1:Новое Имя", "TYER=0:1999", "TCON=0:(17)Rock"});
        TagWithEyeD3(path, {"-1", "-a", "Old Name", "-Y", "1976", "-G", "Pop"});
    };
    return {
        {"ID3v2.3 only, UTF-16 Cyrillic artist, genre as (17)",
         [](const std::string& p) {
             TagWithMutagen(p, 3, 0, {"TPE1=1:Мумий Тролль", "TYER=0:1998", "TCON=0:(17)"});
         },
         "Мумий Тролль", "1998", "Rock"},
        {"ID3v2.4 only, UTF-8 Japanese artist, a full date, genre as 17",
         [](const std::string& p) {
             TagWithMutagen(p, 4, 0, {"TPE1=3:坂本龍一", "TDRC=3:1999-05-01", "TCON=3:17"});
         },
         "坂本龍一", "1999", "Rock"},
        {"ID3v2.4 in ISO-8859-1, genre by name in another case",
         [](const std::string& p) {
             TagWithMutagen(p, 4, 0, {"TPE1=0:Björk", "TDRC=0:1997-06", "TCON=0:trip hop"});
         },
         "Björk", "1997", "Trip Hop"},
        {"ID3v2.3 by eyeD3 in UTF-16, genre as (17)Rock",
         [](const std::string& p) {
             TagWithEyeD3(p, {"--to-v2.3", "--encoding", "utf16", "-a", "Ελληνικά", "--recording-date", "1987-03-02",
                              "-G", "(17)Rock"});
         },
         "Ελληνικά", "1987", "Rock"},
        {"ID3v2.4 genre not in the table is its own",
         [](const std::string& p) {
             TagWithMutagen(p, 4, 0, {"TPE1=3:Anamanaguchi", "TDRC=3:2010", "TCON=3:Chiptune"});
         },
         "Anamanaguchi", "2010", "Chiptune"},
        {"both tags with different artists: ID3v2 wins", bothTags, "Новое Имя", "1999", "Rock"},
        {"both tags, ID3v2 without year and genre: those come from ID3v1",
         [](const std::string& p) {
             TagWithMutagen(p, 4, 0, {"TPE1=3:New Artist"});
             TagWithEyeD3(p, {"-1", "-a", "Old Artist", "-Y", "1976", "-G", "Pop"});
         },
         "New Artist", "1976", "Pop"},
        {"ID3v1 only, as ever",
         [](const std::string& p) {
             TagWithEyeD3(p, {"-1", "-a", "Abba", "-Y", "1976", "-G", "Pop"});
         },
         "Abba", "1976", "Pop"},
        {"a 60-character artist is read whole",
         [](const std::string& p) {
             TagWithEyeD3(p, {"--to-v2.3", "-a", SixtyCharacters, "--recording-date", "2001"});
         },
         SixtyCharacters, "2001", ""},
        {"a tag larger than 64 KiB, a picture in it",
         [picture](const std::string& p) {
             TagWithEyeD3(p, {"--to-v2.4", "--add-image", picture + ":FRONT_COVER", "-a", "Pictured", "-Y", "2005",
                              "-G", "Jazz"});
         },
         "Pictured", "2005", "Jazz"},
        {"a picture from mutagen too",
         [](const std::string& p) {
             TagWithMutagen(p, 3, 0, {"APIC=200000", "TPE1=1:Ünïcödé", "TYER=0:1969"});
         },
         "Ünïcödé", "1969", ""},
        {"a damaged ID3v2 header (a size byte out of range): filed by ID3v1",
         [bothTags](const std::string& p) {
             bothTags(p);
             Overwrite(p, 6, "\x80");
         },
         "Old Name", "1976", "Pop"},
        {"an ID3v2 tag of an unknown version: filed by ID3v1",
         [bothTags](const std::string& p) {
             bothTags(p);
             Overwrite(p, 3, "\x09");
         },
         "Old Name", "1976", "Pop"},
    };
}

TEST(SongTagReader, ReadsWhatOutsideTaggersWroteTheIdv2FieldWinningWhereItIsThere) {
    TempFolder folder;
    SongTagReader reader;
    int number = 0;
    for (const TaggedSongCase& song : TaggedSongCases(folder.Path())) {
        SCOPED_TRACE(song.Name);
        const std::string path = folder.Path() + "song" + std::to_string(++number) + ".mp3";
        MakeUntaggedSong(path);
        song.Tag(path);
        if (HasFatalFailure()) return;
        SongTags tags;
        ASSERT_TRUE(reader.Read(path, tags));
        EXPECT_TRUE(tags.TagExists);
        // An ID3v1 text comes with the NUL padding some taggers leave, as MP3TagEditor reads
        // it; the filing cuts it off.
        EXPECT_EQ(tags.Artist.substr(0, tags.Artist.find('\0')), song.Artist);
        EXPECT_EQ(tags.Year, song.Year);
        EXPECT_EQ(tags.Genre, song.Genre);
    }
}

// Tags no tagger would write: each is read without a crash and gives what it can, and a
// damaged ID3v2 tag without an ID3v1 tag gives no tag at all.
TEST(SongTagReader, DamagedTagsAreReadWithoutHarm) {
    TempFolder folder;
    const std::string path = folder.Path() + "song.mp3";
    SongTagReader reader;
    SongTags tags;
    const auto tagged = [&] {
        MakeUntaggedSong(path);
        TagWithMutagen(path, 4, 0, {"TPE1=3:Somebody", "TDRC=3:2003", "TCON=3:Rock"});
    };

    tagged();
    Overwrite(path, 3, "\xFF");  // no version that is read
    ASSERT_TRUE(reader.Read(path, tags));
    EXPECT_FALSE(tags.TagExists);
    EXPECT_EQ(tags.Artist, "");

    tagged();
    Overwrite(path, 6, "\x7F\x7F\x7F\x7F");  // claims 256 MiB in a file of a few KiB
    ASSERT_TRUE(reader.Read(path, tags));
    EXPECT_EQ(tags.Artist, "Somebody");

    tagged();
    Overwrite(path, 10, std::string(40, '\xEE'));  // the frames' headers are garbage
    ASSERT_TRUE(reader.Read(path, tags));

    WriteBytes(path, "ID3\x04");  // a file that is only the start of a header
    ASSERT_TRUE(reader.Read(path, tags));
    EXPECT_FALSE(tags.TagExists);

    EXPECT_FALSE(reader.Read(folder.Path() + "gone.mp3", tags));
    EXPECT_FALSE(tags.TagExists);
}

TEST(SongTagReader, YearsOfDatesAndGenresInEveryForm) {
    EXPECT_EQ(SongTagReader::YearOfDate("1999-05-01"), "1999");
    EXPECT_EQ(SongTagReader::YearOfDate("2004"), "2004");
    EXPECT_EQ(SongTagReader::YearOfDate(" 87 "), "87");
    EXPECT_EQ(SongTagReader::YearOfDate(""), "");
    for (const char* rock : {"(17)", "17", "Rock", "(17)Rock", "ROCK", " (17) "})
        EXPECT_EQ(SongTagReader::GenreOfText(rock), "Rock") << rock;
    EXPECT_EQ(SongTagReader::GenreOfText("(255)"), "None");
    EXPECT_EQ(SongTagReader::GenreOfText("200"), "");
    EXPECT_EQ(SongTagReader::GenreOfText("(200)Polka Punk"), "Polka Punk");
    EXPECT_EQ(SongTagReader::GenreOfText("Vaporwave"), "Vaporwave");
    EXPECT_EQ(SongTagReader::GenreOfText(""), "");
}

}  // namespace
