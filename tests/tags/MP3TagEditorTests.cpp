#include <gtest/gtest.h>

#include "platform/Failure.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "tags/MP3TagEditor.h"

namespace {

std::string Padded(const std::string& text, std::size_t width, char pad = ' ') {
    std::string out = text;
    out.resize(width, pad);
    return out;
}

std::string TagBlock(const std::string& marker, const std::string& title, const std::string& artist,
                     const std::string& year, unsigned char genre, char pad = ' ') {
    return marker + Padded(title, 30, pad) + Padded(artist, 30, pad) + Padded("Album", 30, pad) + Padded(year, 4, pad) +
           Padded("Comment", 30, pad) + static_cast<char>(genre);
}

struct TagFixture : testing::Test {
    TempFolder Folder;
    std::string Song = Folder.Path() + "song.mp3";
    std::string Audio = std::string(500, '\xFB');
    MP3TagEditor Editor;
};

}  // namespace

TEST_F(TagFixture, ReadsEveryFieldTrimmedOfBlanks) {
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
    EXPECT_EQ(Editor.Title(), "Hotel" + std::string(25, '\0'));
    EXPECT_EQ(Editor.Artist(), "Björk" + std::string(25, '\0'));
}

TEST_F(TagFixture, FilesWithoutATagReadAsEmpty) {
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
    Editor.Artist(std::string(40, 'x'));
    Editor.Year("19761");
    Editor.Genra(0);
    EXPECT_TRUE(Editor.SaveMP3());
    const std::string written = ReadBytes(Song);
    ASSERT_EQ(written.size(), Audio.size() + 128);
    EXPECT_EQ(written.substr(0, Audio.size()), Audio);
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
    Editor.Genra(256);
    EXPECT_THROW(Editor.SaveMP3(), RaisedFailure);
    EXPECT_EQ(ReadBytes(Song), Audio);
}
