#include <gtest/gtest.h>

#include <sys/stat.h>

#include "jukebox/PlaylistEntries.h"
#include "support/HugeFile.h"
#include "support/NonRegularFiles.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

using Entries = std::vector<std::string>;

}  // namespace

TEST(PlaylistEntries, EachKindGivesItsEntriesInTheListsOrder) {
    struct Case {
        const char* Name;
        PlaylistKind Kind;
        std::string Text;
        Entries Expected;
    };
    const std::vector<Case> cases{
        {"extended M3U, CR LF, a byte order mark, blank lines and a song listed twice",
         PlaylistKind::M3U8,
         "\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:215,Abba - SOS\r\n/music/sos.mp3\r\n\r\n  ../b.mp3  \r\n/music/sos.mp3",
         {"/music/sos.mp3", "../b.mp3", "/music/sos.mp3"}},
        {"plain M3U, old Mac line ends", PlaylistKind::M3U, "a.mp3\rb.mp3\r", {"a.mp3", "b.mp3"}},
        {"M3U in Windows-1252, as older players wrote it",
         PlaylistKind::M3U,
         "C:\\Musik\\Bj\xF6rk.mp3\n",
         {"C:\\Musik\\Björk.mp3"}},
        {"M3U that is UTF-8 already", PlaylistKind::M3U, "Björk.mp3\n", {"Björk.mp3"}},
        {"a line with a NUL byte names no file",
         PlaylistKind::M3U8,
         std::string("a.mp3\nb\0.mp3\nc.mp3\n", 20),
         {"a.mp3", "c.mp3"}},
        {"PLS in the order of its numbers, keys in any case",
         PlaylistKind::PLS,
         "[playlist]\nNumberOfEntries=3\nFile2=/m/two.mp3\nTitle2=Two\nfile1=/m/one.mp3\nFILE10=/m/ten.mp3\n"
         "Length1=-1\nVersion=2\n",
         {"/m/one.mp3", "/m/two.mp3", "/m/ten.mp3"}},
        {"XSPF with escapes, a numeric character and a track without a location",
         PlaylistKind::XSPF,
         "<?xml version=\"1.0\"?><playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\"><trackList>"
         "<track><title>R&amp;B</title><location>file:///m/R%26B/Tom &amp; Jerry.mp3</location></track>"
         "<track><title>no file</title></track>"
         "<track><location>/m/Caf&#xE9; &#233;t&#233;.mp3</location></track>"
         "<track><location><![CDATA[/m/a<b>.mp3]]></location></track></trackList></playlist>",
         {"file:///m/R%26B/Tom & Jerry.mp3", "/m/Café été.mp3", "/m/a<b>.mp3"}},
    };
    for (const Case& c : cases) EXPECT_EQ(PlaylistEntriesOfText(c.Text, c.Kind), c.Expected) << c.Name;
}

TEST(PlaylistEntries, TheKindComesFromTheExtensionElseFromTheFirstBytes) {
    EXPECT_EQ(PlaylistKindOf("/l/Road Trip.M3U8", "[playlist]"), PlaylistKind::M3U8);
    EXPECT_EQ(PlaylistKindOf("/l/a.pls", ""), PlaylistKind::PLS);
    EXPECT_EQ(PlaylistKindOf("/l/a.XSPF", ""), PlaylistKind::XSPF);
    EXPECT_EQ(PlaylistKindOf("/l/a.m3u", "<?xml"), PlaylistKind::M3U);
    EXPECT_EQ(PlaylistKindOf("/l/list", "\xEF\xBB\xBF [Playlist]\nFile1=a.mp3"), PlaylistKind::PLS);
    EXPECT_EQ(PlaylistKindOf("/l/list.txt", "<?xml version"), PlaylistKind::XSPF);
    EXPECT_EQ(PlaylistKindOf("/l.d/list", "a.mp3"), PlaylistKind::M3U);
    EXPECT_TRUE(IsPlaylistFileName("/l/Road Trip.m3u"));
    EXPECT_TRUE(IsPlaylistFileName("x.PLS"));
    EXPECT_FALSE(IsPlaylistFileName("/l.m3u/song.mp3"));
    EXPECT_FALSE(IsPlaylistFileName("m3u"));
}

// What is no list a person made gives a clear answer at once: nothing read, or the entries
// there are, never a wait or a read without end.
TEST(PlaylistEntries, FilesThatAreNoListAreRefusedWithoutWaiting) {
    TempFolder temp;
    NonRegularFiles odd(temp.Path());
    for (const std::string& path : odd.Paths()) EXPECT_FALSE(ReadPlaylistFile(path).Read) << path;
    EXPECT_FALSE(ReadPlaylistFile(temp.Path() + "none.m3u").Read);
    EXPECT_FALSE(odd.SomeoneWaitedOnTheFifo());

    const std::string huge = temp.Path() + "huge.m3u";
    ASSERT_TRUE(MakeHugeFile(huge, MaxPlaylistFileBytes + 1));
    EXPECT_FALSE(ReadPlaylistFile(huge).Read);

    // A line of a megabyte is one long entry; 100,000 entries are all read.
    const std::string longLine = temp.Path() + "long.m3u";
    WriteBytes(longLine, std::string(1 << 20, 'x') + ".mp3\n/m/b.mp3\n");
    const PlaylistRead read = ReadPlaylistFile(longLine);
    ASSERT_TRUE(read.Read);
    ASSERT_EQ(read.Entries.size(), 2u);
    EXPECT_EQ(read.Entries[1], "/m/b.mp3");
    std::string many;
    for (int k = 0; k < 100'000; ++k) many += "/m/song" + std::to_string(k) + ".mp3\n";
    WriteBytes(temp.Path() + "many.m3u8", many);
    EXPECT_EQ(ReadPlaylistFile(temp.Path() + "many.m3u8").Entries.size(), 100'000u);
}
