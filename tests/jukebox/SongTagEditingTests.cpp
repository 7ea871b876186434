#include <gtest/gtest.h>
#include <sys/stat.h>

#include "explorer/JukeBoxTree.h"
#include "jukebox/JukeBoxWindowEntry.h"
#include "jukebox/SampleJukeBox.h"
#include "jukebox/SongTagEditing.h"
#include "library/clsMain.h"
#include "startup/App.h"
#include "support/EditedTags.h"
#include "support/LibraryRows.h"
#include "support/OutsideTaggers.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

// A library of songs in a temporary folder, each tagged by mutagen.
struct TaggedLibrary : testing::Test {
    TempFolder Folder;
    TempFolder AppFolder;
    App Application{AppFolder.Path()};
    clsMain& Library = Application.Library;

    long AddSong(const std::string& name, const std::string& artist, const std::string& album, int version = 4) {
        const std::string path = Folder.Path() + name;
        OutsideTaggers::MakeUntaggedSong(path);
        OutsideTaggers::TagWithMutagen(path, version, 2, {"TPE1=3:" + artist, "TALB=3:" + album, "TIT2=3:" + name});
        const long row = Library.UBoundOfMp3Array() + 1;
        return AppendLibraryRow(Library, {Folder.Path(), name, "1", std::to_string(row), "2"});
    }
};

}  // namespace

// A batch of five songs takes the new album in both tags; each keeps its own artist and
// title, and its audio. A read-only song and a missing one are named in one message with
// their reasons, and are not touched.
TEST_F(TaggedLibrary, ABatchTakesTheChangedFieldAndTheSongsLeftOutAreNamed) {
    std::vector<long> rows;
    for (int k = 1; k <= 5; ++k)
        rows.push_back(
            AddSong("song" + std::to_string(k) + ".mp3", "Artist " + std::to_string(k), "Old", k % 2 ? 3 : 4));
    const long readOnly = AddSong("locked.mp3", "Locked", "Old");
    ASSERT_EQ(::chmod((Folder.Path() + "locked.mp3").c_str(), 0444), 0);
    const long missing = AppendLibraryRow(Library, {"0", "0", "0", "8", "2"});
    rows.insert(rows.begin() + 2, readOnly);
    rows.push_back(missing);
    std::vector<std::string> audio;
    for (const long row : rows)
        if (row != missing)
            audio.push_back(EditedTags::AudioOf(ReadBytes(Folder.Path() + Library.Mp3Info(FileName, row))));
    const std::string lockedBefore = ReadBytes(Folder.Path() + "locked.mp3");

    SongTagChanges changes;
    changes.Album = "The Same Record";
    const TagEditOutcome outcome = ApplyTagEdit(Library, rows, changes);
    EXPECT_EQ(outcome.Changed.size(), 5u);
    EXPECT_EQ(outcome.Message(Library),
              "2 of 7 songs could not be changed: locked.mp3 (the file is read-only); song 8 (the song is missing)");
    EXPECT_EQ(ReadBytes(Folder.Path() + "locked.mp3"), lockedBefore);

    std::vector<std::string> paths;
    for (int k = 1; k <= 5; ++k) paths.push_back(Folder.Path() + "song" + std::to_string(k) + ".mp3");
    const auto read = EditedTags::ReadOutside(paths, Folder.Path() + "read.txt");
    ASSERT_EQ(read.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        auto tags = read[static_cast<std::size_t>(k)];
        EXPECT_EQ(tags["version"], k % 2 ? "4" : "3");
        EXPECT_EQ(tags["TALB"], "The Same Record");
        EXPECT_EQ(tags["TPE1"], "Artist " + std::to_string(k + 1));
        EXPECT_EQ(tags["v1"],
                  "song" + std::to_string(k + 1) + ".mp3|Artist " + std::to_string(k + 1) + "|The Same Record|||255");
        EXPECT_EQ(EditedTags::AudioOf(ReadBytes(paths[static_cast<std::size_t>(k)])),
                  audio[static_cast<std::size_t>(k < 2 ? k : k + 1)]);
        const long row = rows[static_cast<std::size_t>(k < 2 ? k : k + 1)];
        EXPECT_EQ(Library.KeptTagsOf(row).Album, "The Same Record");
        EXPECT_EQ(Library.KeptTagsOf(row).Artist, "Artist " + std::to_string(k + 1));
        EXPECT_TRUE(Library.KeptTagsFileState(row) == SongFileStateOf(paths[static_cast<std::size_t>(k)]));
    }
    EXPECT_EQ(outcome.Changed[0].After.Album, "The Same Record");
    EXPECT_EQ(outcome.Changed[0].Before.Artist, "Artist 1");
}

// Several songs show the values they share; a field where they differ is empty and marked.
TEST_F(TaggedLibrary, SeveralSongsShowWhatTheyShare) {
    const long a = AddSong("a.mp3", "Same Band", "First");
    const long b = AddSong("b.mp3", "Same Band", "Second");
    const SharedSongTags shared = SharedTagsOfSongs(Library, {a, b});
    EXPECT_EQ(shared.Values.Artist, "Same Band");
    EXPECT_FALSE(shared.Differs[static_cast<int>(TagEditField::Artist)]);
    EXPECT_EQ(shared.Values.Album, "");
    EXPECT_TRUE(shared.Differs[static_cast<int>(TagEditField::Album)]);
    EXPECT_TRUE(shared.Differs[static_cast<int>(TagEditField::Title)]);
    EXPECT_EQ(shared.Rows, (std::vector<long>{a, b}));
}

// A song another tagger changed after the library kept its tags is read again before its
// values are shown, and the library keeps the new ones.
TEST_F(TaggedLibrary, ASongChangedByAnotherTaggerIsReadAgain) {
    const long row = AddSong("a.mp3", "Band", "Record");
    const std::string path = Folder.Path() + "a.mp3";
    KeptSongTags kept;
    kept.Artist = "Band";
    kept.Album = "Record";
    kept.Seconds = 1;
    Library.KeepTags(row, kept, SongFileStateOf(path));
    OutsideTaggers::TagWithEyeD3(path, {"-a", "Another Band"});
    const SharedSongTags shared = SharedTagsOfSongs(Library, {row});
    EXPECT_EQ(shared.Values.Artist, "Another Band");
    EXPECT_EQ(Library.KeptTagsOf(row).Artist, "Another Band");
    EXPECT_EQ(Library.KeptTagsOf(row).Seconds, 1);
    EXPECT_TRUE(Library.KeptTagsFileState(row) == SongFileStateOf(path));
}

namespace {

std::vector<std::string> ChildTexts(const Folder* folder) {
    std::vector<std::string> texts;
    for (int c = 0; folder != nullptr && c < folder->ChildCount(); ++c) texts.push_back(folder->Child(c)->Text());
    return texts;
}

std::vector<std::string> SongKeys(const Folder* folder) {
    std::vector<std::string> keys;
    for (int s = 0; folder != nullptr && s < folder->SongCount(); ++s) keys.push_back(folder->Song(s).Key);
    return keys;
}

}  // namespace

// After an edit of a song's artist and year, every open jukebox files it where the new
// values belong: out of the old artist's folder, which goes once empty, into a new one; out
// of the old year and its decade into the new ones. "All Songs", "New" and a hand-made
// folder keep it where it was, and a jukebox that never held the song is not marked changed.
TEST_F(TaggedLibrary, TheCategoryFoldersFollowAnArtistAndYearChange) {
    const long a = AddSong("a.mp3", "Old Band", "Record");
    const long b = AddSong("b.mp3", "Other Band", "Record");
    OutsideTaggers::TagWithEyeD3(Folder.Path() + "a.mp3", {"-Y", "1987", "-G", "Rock"});
    OutsideTaggers::TagWithEyeD3(Folder.Path() + "b.mp3", {"-Y", "1987"});
    JukeBoxTree jukebox, other;
    bool dirty = false, otherDirty = false;
    BuildSampleJukeBoxTree(jukebox, Library, dirty);
    ::Folder& party = jukebox.AddRoot("Party");
    jukebox.AppendSongs(party, {jukebox.FindFolder(nullptr, "All Songs")->Song(0)});
    other.AddRoot("All Songs");
    dirty = false;
    ::Folder* artist = jukebox.FindFolder(nullptr, "Artist");
    ASSERT_EQ(ChildTexts(artist), (std::vector<std::string>{"Old Band", "Other Band"}));
    ASSERT_EQ(ChildTexts(jukebox.FindFolder(nullptr, "Year")), (std::vector<std::string>{"1987"}));

    SongTagChanges changes;
    changes.Artist = "New Band";
    changes.Year = "2001";
    const TagEditOutcome outcome = ApplyTagEdit(Library, {a}, changes);
    ASSERT_EQ(outcome.Changed.size(), 1u);
    FollowTagEditInJukeBoxes(Library, {JukeBoxWindowEntry{"Mine", dirty, jukebox}, {"Other", otherDirty, other}},
                             outcome);
    EXPECT_TRUE(dirty);
    EXPECT_FALSE(otherDirty);
    EXPECT_EQ(ChildTexts(artist), (std::vector<std::string>{"New Band", "Other Band"}));
    EXPECT_EQ(SongKeys(jukebox.FindFolder(artist, "New Band")), (std::vector<std::string>{"1"}));
    ::Folder* year = jukebox.FindFolder(nullptr, "Year");
    EXPECT_EQ(ChildTexts(year), (std::vector<std::string>{"1987", "2001"}));
    EXPECT_EQ(SongKeys(jukebox.FindFolder(year, "1987")), (std::vector<std::string>{"2"}));
    EXPECT_EQ(SongKeys(jukebox.FindFolder(year, "2001")), (std::vector<std::string>{"1"}));
    ::Folder* decades = jukebox.FindFolder(nullptr, "Decades");
    EXPECT_EQ(SongKeys(jukebox.FindFolder(decades, "80's")), (std::vector<std::string>{"2"}));
    EXPECT_EQ(SongKeys(jukebox.FindFolder(decades, "00's")), (std::vector<std::string>{"1"}));
    // The genre did not change: the song stays in its genre folder.
    EXPECT_EQ(SongKeys(jukebox.FindFolder(jukebox.FindFolder(nullptr, "Genre"), "Rock")),
              (std::vector<std::string>{"1"}));
    EXPECT_EQ(SongKeys(jukebox.FindFolder(nullptr, "All Songs")), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(SongKeys(&party), (std::vector<std::string>{"1"}));
    (void)b;
}
