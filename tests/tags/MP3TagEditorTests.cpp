#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/Failure.h"
#include "support/SmallFileSystem.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "tags/ID3v1Tag.h"
#include "tags/MP3TagEditor.h"

namespace {

// The width counts bytes, and longer text is cut to it. Accented letters must therefore be passed
// as single Windows-1252 bytes, not as UTF-8.
std::string Padded(const std::string& text, std::size_t width, char pad = ' ') {
    std::string out = text;
    out.resize(width, pad);
    return out;
}

// With a three-byte marker the block is 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes. It is built by
// hand, so the expected bytes do not depend on the code under test.
std::string TagBlock(const std::string& marker, const std::string& title, const std::string& artist,
                     const std::string& year, unsigned char genre, char pad = ' ') {
    return marker + Padded(title, 30, pad) + Padded(artist, 30, pad) + Padded("Album", 30, pad) + Padded(year, 4, pad) +
           Padded("Comment", 30, pad) + static_cast<char>(genre);
}

// GoogleTest makes a new fixture for each test, so files and editor state do not carry over.
// Folder has to stay declared before Song, whose initial value uses it.
struct TagFixture : testing::Test {
    TempFolder Folder;
    std::string Song = Folder.Path() + "song.mp3";
    std::string Audio = std::string(500, '\xFB');
    MP3TagEditor Editor;
};

}  // namespace

TEST_F(TagFixture, ReadsEveryFieldTrimmedOfBlanks) {
    // The title has blanks in front as well as behind, so trimming at both ends is checked.
    WriteBytes(Song, Audio + TagBlock("TAG", "  Hotel", "Eagles", "1976", 17));
    ASSERT_TRUE(Editor.LoadMP3(Song));
    EXPECT_TRUE(Editor.TagExists());
    EXPECT_EQ(Editor.Title(), "Hotel");
    EXPECT_EQ(Editor.Artist(), "Eagles");
    EXPECT_EQ(Editor.Album(), "Album");
    EXPECT_EQ(Editor.Year(), "1976");
    EXPECT_EQ(Editor.Comment(), "Comment");
    EXPECT_EQ(Editor.Genra(), 17);
    EXPECT_EQ(Editor.filename(), Song);
    EXPECT_EQ(Editor.GenraLookupByID(Editor.Genra()), "Rock");
}

TEST_F(TagFixture, NulPaddingIsKeptAndWindows1252BytesDecode) {
    WriteBytes(Song, Audio + TagBlock("TAG", "Hotel", "Bj\xF6rk", "", 255, '\0'));
    ASSERT_TRUE(Editor.LoadMP3(Song));
    // Five letters and 25 NUL bytes fill the 30-byte field: only blanks are trimmed, NULs are not.
    EXPECT_EQ(Editor.Title(), "Hotel" + std::string(25, '\0'));
    EXPECT_EQ(Editor.Artist(), "Björk" + std::string(25, '\0'));
}

TEST_F(TagFixture, FilesWithoutATagReadAsEmpty) {
    // A load still returns true here: the result tells that the file could be read, and
    // TagExists() whether a tag was found. A block of exactly 128 bytes has no audio before it and
    // does not count as a tag.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"no tag", Audio},
        {"lower-case marker", Audio + TagBlock("tag", "Hotel", "Eagles", "1976", 1)},
        {"exactly 128 bytes", TagBlock("TAG", "Hotel", "Eagles", "1976", 1)},
        {"empty file", ""},
    };
    for (const auto& [name, bytes] : cases) {
        WriteBytes(Song, bytes);
        EXPECT_TRUE(Editor.LoadMP3(Song)) << name;
        EXPECT_FALSE(Editor.TagExists()) << name;
        EXPECT_EQ(Editor.Title(), "") << name;
        EXPECT_EQ(Editor.Artist(), "") << name;
        EXPECT_EQ(Editor.Genra(), 255) << name;
    }
}

TEST_F(TagFixture, UnreadableFileGivesFalseAndClearedFields) {
    // A good tag is loaded first, so that the failed load has fields to clear.
    WriteBytes(Song, Audio + TagBlock("TAG", "Hotel", "Eagles", "1976", 1));
    ASSERT_TRUE(Editor.LoadMP3(Song));
    EXPECT_FALSE(Editor.LoadMP3(Folder.Path() + "missing.mp3"));
    EXPECT_FALSE(Editor.TagExists());
    EXPECT_EQ(Editor.Artist(), "");
    EXPECT_FALSE(Editor.LoadMP3(Folder.Path()));  // a folder
}

TEST_F(TagFixture, SaveAppendsToAFileWithoutATag) {
    WriteBytes(Song, Audio);
    ASSERT_TRUE(Editor.LoadMP3(Song));
    Editor.Title("Hotel");
    // Forty characters are more than the field's 30, and "19761" more than the year's 4; both must
    // come out cut, not push later fields along.
    Editor.Artist(std::string(40, 'x'));
    Editor.Year("19761");
    Editor.Genra(0);
    EXPECT_TRUE(Editor.SaveMP3());
    const std::string written = ReadBytes(Song);
    ASSERT_EQ(written.size(), Audio.size() + 128);
    EXPECT_EQ(written.substr(0, Audio.size()), Audio);
    // The last '\0' is genre 0. It is added as a character, because a string literal "\0" would
    // add nothing.
    EXPECT_EQ(written.substr(Audio.size()),
              "TAG" + Padded("Hotel", 30) + std::string(30, 'x') + Padded("", 30) + "1976" + Padded("", 30) + '\0');
    EXPECT_EQ(Editor.Artist(), std::string(30, 'x'));
}

TEST_F(TagFixture, SaveReplacesAnExistingTag) {
    WriteBytes(Song, Audio + TagBlock("TAG", "Old", "Old", "1900", 3));
    ASSERT_TRUE(Editor.LoadMP3(Song));
    Editor.Artist("Björk");
    ASSERT_TRUE(Editor.SaveMP3());
    const std::string written = ReadBytes(Song);
    ASSERT_EQ(written.size(), Audio.size() + 128);
    EXPECT_EQ(written.substr(0, Audio.size()), Audio);
    // The artist starts at 33, after the 3-byte marker and the 30-byte title. The UTF-8 text given
    // to the editor must be stored with one byte for the accented letter, followed by 25 blanks.
    EXPECT_EQ(written.substr(Audio.size() + 33, 30), Padded("Bj\xF6rk", 30));
    MP3TagEditor reread;
    ASSERT_TRUE(reread.LoadMP3(Song));
    EXPECT_EQ(reread.Artist(), "Björk");
    EXPECT_EQ(reread.Title(), "Old");
    EXPECT_EQ(reread.Genra(), 3);
}

TEST_F(TagFixture, ATagFlagWithoutARealTagAppendsInsteadOfOverwritingAudio) {
    WriteBytes(Song, Audio + TagBlock("TAG", "A", "B", "2000", 1));
    ASSERT_TRUE(Editor.LoadMP3(Song));
    const std::string other = Folder.Path() + "other.mp3";
    WriteBytes(other, Audio);
    // Setting the name loads nothing. If the save relied on the old flag, it would write over the
    // last 128 bytes of audio and the size would stay 500 instead of becoming 628.
    Editor.filename(other);  // TagExists still true from the first file
    ASSERT_TRUE(Editor.SaveMP3());
    const std::string written = ReadBytes(other);
    ASSERT_EQ(written.size(), Audio.size() + 128);
    EXPECT_EQ(written.substr(0, Audio.size()), Audio);
}

TEST_F(TagFixture, SaveFailuresAreRaised) {
    Editor.filename(Folder.Path() + "missing.mp3");
    EXPECT_THROW(Editor.SaveMP3(), RaisedFailure);
    WriteBytes(Song, Audio);
    Editor.filename(Song);
    // The genre is stored in one byte, so 256 does not fit. The comparison at the end shows that
    // the refused save left the file as it was.
    Editor.Genra(256);
    EXPECT_THROW(Editor.SaveMP3(), RaisedFailure);
    EXPECT_EQ(ReadBytes(Song), Audio);
}

TEST(ID3v1Tag, ParseAndBytesGiveEachOtherBack) {
    ID3v1Tag::Fields fields;
    fields.Title = Padded("Hotel", 30, '\0');
    fields.Artist = Padded("Bj\xF6rk", 30);
    fields.Year = "1976";
    fields.Genre = 17;
    const std::string block = ID3v1Tag::Bytes(fields);
    ASSERT_EQ(block.size(), 128u);
    // The last byte, 0x11, is genre 17. The title keeps its NUL padding while the unset album and
    // comment are filled with blanks.
    EXPECT_EQ(block, "TAG" + Padded("Hotel", 30, '\0') + Padded("Bj\xF6rk", 30) + Padded("", 30) + "1976" +
                         Padded("", 30) + '\x11');
    ID3v1Tag::Fields parsed;
    ASSERT_TRUE(ID3v1Tag::Parse(block, parsed));
    EXPECT_EQ(ID3v1Tag::Bytes(parsed), block);

    fields.Artist = std::string(40, 'x');  // cut to its width
    fields.Year = "7";                     // padded with blanks
    EXPECT_EQ(ID3v1Tag::Bytes(fields).substr(33, 30), std::string(30, 'x'));
    // The year starts at 93: 3 for the marker and three fields of 30.
    EXPECT_EQ(ID3v1Tag::Bytes(fields).substr(93, 4), "7   ");
}

TEST(ID3v1Tag, OnlyAWholeBlockWithTheMarkerParses) {
    const std::string block = TagBlock("TAG", "Hotel", "Eagles", "1976", 17);
    ID3v1Tag::Fields fields;
    fields.Title = "unchanged";
    // These are one byte short, one byte long, two wrong markers of the right length, and empty. A
    // refused block must also leave the output fields alone, which the title checks.
    for (const std::string& bad : {block.substr(0, 127), block + " ", TagBlock("tag", "Hotel", "Eagles", "1976", 17),
                                   TagBlock("TAB", "Hotel", "Eagles", "1976", 17), std::string()}) {
        EXPECT_FALSE(ID3v1Tag::Parse(bad, fields)) << bad.size();
    }
    EXPECT_EQ(fields.Title, "unchanged");
}

TEST_F(TagFixture, ANamedPipeOrAFolderIsRefusedWithoutWaiting) {
    const std::string pipe = Folder.Path() + "pipe.mp3";
    // Opening a pipe for reading normally waits for a writer, and there is none here, so an editor
    // that simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {pipe, Folder.Path()}) {
        EXPECT_FALSE(Editor.LoadMP3(path)) << path;
        Editor.filename(path);
        try {
            Editor.SaveMP3();
            // Reached only when no exception came; it records the failure and lets the loop go on
            // to the next path.
            ADD_FAILURE() << "saved into " << path;
        } catch (const RaisedFailure& failure) {
            EXPECT_EQ(failure.Number, 53) << path;
        }
    }
}

TEST_F(TagFixture, ASaveWritesInPlaceAndKeepsHardLinks) {
    WriteBytes(Song, Audio + TagBlock("TAG", "Old", "Old", "1900", 3));
    const std::string link = Folder.Path() + "same song.mp3";
    ASSERT_EQ(::link(Song.c_str(), link.c_str()), 0);
    struct stat before {};
    ASSERT_EQ(::stat(Song.c_str(), &before), 0);

    ASSERT_TRUE(Editor.LoadMP3(Song));
    Editor.Title("New");
    ASSERT_TRUE(Editor.SaveMP3());
    struct stat after {};
    ASSERT_EQ(::stat(Song.c_str(), &after), 0);
    // The same inode shows that the file was not replaced by a new one. Saving through a temporary
    // file and a rename would leave the other link with the old tag.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(ReadBytes(link), Audio + TagBlock("TAG", "New", "Old", "1900", 3));
}

TEST_F(TagFixture, AFileThatTakesNoWritesStaysWhole) {
    const std::string tagged = Audio + TagBlock("TAG", "Old", "Old", "1900", 3);
    // Root writes files whatever their permission bits say; a read-only mount stops it too.
    SmallFileSystem disk(64);
    // An ordinary user is stopped by the file mode and needs no mount; root needs the read-only
    // remount, so only root skips without it.
    const bool root = ::geteuid() == 0;
    if (root && !disk.Mounted()) GTEST_SKIP() << "cannot mount a read-only file system";
    const std::string song = (root ? disk.Path() : Folder.Path()) + "song.mp3";
    // Both ways of saving are tried: appending a tag to plain audio and replacing one that is
    // there.
    for (const std::string& content : {Audio, tagged}) {
        WriteBytes(song, content);
        // The mode is changed before the remount, since a read-only mount would refuse the change.
        ASSERT_EQ(::chmod(song.c_str(), 0444), 0);
        if (root) {
            ASSERT_TRUE(disk.MakeReadOnly());
        }
        ASSERT_TRUE(Editor.LoadMP3(song));
        Editor.Title("New");
        try {
            Editor.SaveMP3();
            ADD_FAILURE() << "a read-only file took the tag";
        } catch (const RaisedFailure& failure) {
            EXPECT_EQ(failure.Number, 75);
        }
        EXPECT_EQ(ReadBytes(song), content);
        if (root) {
            // A remount without the read-only flag makes the disk writable again. The mode change
            // after it and the next round's WriteBytes both need that.
            ASSERT_EQ(::mount(nullptr, disk.Path().c_str(), nullptr, MS_REMOUNT, nullptr), 0);
        }
        ::chmod(song.c_str(), 0644);
    }
}

TEST_F(TagFixture, ATagThatDoesNotFitOnAFullDiskIsCutOffAgain) {
    SmallFileSystem disk(64);
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a small file system";
    // The song ends 10 bytes before a page boundary, so its tag needs a page of its own;
    // a filler takes every page that is left.
    const std::string song = disk.Path() + "song.mp3";
    const std::string content(4096 * 4 - 10, '\xFB');
    WriteBytes(song, content);
    {
        std::FILE* filler = std::fopen((disk.Path() + "filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        const std::string page(4096, 'f');
        while (std::fwrite(page.data(), 1, page.size(), filler) == page.size() && std::fflush(filler) == 0) {}
        std::fclose(filler);
    }
    ASSERT_TRUE(Editor.LoadMP3(song));
    Editor.Title("New");
    EXPECT_THROW(Editor.SaveMP3(), RaisedFailure);
    EXPECT_EQ(ReadBytes(song), content);
}
