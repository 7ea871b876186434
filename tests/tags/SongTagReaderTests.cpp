#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/OutsideTaggers.h"
#include "support/SilentMp3.h"
#include "support/ToneMp3.h"
#include "support/TempFolder.h"
#include "platform/FileTail.h"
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

namespace {

std::string Synchsafe(std::size_t n) {
    return {static_cast<char>((n >> 21) & 0x7F), static_cast<char>((n >> 14) & 0x7F),
            static_cast<char>((n >> 7) & 0x7F), static_cast<char>(n & 0x7F)};
}

std::string BigEndian(std::size_t n, std::size_t bytes) {
    std::string out;
    for (std::size_t k = bytes; k-- > 0;) out += static_cast<char>((n >> (8 * k)) & 0xFF);
    return out;
}

// A tag as the bytes of the format say it: header (version, flags), then `body` (extended
// header and frames as given), then some padding.
std::string Tag(int version, char flags, const std::string& body) {
    return std::string("ID3") + static_cast<char>(version) + '\0' + flags + Synchsafe(body.size() + 32) + body +
           std::string(32, '\0');
}

std::string Frame23(const std::string& id, const std::string& text) {
    return id + BigEndian(text.size() + 1, 4) + std::string(2, '\0') + '\0' + text;
}

}  // namespace

// What no tagger at hand writes any more: the 2.2 tag with its three-letter frames, a 2.3
// tag unsynchronised as a whole, extended headers of 2.3 and 2.4. The bytes are made here
// after the format; TagLib reads them.
TEST(SongTagReader, OlderVersionsUnsynchronisationAndExtendedHeadersAreRead) {
    TempFolder folder;
    SongTagReader reader;
    const std::string audio = SilentMp3Bytes(0.5);
    struct Case {
        std::string Name;
        std::string Bytes;
        std::string Artist;
    };
    const auto frame22 = [](const std::string& id, const std::string& text) {
        return id + BigEndian(text.size() + 1, 3) + '\0' + text;
    };
    // "Haÿ" in ISO-8859-1 holds the byte FF, which unsynchronisation follows with a 00.
    const std::string unsynchronised = Frame23("TPE1", "Ha\xFF") + std::string(1, '\0') + Frame23("TYER", "1982");
    const std::vector<Case> cases{
        {"ID3v2.2", Tag(2, 0, frame22("TP1", "Old Timer") + frame22("TYE", "1982") + frame22("TCO", "(17)")),
         "Old Timer"},
        {"ID3v2.3 unsynchronised", Tag(3, '\x80', unsynchronised), "Haÿ"},
        {"ID3v2.3 with an extended header",
         Tag(3, '\x40', BigEndian(6, 4) + std::string(6, '\0') + Frame23("TPE1", "Extended") + Frame23("TYER", "1982")),
         "Extended"},
        {"ID3v2.4 with an extended header",
         Tag(4, '\x40',
             Synchsafe(6) + "\x01" + std::string(1, '\0') + "TPE1" + Synchsafe(9) + std::string(2, '\0') + "\x03" +
                 "Extended" + "TDRC" + Synchsafe(5) + std::string(2, '\0') + "\x03" + "1982"),
         "Extended"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = folder.Path() + "song.mp3";
        WriteBytes(path, c.Bytes + audio);
        SongTags tags;
        ASSERT_TRUE(reader.Read(path, tags));
        EXPECT_TRUE(tags.TagExists);
        EXPECT_EQ(tags.Artist, c.Artist);
        EXPECT_EQ(tags.Year, "1982");
    }
}

namespace {

using namespace std::string_literals;

// Every 0xFF followed by 0x00 or a byte of 0xE0 or more gets a 0x00 after it, as a tagger
// unsynchronises a tag; a tag that ends in 0xFF gets one too.
std::string Unsynchronised(const std::string& bytes) {
    std::string out;
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        out += bytes[k];
        const bool last = k + 1 == bytes.size();
        if (bytes[k] == '\xFF' && (last || bytes[k + 1] == '\0' || static_cast<unsigned char>(bytes[k + 1]) >= 0xE0))
            out += '\0';
    }
    return out;
}

std::string Frame24(const std::string& id, char flags, const std::string& body) {
    return id + Synchsafe(body.size()) + '\0' + flags + body;
}

}  // namespace

// The frames the filing reads are found wherever they stand and however the tag is coded:
// behind a picture of more than 64 KiB, behind a frame whose size only reads right once the
// whole tag's unsynchronisation is undone, and in a 2.4 frame unsynchronised by itself.
TEST(SongTagReader, TheWantedFramesAreFoundBehindPicturesAndThroughUnsynchronisation) {
    TempFolder folder;
    SongTagReader reader;
    const std::string audio = SilentMp3Bytes(0.5);
    const std::string picture =
        Frame23("APIC", std::string("image/jpeg\0\x03\0\xFF\xD8\xFF\xE0", 16) + std::string(100'000, '\x7F'));
    // 255 bytes of title: its size field holds 0xFF, which unsynchronisation follows with a 0x00.
    const std::string title = Frame23("TIT2", std::string(254, 't'));
    const std::string unsynchronisedBody =
        Unsynchronised(title + Frame23("TPE1", "Ha\xFF") + Frame23("TYER", "1983") + Frame23("TCON", "(8)"));
    struct Case {
        std::string Name;
        std::string Bytes;
        std::string Artist, Year, Genre;
    };
    const std::vector<Case> cases{
        {"ID3v2.3, the text behind a picture",
         Tag(3, 0, picture + Frame23("TPE1", "Pictured") + Frame23("TYER", "2005") + Frame23("TCON", "Jazz")),
         "Pictured", "2005", "Jazz"},
        {"ID3v2.4, the text behind a picture",
         Tag(4, 0,
             Frame24("APIC", '\0', picture.substr(10)) + Frame24("TPE1", '\0', "\x03Pictured") +
                 Frame24("TDRC", '\0',
                         "\x03"
                         "2006-01-02")),
         "Pictured", "2006", ""},
        {"ID3v2.3 unsynchronised as a whole", Tag(3, '\x80', unsynchronisedBody), "Haÿ", "1983", "Jazz"},
        {"ID3v2.4, a frame unsynchronised by itself",
         Tag(4, 0,
             Frame24("TPE1", '\x02', Unsynchronised("\x00Ha\xFF"s)) +
                 Frame24("TDRC", '\0',
                         "\x03"
                         "1984") +
                 Frame24("TCON", '\x02', Unsynchronised("\x00\xFF"s) + "Rock")),
         "Haÿ", "1984", "ÿRock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = folder.Path() + "song.mp3";
        WriteBytes(path, c.Bytes + audio);
        SongTags tags;
        ASSERT_TRUE(reader.Read(path, tags));
        EXPECT_TRUE(tags.TagExists);
        EXPECT_EQ(tags.Artist, c.Artist);
        EXPECT_EQ(tags.Year, c.Year);
        EXPECT_EQ(tags.Genre, c.Genre);
    }
}

// A cover picture of megabytes, before or after the frames the filing reads, is passed over
// unread: the values are the same, and the bytes read from the file are far fewer than the
// tag holds. Only a 2.3 tag unsynchronised as a whole must still be read whole, since its
// frames' sizes read right only once all of it is undone.
TEST(SongTagReader, APictureOfMegabytesIsNotRead) {
    TempFolder folder;
    SongTagReader reader;
    const std::string audio = SilentMp3Bytes(0.5);
    const std::string pictureBody =
        std::string("image/jpeg\0\x03\0\xFF\xD8\xFF\xE0", 16) + std::string(5'000'000, '\x7F');
    const std::string text23 = Frame23("TPE1", "Pictured") + Frame23("TYER", "2005") + Frame23("TCON", "Jazz");
    const std::string text24 = Frame24("TPE1", '\0', "\x03Pictured") +
                               Frame24("TDRC", '\0',
                                       "\x03"
                                       "2005-01-02") +
                               Frame24("TCON", '\0',
                                       "\x03"
                                       "8");
    const std::string picture23 = Frame23("APIC", pictureBody);
    const std::string picture24 = Frame24("APIC", '\0', pictureBody);
    struct Case {
        std::string Name;
        std::string Bytes;
        bool ReadWhole;
    };
    const std::vector<Case> cases{
        {"ID3v2.3, the picture first", Tag(3, 0, picture23 + text23), false},
        {"ID3v2.3, the picture last", Tag(3, 0, text23 + picture23), false},
        {"ID3v2.4, the picture first", Tag(4, 0, picture24 + text24), false},
        {"ID3v2.4, the picture between", Tag(4, 0, text24.substr(0, 19) + picture24 + text24.substr(19)), false},
        {"ID3v2.3 unsynchronised as a whole", Tag(3, '\x80', Unsynchronised(picture23 + text23)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = folder.Path() + "song.mp3";
        WriteBytes(path, c.Bytes + audio);
        // Read at once, and fetched first to be read later as the filing does.
        for (const bool fetchedFirst : {false, true}) {
            SCOPED_TRACE(fetchedFirst ? "fetched first" : "read at once");
            SongTags tags;
            FetchedTagBlocks blocks;
            const std::uint64_t before = FileReadAtOffsets::BytesReadOnThisThread();
            ASSERT_TRUE(fetchedFirst ? reader.Fetch(path, blocks) && reader.Read(blocks, tags)
                                     : reader.Read(path, tags));
            const std::uint64_t read = FileReadAtOffsets::BytesReadOnThisThread() - before;
            EXPECT_EQ(tags.Artist, "Pictured");
            EXPECT_EQ(tags.Year, "2005");
            EXPECT_EQ(tags.Genre, "Jazz");
            if (c.ReadWhole) {
                EXPECT_GE(read, c.Bytes.size());
            } else {
                EXPECT_LT(read, c.Bytes.size() / 20);
            }
        }
    }
}

// A tag whose header claims more than the file holds (a copy cut short) is read as far as
// the file goes: the whole frames give their values, the last frame cut by the end gives what
// is left of it, as TagLib reads it, and the frames behind a cut picture give none.
TEST(SongTagReader, ATagClaimingMoreThanTheFileHoldsIsReadAsFarAsItGoes) {
    TempFolder folder;
    const std::string path = folder.Path() + "song.mp3";
    const std::string frames = Frame23("TPE1", "Cut Short") + Frame23("APIC", std::string(200'000, '\x7F')) +
                               Frame23("TCON", "Jazz") + Frame23("TYER", "1999");
    const std::string header = std::string("ID3\x03\0\0", 6) + Synchsafe(8'000'000);
    struct Case {
        std::string Name;
        std::size_t Kept;  // of the frames
        std::string Genre, Year;
    };
    const std::vector<Case> cases{
        {"the file ends after the frames", frames.size(), "Jazz", "1999"},
        {"the file ends inside the last frame", frames.size() - 2, "Jazz", "19"},
        {"the file ends inside the picture", 100'000, "", ""},
    };
    for (const std::size_t pieceBytes : {std::size_t{64} << 10, std::size_t{100}}) {
        SongTagReader reader(pieceBytes);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Name + ", pieces of " + std::to_string(pieceBytes));
            WriteBytes(path, header + frames.substr(0, c.Kept));
            SongTags tags;
            ASSERT_TRUE(reader.Read(path, tags));
            EXPECT_TRUE(tags.TagExists);
            EXPECT_EQ(tags.Artist, "Cut Short");
            EXPECT_EQ(tags.Genre, c.Genre);
            EXPECT_EQ(tags.Year, c.Year);
        }
    }
}

// The filing fetches the tag blocks of several songs before it reads any of them: read
// afterwards, in the same order and with the same reader, each gives what one Read of the
// file gives, a tag that goes on past the first read, no tag, a short file, a damaged tag,
// a file that is gone and a folder included.
TEST(SongTagReader, TagBlocksFetchedFirstAndReadLaterGiveWhatOneReadGives) {
    TempFolder folder;
    const std::string audio = SilentMp3Bytes(0.5);
    const auto id3v1 = [](const std::string& artist, const std::string& year, char genre) {
        std::string block = "TAG" + std::string(30, ' ') + artist + std::string(30 - artist.size(), ' ') +
                            std::string(30, ' ') + year + std::string(30, ' ');
        return block + genre;
    };
    const std::string small = Tag(3, 0, Frame23("TPE1", "Small") + Frame23("TYER", "1991") + Frame23("TCON", "(8)"));
    const std::vector<std::pair<std::string, std::string>> files{
        {"small.mp3", small + audio + id3v1("Old", "1970", 17)},
        {"pictured.mp3", Tag(3, 0, Frame23("APIC", std::string(20'000, '\x7F')) + Frame23("TPE1", "Pictured")) + audio},
        {"id3v1.mp3", audio + id3v1("Only Old", "1960", 13)},
        {"untagged.mp3", audio},
        {"short.mp3", id3v1("Short", "1950", 1)},
        {"damaged.mp3", std::string("ID3\x03\0\0\x80\0\0\0", 10) + audio + id3v1("Damaged", "1980", 2)},
        {"small again.mp3", small + audio},
    };
    std::vector<std::string> paths;
    for (const auto& [name, bytes] : files) {
        paths.push_back(folder.Path() + name);
        WriteBytes(paths.back(), bytes);
    }
    paths.push_back(folder.Path() + "gone.mp3");
    paths.push_back(folder.Make("folder.mp3"));

    for (const std::size_t pieceBytes : {std::size_t{64} << 10, std::size_t{100}}) {
        SongTagReader oneRead(pieceBytes), twoSteps(pieceBytes);
        std::vector<FetchedTagBlocks> fetched(paths.size());
        std::vector<bool> fetchedRight(paths.size());
        for (std::size_t k = 0; k < paths.size(); ++k) fetchedRight[k] = twoSteps.Fetch(paths[k], fetched[k]);
        std::vector<std::string> artists;
        for (std::size_t k = 0; k < paths.size(); ++k) {
            SCOPED_TRACE(paths[k] + ", pieces of " + std::to_string(pieceBytes));
            SongTags expected, got;
            const bool read = oneRead.Read(paths[k], expected);
            EXPECT_EQ(fetchedRight[k], read);
            EXPECT_EQ(twoSteps.Read(fetched[k], got), read);
            EXPECT_EQ(got.TagExists, expected.TagExists);
            EXPECT_EQ(got.Artist, expected.Artist);
            EXPECT_EQ(got.Year, expected.Year);
            EXPECT_EQ(got.Genre, expected.Genre);
            artists.push_back(got.Artist);
        }
        EXPECT_EQ(artists,
                  (std::vector<std::string>{"Small", "Pictured", "Only Old", "", "", "Damaged", "Small", "", ""}));
    }
}

namespace {

// A song as the library keeps it: what names it and how long it plays.
struct NamedSongCase {
    std::string Name;
    std::function<void(const std::string& path)> Tag;
    std::string Title;
    std::string Album;
    int Track;
};

}  // namespace

// The fields that name a song follow the filing's rule (the ID3v2 field where it is there,
// the ID3v1 field otherwise, an ID3v1.1 track included), and the length comes from the first
// audio frame, in the same open: by the audio's bytes over the bit rate where the encoder
// wrote no frame count (these silent songs), whatever tags stand before or after the audio.
TEST(SongTagReader, ReadsTheTitleAlbumTrackAndLengthThatNameASong) {
    TempFolder folder;
    const std::vector<NamedSongCase> cases = {
        {"ID3v2.4 by mutagen, a track of a count",
         [](const std::string& p) {
             TagWithMutagen(p, 4, 0, {"TIT2=3:Jóga", "TALB=3:Homogenic", "TRCK=3:03/12", "TPE1=3:Björk"});
         },
         "Jóga", "Homogenic", 3},
        {"ID3v2.3 in UTF-16 by mutagen",
         [](const std::string& p) {
             TagWithMutagen(p, 3, 0, {"TIT2=1:Кино", "TALB=1:Группа крови", "TRCK=0:7"});
         },
         "Кино", "Группа крови", 7},
        {"both tags: ID3v2 wins, ID3v1 gives the album ID3v2 lacks",
         [](const std::string& p) {
             TagWithMutagen(p, 3, 0, {"TIT2=0:New Title", "TRCK=0:5"});
             TagWithEyeD3(p, {"-1", "-t", "Old Title", "-A", "Old Album", "-n", "9"});
         },
         "New Title", "Old Album", 5},
        {"ID3v1.1 only, by eyeD3",
         [](const std::string& p) {
             TagWithEyeD3(p, {"-1", "-t", "Dancing Queen", "-A", "Arrival", "-n", "2"});
         },
         "Dancing Queen", "Arrival", 2},
        {"ID3v2.4 by eyeD3 with a picture larger than the first read",
         [&folder](const std::string& p) {
             WriteBytes(folder.Path() + "cover.jpg", "\xFF\xD8\xFF\xE0" + std::string(100'000, 'x'));
             TagWithEyeD3(p, {"--to-v2.4", "--add-image", folder.Path() + "cover.jpg:FRONT_COVER", "-t", "Pictured",
                              "-A", "Covers", "-n", "11"});
         },
         "Pictured", "Covers", 11},
        {"no tag at all", [](const std::string&) {}, "", "", 0},
    };
    SongTagReader reader(std::size_t{64} << 10, true, true);
    int number = 0;
    for (const NamedSongCase& song : cases) {
        SCOPED_TRACE(song.Name);
        const std::string path = folder.Path() + "named" + std::to_string(++number) + ".mp3";
        WriteSilentMp3(path, 3.0);
        song.Tag(path);
        if (HasFatalFailure()) return;
        SongTags tags;
        ASSERT_TRUE(reader.Read(path, tags));
        EXPECT_EQ(tags.Title.substr(0, tags.Title.find('\0')), song.Title);
        EXPECT_EQ(tags.Album.substr(0, tags.Album.find('\0')), song.Album);
        EXPECT_EQ(tags.Track, song.Track);
        EXPECT_EQ(tags.Seconds, 3);
        const auto state = SizeAndChangeOfFile(path);
        ASSERT_TRUE(state);
        EXPECT_EQ(tags.FileSize, state->Size);
        EXPECT_EQ(tags.ChangedNanoseconds, state->ChangedNanoseconds);
    }
}

// An encoder's Xing or Info frame tells the frame count, which a variable bit rate needs:
// its bytes over the first frame's bit rate would be far off.
TEST(SongTagReader, TheLengthOfAVariableBitRateSongComesFromItsFrameCount) {
    TempFolder folder;
    const std::string path = folder.Path() + "vbr.mp3";
    std::string problem;
    ASSERT_TRUE(WriteToneMp3(path, 7.0, 440.0, problem, {"-V", "2"})) << problem;
    TagWithMutagen(path, 4, 2, {"TIT2=3:Tone"});
    SongTags tags;
    ASSERT_TRUE(SongTagReader(std::size_t{64} << 10, true, true).Read(path, tags));
    EXPECT_EQ(tags.Title, "Tone");
    EXPECT_EQ(tags.Seconds, 7);
}

// Without the naming fields asked for, the reader reads what it read before: no title, and
// nothing after the tag.
TEST(SongTagReader, TheFilingAloneReadsNoLength) {
    TempFolder folder;
    const std::string path = folder.Path() + "a.mp3";
    WriteSilentMp3(path, 2.0);
    TagWithMutagen(path, 4, 0, {"TIT2=3:Title", "TALB=3:Album", "TPE1=3:Artist"});
    SongTags tags;
    ASSERT_TRUE(SongTagReader().Read(path, tags));
    EXPECT_EQ(tags.Artist, "Artist");
    EXPECT_EQ(std::tie(tags.Title, tags.Album, tags.Seconds), std::make_tuple(std::string(), std::string(), -1L));
}
