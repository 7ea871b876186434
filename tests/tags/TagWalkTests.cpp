// The walk of an ID3v2 tag's frames over tags that real taggers write and TagLib misreads,
// each written byte by byte and each checked against mutagen where mutagen reads it as the
// filing must.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FileTail.h"
#include "support/OutsideTaggers.h"
#include "support/SilentMp3.h"
#include "support/TagBytes.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "tags/ID3v2FieldReader.h"
#include "tags/SongTagReader.h"

namespace {

using namespace TagBytes;

struct WalkCase {
    std::string Name;
    std::string Tag;
    std::string Artist, Year, Genre;  // what the filing reads, and mutagen where it agrees
    bool MutagenAgrees = true;
};

// The three frames most songs carry, in 2.3 and in 2.4.
std::string Year23(const std::string& year = "1999") { return Frame23("TYER", Text(0, year)); }
std::string Genre23(const std::string& genre = "Jazz") { return Frame23("TCON", Text(0, genre)); }
std::string Date24(const std::string& date = "2001") { return Frame24("TDRC", Text(3, date)); }
std::string Genre24(const std::string& genre = "Pop") { return Frame24("TCON", Text(3, genre)); }

std::vector<WalkCase> WalkCases() {
    const std::string squeezed = Zlib(Text(0, "Squeezed"));
    const std::string squeezed24 = Zlib(Text(3, "Squeezed"));
    // A text of 2 MiB in a frame of a few KiB.
    const std::string swollen = Zlib(Text(0, "Swollen "), std::string(1024, 'A'), 2048);
    return {
        {"an empty encoder frame first, as iTunes writes it",
         Tag(3, 0, Frame23("TENC", "") + Frame23("TPE1", Text(0, "Tuned")) + Year23() + Genre23()), "Tuned", "1999",
         "Jazz"},
        {"an empty frame between, 2.4",
         Tag(4, 0, Frame24("TPE1", Text(3, "Between")) + Frame24("TXXX", "") + Date24() + Genre24()), "Between", "2001",
         "Pop"},
        {"2.3 with an extended header and no padding: the short last frames",
         Tag(3, 0x40,
             BigEndian(6, 4) + std::string(6, '\0') + Frame23("TPE1", Text(0, "Extended")) + Year23() + Genre23("Pop"),
             0),
         "Extended", "1999", "Pop"},
        {"2.4 with an extended header and no padding",
         Tag(4, 0x40,
             Synchsafe(6) + "\x01" + std::string(1, '\0') + Frame24("TPE1", Text(3, "Extended")) + Date24() + Genre24(),
             0),
         "Extended", "2001", "Pop"},
        {"2.4 with a footer and no padding",
         Tag(4, 0x10, Frame24("TPE1", Text(3, "Footed")) + Genre24("Jazz") + Date24("1984"), 0), "Footed", "1984",
         "Jazz"},
        {"a frame of an invalid name goes by its size",
         Tag(3, 0, Frame23("tpe1", Text(0, "Lower")) + Frame23("TPE1", Text(0, "Upper")) + Year23()), "Upper", "1999",
         ""},
        {"an invalid text encoding drops its frame",
         Tag(4, 0, Frame24("TPE1", Text(5, "Nobody")) + Date24() + Genre24()), "", "2001", "Pop"},
        {"an encrypted frame is dropped", Tag(4, 0, Frame24("TPE1", "\x80" + Text(3, "Secret"), 0x04) + Date24()), "",
         "2001", ""},
        {"2.3 compressed", Tag(3, 0, Frame23("TPE1", BigEndian(9, 4) + squeezed, 0x80) + Year23()), "Squeezed", "1999",
         ""},
        {"2.4 compressed, with its data length", Tag(4, 0, Frame24("TPE1", Synchsafe(9) + squeezed24, 0x09) + Date24()),
         "Squeezed", "2001", ""},
        {"2.4 with a data length alone",
         Tag(4, 0, Frame24("TPE1", Synchsafe(9) + Text(3, "Measured"), 0x01) + Date24()), "Measured", "2001", ""},
        {"a compressed frame that is no zlib stream",
         Tag(3, 0, Frame23("TPE1", BigEndian(9, 4) + "not zlib", 0x80) + Year23()), "", "1999", ""},
        // mutagen reads the grouping byte as the encoding, and inflates without a limit.
        {"2.4 grouped", Tag(4, 0, Frame24("TPE1", "\x01" + Text(3, "Grouped"), 0x40) + Date24()), "Grouped", "2001", "",
         false},
        {"2.3 grouped", Tag(3, 0, Frame23("TPE1", "\x01" + Text(0, "Grouped"), 0x20) + Year23()), "Grouped", "1999", "",
         false},
        {"a compressed frame of 2 MiB of text is absent",
         Tag(3, 0, Frame23("TPE1", BigEndian(2 << 20, 4) + swollen, 0x80) + Year23()), "", "1999", "", false},
    };
}

// Each tag read by the filing gives what mutagen gives; and what the filing's fuzz check
// holds TagLib to, a tag without such frames, is told apart from each of them.
TEST(TagWalk, FramesTagLibLosesOrMisreadsAreReadAsMutagenReadsThem) {
    TempFolder folder;
    SongTagReader reader;
    ID3v2FieldReader fields;
    std::vector<std::string> checked;
    std::vector<const WalkCase*> checkedCases;
    const std::vector<WalkCase> cases = WalkCases();
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const WalkCase& c = cases[k];
        SCOPED_TRACE(c.Name);
        const std::string path = folder.Path() + "song" + std::to_string(k) + ".mp3";
        WriteBytes(path, c.Tag + SilentMp3Bytes(0.5));
        SongTags tags;
        ASSERT_TRUE(reader.Read(path, tags));
        EXPECT_TRUE(tags.TagExists);
        EXPECT_EQ(tags.Artist, c.Artist);
        EXPECT_EQ(tags.Year, c.Year);
        EXPECT_EQ(tags.Genre, c.Genre);
        ID3v2Tag::Fields read;
        ASSERT_TRUE(fields.Read(c.Tag, read));
        EXPECT_TRUE(fields.LastTagPartsWayWithTagLib());
        if (c.MutagenAgrees) {
            checked.push_back(path);
            checkedCases.push_back(&c);
        }
    }
    const std::vector<std::string> mutagen = OutsideTaggers::ReadWithMutagen(checked, folder.Path() + "mutagen.txt");
    ASSERT_EQ(mutagen.size(), checked.size());
    for (std::size_t k = 0; k < checked.size(); ++k) {
        const WalkCase& c = *checkedCases[k];
        EXPECT_EQ(mutagen[k], c.Artist + "\t" + c.Year + "\t" + c.Genre) << c.Name;
    }

    // The same frames without what TagLib misreads: its reading stands.
    ID3v2Tag::Fields read;
    ASSERT_TRUE(fields.Read(Tag(3, 0, Frame23("TPE1", Text(0, "Plain")) + Year23() + Genre23()), read));
    EXPECT_EQ(read.Artist, "Plain");
    EXPECT_FALSE(fields.LastTagPartsWayWithTagLib());
}

// A song whose artist frame inflates to 512 MiB (a file of half a MiB) is filed by its other
// frames and its ID3v1 tag; the frame is read no further than the limit of what it may
// inflate to.
TEST(TagWalk, AFrameThatInflatesToHundredsOfMegabytesIsAbsent) {
    TempFolder folder;
    const std::string path = folder.Path() + "bomb.mp3";
    const std::string bomb = Zlib(Text(0, "Bomb "), std::string(1 << 20, 'A'), 512);
    ASSERT_LT(bomb.size(), std::size_t{1} << 20);
    const std::string id3v1 = "TAG" + std::string(30, ' ') + "Old Artist" + std::string(20, ' ') +
                              std::string(30, ' ') + "1977" + std::string(30, ' ') + '\x08';
    // The frame says how much it inflates to, or lies.
    for (const std::size_t said : {std::size_t{512} << 20, std::size_t{10}}) {
        WriteBytes(path, Tag(3, 0, Frame23("TPE1", BigEndian(said, 4) + bomb, 0x80) + Year23() + Genre23()) +
                             SilentMp3Bytes(0.5) + id3v1);
        for (const std::size_t pieces : {std::size_t{64} << 10, std::size_t{100}}) {
            SCOPED_TRACE(std::to_string(said) + " said, pieces of " + std::to_string(pieces));
            SongTagReader reader(pieces);
            SongTags tags;
            const std::uint64_t before = FileReadAtOffsets::BytesReadOnThisThread();
            ASSERT_TRUE(reader.Read(path, tags));
            // Not the whole frame: it is read only as far as it is inflated.
            EXPECT_LT(FileReadAtOffsets::BytesReadOnThisThread() - before, bomb.size() / 2);
            EXPECT_EQ(tags.Artist, "Old Artist");
            EXPECT_EQ(tags.Year, "1999");
            EXPECT_EQ(tags.Genre, "Jazz");
        }
    }
}

// The title is read only where asked for: from TIT2 (TT2 in 2.2), else from the ID3v1 tag,
// trimmed as the artist is.
TEST(TagWalk, TheTitleIsReadWhereAskedFor) {
    TempFolder folder;
    const std::string path = folder.Path() + "song.mp3";
    const std::string id3v1 = "TAG" + std::string("Old Title") + std::string(21, ' ') + "Old Artist" +
                              std::string(20, ' ') + std::string(64, ' ') + '\xFF';
    struct Case {
        std::string Name, Tag, Title;
    };
    const std::vector<Case> cases{
        {"2.3", Tag(3, 0, Frame23("TIT2", Text(1, std::string("\xFF\xFE \0T\0i\0\0\0", 12))) + Year23()), "Ti"},
        {"2.2", Tag(2, 0, "TT2" + BigEndian(6, 3) + Text(0, "Short")), "Short"},
        {"a blank title falls back", Tag(4, 0, Frame24("TIT2", Text(3, "   ")) + Date24()), "Old Title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteBytes(path, c.Tag + SilentMp3Bytes(0.5) + id3v1);
        SongTagReader withTitles(std::size_t{64} << 10, true), filing;
        SongTags tags;
        ASSERT_TRUE(withTitles.Read(path, tags));
        EXPECT_EQ(tags.Title, c.Title);
        ASSERT_TRUE(filing.Read(path, tags));
        EXPECT_EQ(tags.Title, "");
    }
}

// The walk's steps, each by what it does. The tag's header: no tag, an empty one, a header
// cut short. A frame's header at a place: a 2.4 size written as a plain number (as iTunes
// wrote them) is read so where the seven-bit reading leads to no frame name; a frame larger
// than the rest of the tag ends the walk. Choosing the fields: the first frame of each gives
// it, unless it gives nothing; the dates in their order.
TEST(TagWalk, TheStepsOfTheWalk) {
    const std::string picture(300, 'p');
    struct Case {
        std::string Name;
        std::string Tag;
        bool Read;
        std::string Artist, Date;
    };
    const std::vector<Case> cases{
        {"no tag", "ID3\x05" + std::string(6, '\0') + Frame24("TPE1", Text(3, "Five")), false, "", ""},
        {"a tag of no frames", Tag(4, 0, "", 0), true, "", ""},
        {"a header cut short", "ID3\x04\0\0\0\0", false, "", ""},
        {"a 2.4 size as a plain number",
         Tag(4, 0,
             "APIC" + BigEndian(picture.size(), 4) + std::string(2, '\0') + picture +
                 Frame24("TPE1", Text(3, "Plain Sized"))),
         true, "Plain Sized", ""},
        {"a frame larger than the rest of the tag",
         Tag(3, 0,
             Frame23("TPE1", Text(0, "Before")) + "TALB" + BigEndian(1000, 4) + std::string(2, '\0') +
                 Frame23("TYER", Text(0, "1999")),
             0),
         true, "Before", ""},
        {"the second artist frame where the first gives nothing",
         Tag(4, 0, Frame24("TPE1", Text(9, "Bad")) + Frame24("TPE1", Text(3, "Second"))), true, "Second", ""},
        {"the first of two artist frames", Tag(3, 0, Frame23("TPE1", Text(0, "One")) + Frame23("TPE1", Text(0, "Two"))),
         true, "One", ""},
        {"a recording date before a release date",
         Tag(4, 0, Frame24("TDRL", Text(3, "2002")) + Frame24("TDRC", Text(3, "2001-05"))), true, "", "2001-05"},
        {"a release date alone", Tag(4, 0, Frame24("TDOR", Text(3, "1970")) + Frame24("TDRL", Text(3, "1971"))), true,
         "", "1971"},
    };
    ID3v2FieldReader reader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ID3v2Tag::Fields fields;
        EXPECT_EQ(reader.Read(c.Tag, fields), c.Read);
        EXPECT_EQ(fields.Artist, c.Artist);
        EXPECT_EQ(fields.Date, c.Date);
    }
}

}  // namespace
