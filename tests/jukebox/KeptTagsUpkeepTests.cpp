#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <functional>

#include "explorer/JukeBoxTree.h"
#include "jukebox/CategoryGrouping.h"
#include "jukebox/KeptTagsUpkeep.h"
#include "jukebox/SampleJukeBox.h"
#include "jukebox/SongLibraryFixture.h"
#include "platform/FileTail.h"
#include "support/OutsideTaggers.h"
#include "support/SilentMp3.h"

namespace {

using namespace OutsideTaggers;

struct KeptTagsFixture : SongLibraryFixture {
    void SetUp() override {
        Temp.Make("Grouping/System");
        Application.Settings.CreateNewIniFile(Application.SettingsFilePath);
    }

    // A real song of `seconds`, tagged by `tag`, its time of last change set well in the
    // past (as a song tagged long ago), appended to the library.
    long AddTaggedSong(const std::string& name, double seconds, const std::function<void(const std::string&)>& tag) {
        const std::string path = Music + name;
        WriteSilentMp3(path, seconds);
        tag(path);
        SetChangedLongAgo(path);
        return AppendLibraryRow(Library, {Music, name, "1", std::to_string(Library.UBoundOfMp3Array() + 1), "2"});
    }

    static void SetChangedLongAgo(const std::string& path) {
        const timespec times[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }

    // The children of the category folders of a tree, as one text.
    static std::string CategoryFolders(JukeBoxTree& tree) {
        std::string texts;
        for (const char* name : {"Artist", "Year", "Genre", "Decades"}) {
            const Folder* folder = tree.FindFolder(nullptr, name);
            texts += std::string(name) + ":";
            for (int k = 0; folder != nullptr && k < folder->ChildCount(); ++k)
                texts += folder->Child(k)->Text() + "(" + std::to_string(folder->Child(k)->Songs().size()) + ") ";
        }
        return texts;
    }

    std::uint64_t OpensSince(std::uint64_t before) const { return FileReadAtOffsets::OpensOnThisThread() - before; }
};

}  // namespace

// What the filing reads of a song it files is what the library keeps, both tag versions
// and ID3v1 alone alike, trimmed as the filing trims; the library is saved with it.
TEST_F(KeptTagsFixture, TheFilingKeepsWhatItReadsOfEachSong) {
    AddTaggedSong("both.mp3", 3.0, [](const std::string& p) {
        TagWithMutagen(p, 3, 0, {"TIT2=1:Jóga", "TPE1=1:Björk", "TALB=0:[Homogenic]", "TRCK=0:3/10"});
        TagWithEyeD3(p, {"-1", "-a", "Bjork", "-Y", "1997", "-G", "Pop", "-t", "Joga"});
    });
    AddTaggedSong("v24.mp3", 2.0, [](const std::string& p) {
        TagWithMutagen(p, 4, 0, {"TIT2=3:Хочу перемен", "TPE1=3:Кино", "TDRC=3:1989-06", "TCON=3:(17)"});
    });
    AddTaggedSong("v1.mp3", 4.0, [](const std::string& p) {
        TagWithEyeD3(p, {"-1", "-t", "Waterloo", "-a", "Abba", "-A", "Waterloo", "-n", "1", "-Y", "1974", "-G", "Pop"});
    });
    ASSERT_FALSE(HasFatalFailure());
    bool dirty = false;
    JukeBoxTree tree;
    BuildSampleJukeBoxTree(tree, Library, dirty);

    const std::vector<KeptSongTags> expected = {
        {"Jóga", "Björk", "Homogenic", 3, "1997", "Pop", 3},
        {"Хочу перемен", "Кино", "", 0, "1989", "Rock", 2},
        {"Waterloo", "Abba", "Waterloo", 1, "1974", "Pop", 4},
    };
    App again(Temp.Path());
    again.Settings.GetandLoadIniInfo(again.SettingsFilePath);
    ASSERT_TRUE(again.Library.LoadMain());
    for (long row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Library.KeptTagsOf(row), expected[static_cast<std::size_t>(row - 1)]);
        EXPECT_EQ(again.Library.KeptTagsOf(row), expected[static_cast<std::size_t>(row - 1)]);
        const auto state = SizeAndChangeOfFile(Music + Library.Mp3Info(FileName, row));
        ASSERT_TRUE(state);
        EXPECT_EQ(again.Library.KeptTagsFileState(row), (SongFileState{state->Size, state->ChangedNanoseconds}));
    }
}

// A sample built again (a start without a saved jukebox) files every song from the kept
// tags into the same folders, and opens no song file.
TEST_F(KeptTagsFixture, TheSampleBuiltAgainFilesTheSameAndOpensNoSongFile) {
    AddTaggedSong("a.mp3", 1.0, [](const std::string& p) {
        TagWithMutagen(p, 4, 0, {"TPE1=3:The Beatles", "TDRC=3:1965", "TCON=3:Rock"});
    });
    AddTaggedSong("b.mp3", 1.0, [](const std::string& p) {
        TagWithEyeD3(p, {"-1", "-a", "[The Beatles]", "-Y", "1969", "-G", "Pop"});
    });
    AddTaggedSong("c.mp3", 1.0, [](const std::string&) {});  // no tag: read once all the same
    ASSERT_FALSE(HasFatalFailure());
    bool dirty = false;
    JukeBoxTree first;
    BuildSampleJukeBoxTree(first, Library, dirty);
    ASSERT_TRUE(Library.HasKeptTags(3));

    const std::uint64_t before = FileReadAtOffsets::OpensOnThisThread();
    JukeBoxTree again;
    BuildSampleJukeBoxTree(again, Library, dirty);
    EXPECT_EQ(OpensSince(before), 0u);
    EXPECT_EQ(CategoryFolders(again), CategoryFolders(first));
    EXPECT_EQ(CategoryFolders(again),
              "Artist:The Beatles(2) Year:1965(1) 1969(1) Genre:Pop(1) Rock(1) Decades:20's(0) 30's(0) 40's(0) "
              "50's(0) 60's(2) 70's(0) 80's(0) 90's(0) 00's(0) ");
}

// Another tagger's change is seen by the file's size or time of last change: that song is
// read again and the others are not opened; the folders stay as they were filed.
TEST_F(KeptTagsFixture, OnlyASongWhoseFileChangedIsReadAgain) {
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"})
        AddTaggedSong(name, 1.0, [](const std::string& p) { TagWithMutagen(p, 4, 0, {"TALB=3:Before"}); });
    ASSERT_FALSE(HasFatalFailure());
    bool dirty = false;
    JukeBoxTree tree;
    BuildSampleJukeBoxTree(tree, Library, dirty);

    std::uint64_t before = FileReadAtOffsets::OpensOnThisThread();
    EXPECT_EQ(ReadTagsOfChangedSongs(Library), 0);
    EXPECT_EQ(OpensSince(before), 0u);

    TagWithMutagen(Music + "b.mp3", 4, 0, {"TALB=3:After", "TPE1=3:Someone"});
    before = FileReadAtOffsets::OpensOnThisThread();
    EXPECT_EQ(ReadTagsOfChangedSongs(Library), 1);
    EXPECT_EQ(OpensSince(before), 1u);
    EXPECT_EQ(Library.KeptTagsOf(2).Album, "After");
    EXPECT_EQ(Library.KeptTagsOf(1).Album, "Before");
    EXPECT_EQ(Library.KeptTagsOf(3).Album, "Before");
    EXPECT_EQ(CategoryFolders(tree).substr(0, 26), "Artist:Year:Genre:Decades:");

    // The songs of a folder being shown are asked alone.
    TagWithMutagen(Music + "c.mp3", 4, 0, {"TALB=3:Shown"});
    before = FileReadAtOffsets::OpensOnThisThread();
    EXPECT_EQ(ReadTagsOfChangedSongs(Library, {1, 2}), 0);
    EXPECT_EQ(ReadTagsOfChangedSongs(Library, {3}), 1);
    EXPECT_EQ(OpensSince(before), 1u);
    EXPECT_EQ(Library.KeptTagsOf(3).Album, "Shown");
}

// A library saved before the tags were kept: the songs its jukebox already holds are read
// once each, and then never again.
TEST_F(KeptTagsFixture, SongsNeverReadAreReadOnce) {
    for (const char* name : {"a.mp3", "b.mp3"})
        AddTaggedSong(name, 1.0, [](const std::string& p) { TagWithMutagen(p, 4, 0, {"TIT2=3:Song"}); });
    AddSong("gone.mp3");
    MarkMissing(3);
    ASSERT_FALSE(HasFatalFailure());
    std::uint64_t before = FileReadAtOffsets::OpensOnThisThread();
    EXPECT_EQ(ReadTagsOfSongsNeverRead(Library), 2);
    EXPECT_EQ(OpensSince(before), 2u);
    EXPECT_EQ(Library.KeptTagsOf(2).Title, "Song");
    EXPECT_FALSE(Library.HasKeptTags(3));
    before = FileReadAtOffsets::OpensOnThisThread();
    EXPECT_EQ(ReadTagsOfSongsNeverRead(Library), 0);
    EXPECT_EQ(ReadTagsOfChangedSongs(Library), 0);
    EXPECT_EQ(OpensSince(before), 0u);
}
