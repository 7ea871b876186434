#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "explorer/JukeBoxTree.h"
#include "jukebox/CategoryGrouping.h"
#include "jukebox/SampleJukeBox.h"
#include "jukebox/SongLibraryFixture.h"
#include "jukebox/UnfiledSongs.h"
#include "support/OutsideTaggers.h"

namespace {

// The keys of a folder's songs, in list order, as one text: "1 3 4".
std::string Keys(const Folder* folder) {
    // A text that no key list can equal, so a missing folder fails the comparison readably and is
    // not mistaken for an empty one, which gives "".
    if (folder == nullptr) return "(no folder)";
    std::string keys;
    for (const SongItem& song : folder->Songs()) keys += (keys.empty() ? "" : " ") + song.Key;
    return keys;
}

// The child texts of a folder, as one text: "1987|87".
std::string Children(const Folder* folder) {
    // Unlike Keys, this needs an existing folder: a null pointer would be dereferenced.
    std::string texts;
    for (int k = 0; k < folder->ChildCount(); ++k) texts += (k ? "|" : "") + folder->Child(k)->Text();
    return texts;
}

struct GroupingFixture : SongLibraryFixture {
    JukeBoxTree Tree;
    bool Dirty = false;

    // The category folders without the grouping having run, as a sample jukebox has them.
    void CategoryFolders(JukeBoxTree& tree) {
        // There is no "10's" among the decades, so a year such as 1910 can get a year folder here
        // but no decade.
        for (const char* name : {"All Songs", "Artist", "Year", "Genre", "New"}) tree.AddRoot(name);
        Folder& decades = tree.AddRoot("Decades");
        for (const char* name : {"20's", "30's", "40's", "50's", "60's", "70's", "80's", "90's", "00's"})
            tree.AddChild(decades, name);
    }
    // The caption "" lets the jukebox take part whatever its name. Dirty is the flag the run sets,
    // so a test can read it afterwards.
    void Group(long newSwitch = 10, const std::string& caption = "") {
        GroupNewSongs(Library, {JukeBoxWindowEntry{"Mine", Dirty, Tree}}, newSwitch, true, caption);
    }
    Folder* Find(const std::string& text) { return Tree.FindFolder(nullptr, text); }
    // A null parent means a search of the whole tree, so if the parent is missing this may return
    // a folder of that name from somewhere else.
    Folder* Under(const std::string& parent, const std::string& text) { return Tree.FindFolder(Find(parent), text); }
};

}  // namespace

// Songs of today, tagged by outside taggers: an ID3v2-only song is filed by its ID3v2 tag, a
// song with both tags by the ID3v2 fields it has (the others by ID3v1), an ID3v1-only song
// as ever, and a damaged ID3v2 tag costs the song nothing but its ID3v2 fields.
TEST_F(GroupingFixture, SongsAreFiledByTheirID3v2FieldsWhereTheyHaveThem) {
    using namespace OutsideTaggers;
    const auto song = [&](const std::string& name, const std::function<void(const std::string&)>& tag) {
        const std::string path = Music + name;
        MakeUntaggedSong(path);
        tag(path);
        AppendLibraryRow(Library, {Music, name, "1", std::to_string(Library.UBoundOfMp3Array() + 1), "2"});
    };
    song("v2only.mp3", [](const std::string& p) {
        TagWithMutagen(
            p, 4, 0, {"TPE1=3:Sigur Rós, a band with a very long name indeed", "TDRC=3:1999-05-01", "TCON=3:(17)Rock"});
    });
    song("both.mp3", [](const std::string& p) {
        TagWithMutagen(p, 3, 0, {"TPE1=1:Мумий Тролль"});
        TagWithEyeD3(p, {"-1", "-a", "Mumiy Troll", "-Y", "1987", "-G", "Pop"});
    });
    song("v1only.mp3", [](const std::string& p) {
        TagWithEyeD3(p, {"-1", "-a", "Abba", "-Y", "1976", "-G", "Disco"});
    });
    song("damaged.mp3", [](const std::string& p) {
        TagWithMutagen(p, 4, 0, {"TPE1=3:Nobody", "TDRC=3:2010", "TCON=3:Jazz"});
        std::string bytes = ReadBytes(p);
        bytes[6] = '\x80';
        WriteBytes(p, bytes);
    });
    ASSERT_FALSE(HasFatalFailure());
    CategoryFolders(Tree);
    Group();

    EXPECT_EQ(Children(Find("Artist")), "Abba|Sigur Rós, a band with a very long name indeed|Мумий Тролль");
    EXPECT_EQ(Children(Find("Year")), "1976|1987|1999");
    EXPECT_EQ(Keys(Under("Decades", "90's")), "1");
    EXPECT_EQ(Keys(Under("Decades", "80's")), "2");
    EXPECT_EQ(Children(Find("Genre")), "Disco|Pop|Rock");
    EXPECT_EQ(Keys(Find("All Songs")), "1 2 3 4");
    EXPECT_EQ(Keys(Find("New")), "1 2 3 4");
}

TEST_F(GroupingFixture, YearsFileIntoYearAndDecadeFoldersByTheirRules) {
    struct Case {
        std::string Year;
        const char* YearFolder;  // nullptr: no year folder gets the song
        const char* Decade;      // nullptr: no decade folder gets it
    };
    const std::vector<Case> cases = {
        {"1987", "1987", "80's"},
        {"2001", "2001", "00's"},
        {"1910", "1910", "1910's"},
        {"0000", nullptr, nullptr},
        {"0", nullptr, nullptr},
        {std::string("\0"
                     "999",
                     4),
         nullptr, nullptr},
        {"87", "87", nullptr},
        {"19?9", nullptr, nullptr},
        {"1962", "1962", "60's"},
        {"", nullptr, nullptr},
    };
    CategoryFolders(Tree);
    for (const Case& c : cases)
        AddSong("song" + std::to_string(Library.UBoundOfMp3Array() + 1) + ".mp3", SongTag{"", c.Year, 255});
    Group();

    EXPECT_EQ(Children(Find("Year")), "1910|1962|1987|2001|87");
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const std::string key = std::to_string(k + 1);
        const Case& c = cases[k];
        for (int y = 0; y < Find("Year")->ChildCount(); ++y) {
            const Folder* year = Find("Year")->Child(y);
            EXPECT_EQ(Keys(year) == key, c.YearFolder != nullptr && year->Text() == c.YearFolder) << "year " << k;
        }
        for (int d = 0; d < Find("Decades")->ChildCount(); ++d) {
            const Folder* decade = Find("Decades")->Child(d);
            const bool holds = (" " + Keys(decade) + " ").find(" " + key + " ") != std::string::npos;
            EXPECT_EQ(holds, c.Decade != nullptr && decade->Text() == c.Decade)
                << "year " << k << " in " << decade->Text();
        }
    }
    EXPECT_EQ(Keys(Find("All Songs")), "1 2 3 4 5 6 7 8 9 10");
    EXPECT_EQ(Find("Genre")->ChildCount(), 0);
    EXPECT_EQ(Find("Artist")->ChildCount(), 0);
}

TEST_F(GroupingFixture, PrefixRuleForArtistsAndYearsExactRuleForGenres) {
    CategoryFolders(Tree);
    Tree.AddChild(*Find("Year"), "199");
    Tree.AddChild(*Find("Artist"), "ABBA");
    Tree.AddChild(*Find("Artist"), "the beatles");
    Tree.AddChild(*Find("Genre"), "rock");
    AddSong("a.mp3", SongTag{"Abba", "1999", 17});               // 1
    AddSong("b.mp3", SongTag{"The Beatles & Friends", "", 17});  // 2
    AddSong("c.mp3", SongTag{"[Live] Band", "", 255});           // 3
    AddSong("d.mp3", SongTag{"Band]", "", 148});                 // 4
    AddSong("e.mp3", SongTag{"The Beatles", "", 254});           // 5
    AddSong("f.mp3", SongTag{"abba", "", 0});                    // 6
    Group();

    EXPECT_EQ(Children(Find("Year")), "199");
    EXPECT_EQ(Keys(Under("Year", "199")), "1");
    EXPECT_EQ(Keys(Under("Decades", "90's")), "1");
    EXPECT_EQ(Children(Find("Artist")), "ABBA|Band|Live  Band|the beatles");
    EXPECT_EQ(Keys(Under("Artist", "ABBA")), "1 6");
    EXPECT_EQ(Keys(Under("Artist", "the beatles")), "2 5");
    EXPECT_EQ(Keys(Under("Artist", "Live  Band")), "3");
    EXPECT_EQ(Keys(Under("Artist", "Band")), "4");
    // Genres of the table compare exactly; 255 ("None") and 192..254 (no name) file nowhere,
    // 148 is named as today's taggers name it.
    EXPECT_EQ(Children(Find("Genre")), "Abstract|Blues|rock|Rock");
    EXPECT_EQ(Keys(Under("Genre", "Abstract")), "4");
    EXPECT_EQ(Keys(Under("Genre", "rock")), "");
    EXPECT_EQ(Keys(Under("Genre", "Rock")), "1 2");
    EXPECT_EQ(Keys(Under("Genre", "Blues")), "6");
}

// Later songs of an artist go where the first one went; artist names are plain text, so a
// name with pattern characters takes its own folder like any other ("#" is no digit here),
// and a name that only begins with another artist's ("Queen II") is an artist of its own.
TEST_F(GroupingFixture, RepeatedArtistsFileAsTheFirstDidAndNamesArePlainText) {
    CategoryFolders(Tree);
    AddSong("a.mp3", SongTag{"Queen", "", 255});     // 1
    AddSong("b.mp3", SongTag{"AC#DC", "", 255});     // 2
    AddSong("c.mp3", SongTag{"queen", "", 255});     // 3
    AddSong("d.mp3", SongTag{"AC#DC", "", 255});     // 4
    AddSong("e.mp3", SongTag{"Queen II", "", 255});  // 5
    AddSong("f.mp3", SongTag{"Queen", "", 255});     // 6
    AddSong("g.mp3", SongTag{"AC1DC", "", 255});     // 7
    Group();
    EXPECT_EQ(Children(Find("Artist")), "AC#DC|AC1DC|Queen|Queen II");
    EXPECT_EQ(Keys(Under("Artist", "AC#DC")), "2 4");
    EXPECT_EQ(Keys(Under("Artist", "AC1DC")), "7");
    EXPECT_EQ(Keys(Under("Artist", "Queen")), "1 3 6");
    EXPECT_EQ(Keys(Under("Artist", "Queen II")), "5");
}

// A song without a readable tag is still filed, but has no artist, year or genre to file by.
// Record 3 is written field by field because AddSong is not used for a song without a file.
TEST_F(GroupingFixture, SongsWithoutATagGoOnlyIntoAllSongsAndNew) {
    CategoryFolders(Tree);
    AddSong("untagged.mp3");
    AddSong("tagged.mp3", SongTag{"Eagles", "1976", 17});
    Library.Mp3Info(FileName, 3, "gone.mp3");  // a present record whose file is not there
    Library.Mp3Info(Directory, 3, Music);
    Library.Mp3Info(Present, 3, "1");
    Library.Mp3Info(RecordNumber, 3, "3");
    Library.Mp3Info(Rank, 3, "6");
    Group(2);

    EXPECT_EQ(Keys(Find("All Songs")), "1 2 3");
    EXPECT_EQ(Keys(Find("New")), "1 2 3");
    EXPECT_EQ(Keys(Under("Artist", "Eagles")), "2");
    EXPECT_EQ(Keys(Under("Year", "1976")), "2");
    EXPECT_EQ(Keys(Under("Decades", "70's")), "2");
    EXPECT_EQ(Keys(Under("Genre", "Rock")), "2");
    // A new item shows its record number and its rank until the folder is displayed.
    const SongItem& gone = Find("All Songs")->Song(2);
    EXPECT_EQ(gone.Text, "3");
    EXPECT_EQ(gone.Image, 6);
    EXPECT_EQ(gone.SelectedImage, 6);
    EXPECT_TRUE(Dirty);
}

TEST_F(GroupingFixture, OnlyPresentSongsMissingFromAllSongsAreCandidates) {
    CategoryFolders(Tree);
    AddSong("a.mp3", SongTag{"Eagles", "1976", 17});
    AddSong("b.mp3", SongTag{"Eagles", "1976", 17}, "0");
    AddSong("c.mp3", SongTag{"Eagles", "1976", 17});
    // Being in "All Songs" is enough to count as filed. The keys "99" and "x" belong to no record
    // and must neither disturb the marking nor be removed.
    Tree.AddSong(*Find("All Songs"), "1", 2, 2, "1");  // already filed, though not under Artist
    Tree.AddSong(*Find("All Songs"), "99", 2, 2, "99");
    Tree.AddSong(*Find("All Songs"), "x", 2, 2, "x");

    const std::vector<bool> flags = MarkUnfiledSongs(*Find("All Songs"), Library);
    // The flags are indexed by record number, so slot 0 stands for no song. Record 1 is already
    // filed, record 2 is not present, and record 3 is left to file.
    EXPECT_EQ(flags, (std::vector<bool>{false, false, false, true}));

    Group(1);
    EXPECT_EQ(Keys(Find("All Songs")), "1 99 x 3");
    EXPECT_EQ(Keys(Find("New")), "");  // the New switch 1 leaves "New" alone
    EXPECT_EQ(Keys(Under("Artist", "Eagles")), "3");

    // Song 3 entered "All Songs" in the first run, so it is no longer a candidate and is not added
    // to "New" later, although that folder never received it.
    Group(4);  // a second run finds nothing new
    EXPECT_EQ(Keys(Find("All Songs")), "1 99 x 3");
    EXPECT_EQ(Keys(Find("New")), "");
}

// "All Songs" counts only as a root folder. Here it lies under "Mine", so there is nothing to tell
// filed songs from new ones, and the other category folders stay untouched too.
TEST_F(GroupingFixture, AJukeBoxWithoutARootAllSongsReceivesNothing) {
    Folder& mine = Tree.AddRoot("Mine");
    Tree.AddChild(mine, "All Songs");
    Tree.AddRoot("Artist");
    Tree.AddRoot("New");
    AddSong("a.mp3", SongTag{"Eagles", "1976", 17});
    Group();
    EXPECT_EQ(Keys(Tree.FindFolder(&mine, "All Songs")), "");
    EXPECT_EQ(Find("Artist")->ChildCount(), 0);
    EXPECT_EQ(Keys(Find("New")), "");
    EXPECT_TRUE(Dirty);  // taking part marks the window even when nothing is filed
}

TEST_F(GroupingFixture, CategoryFoldersNeedNotBeRootsButMissingOnesAreLeftOut) {
    // "All Songs" has to be a root, while "Artist" is found below "Mine". The references are used
    // after more folders were added, so a folder must keep its address while the tree grows.
    Folder& holder = Tree.AddRoot("All Songs");
    Folder& mine = Tree.AddRoot("Mine");
    Folder& artist = Tree.AddChild(mine, "Artist");
    Folder& seventies = Tree.AddChild(Tree.AddRoot("Decades"), "70's");  // no "Year": no decade filing
    AddSong("a.mp3", SongTag{"Eagles", "1976", 17});
    Group();
    EXPECT_EQ(Keys(&holder), "1");
    EXPECT_EQ(Children(&artist), "Eagles");
    EXPECT_EQ(Keys(&seventies), "");
}

TEST_F(GroupingFixture, TheCaptionChoosesTheJukeBoxesEachWithItsOwnCandidates) {
    JukeBoxTree second;
    bool secondDirty = false;
    CategoryFolders(Tree);
    CategoryFolders(second);
    AddSong("a.mp3", SongTag{"Eagles", "1976", 17});
    AddSong("b.mp3");
    second.AddSong(*second.FindFolder(nullptr, "All Songs"), "1", 2, 2, "1");

    // Only the window whose caption matches takes part; the other keeps its songs and its clean
    // flag.
    GroupNewSongs(Library, {JukeBoxWindowEntry{"SECOND", secondDirty, second}, JukeBoxWindowEntry{"Mine", Dirty, Tree}},
                  10, true, "Mine");
    EXPECT_TRUE(Dirty);
    EXPECT_FALSE(secondDirty);
    EXPECT_EQ(Keys(second.FindFolder(nullptr, "All Songs")), "1");
    EXPECT_EQ(Keys(Find("All Songs")), "1 2");

    Library.Mp3Info(FileName, 3, "c.mp3");
    Library.Mp3Info(Present, 3, "1");
    Library.Mp3Info(RecordNumber, 3, "3");
    // With an empty caption both take part. The second tree lacks records 2 and 3, the first only
    // 3. "New" is added to, not emptied, so the first tree shows "1 2 3" there.
    GroupNewSongs(Library, {JukeBoxWindowEntry{"SECOND", secondDirty, second}, JukeBoxWindowEntry{"Mine", Dirty, Tree}},
                  3, true, "");
    EXPECT_TRUE(secondDirty);
    EXPECT_EQ(Keys(second.FindFolder(nullptr, "All Songs")), "1 2 3");
    EXPECT_EQ(Keys(second.FindFolder(nullptr, "New")), "2 3");
    EXPECT_EQ(Keys(Find("All Songs")), "1 2 3");
    EXPECT_EQ(Keys(Find("New")), "1 2 3");
}

TEST_F(GroupingFixture, TheSelectedFolderIsRefreshedAndTheLibrarySortedWhenAsked) {
    CategoryFolders(Tree);
    AddSong("a.mp3");
    AddSong("b.mp3");
    AddSong("c.mp3");
    // Rows out of record order: row 1 holds record 3.
    Library.Mp3Info(RecordNumber, 1, "3");
    Library.Mp3Info(FileName, 1, "c.mp3");
    Library.Mp3Info(RecordNumber, 3, "1");
    Library.Mp3Info(FileName, 3, "a.mp3");
    // The folder has to be selected before the run: its items then show position and file name at
    // once, where items of other folders keep the bare record number.
    Tree.SelectFolder(Find("All Songs"));
    GroupNewSongs(Library, {JukeBoxWindowEntry{"Mine", Dirty, Tree}}, 1, false, "");
    // The false passed above, where Group passes true, has the rows put back into record order.
    EXPECT_EQ(Library.Mp3Info(RecordNumber, 1), "1");
    ASSERT_EQ(Find("All Songs")->SongCount(), 3);
    EXPECT_EQ(Find("All Songs")->Song(0).Text, "1.  a.mp3");
    EXPECT_EQ(Find("All Songs")->Song(2).Text, "3.  c.mp3");
}

// The filing reads the tag blocks of several songs before it files them: across many such
// rounds every song is filed once, in record order, by its own tags, whether the songs
// around it are absent or untagged or a gone file.
TEST_F(GroupingFixture, ManySongsAreFiledInRecordOrderEachByItsOwnTags) {
    CategoryFolders(Tree);
    const std::vector<std::string> artists{"Abba", "Cure", "Doors", "Eagles", "Muse", "Queen", "Toto"};
    std::map<std::string, std::string> expected;  // folder path to its keys
    const auto add = [&](const std::string& folder, long record) {
        std::string& keys = expected[folder];
        keys += (keys.empty() ? "" : " ") + std::to_string(record);
    };
    for (long record = 1; record <= 300; ++record) {
        const std::string name = "song" + std::to_string(record) + ".mp3";
        const std::string artist = artists[static_cast<std::size_t>(record) % artists.size()];
        const std::string year = std::to_string(1950 + record % 50);
        const bool present = record % 3 != 0, tagged = record % 5 != 0;
        AddSong(name, tagged ? std::optional<SongTag>(SongTag{artist, year, 17}) : std::nullopt, present ? "1" : "0");
        if (record % 11 == 0) std::filesystem::remove(Music + name);
        if (!present) continue;
        add("All Songs", record);
        if (!tagged || record % 11 == 0) continue;
        add("Artist/" + artist, record);
        add("Year/" + year, record);
        add("Genre/Rock", record);
    }
    Group(1);

    std::map<std::string, std::string> filed{{"All Songs", Keys(Find("All Songs"))}};
    for (const char* parent : {"Artist", "Year", "Genre"}) {
        for (int k = 0; k < Find(parent)->ChildCount(); ++k) {
            const Folder* child = Find(parent)->Child(k);
            filed[std::string(parent) + "/" + child->Text()] = Keys(child);
        }
    }
    EXPECT_EQ(filed, expected);
    EXPECT_EQ(Children(Find("Artist")), "Abba|Cure|Doors|Eagles|Muse|Queen|Toto");
}

TEST(CleanTagTextRule, BracketsBecomeBlanksTheEndsAreTrimmedAndNulPaddingIsCut) {
    // Both brackets turn into blanks, giving " Live  Band"; trimming removes the one in front and
    // leaves the two in the middle.
    EXPECT_EQ(CleanTagText("[Live] Band"), "Live  Band");
    EXPECT_EQ(CleanTagText("Band]"), "Band");
    EXPECT_EQ(CleanTagText("[]"), "");
    // NUL padding ends the text, so a NUL-padded and a blank-padded tag name the same folder.
    EXPECT_EQ(CleanTagText(std::string("Eagles\0\0\0 x", 11)), "Eagles");
    // The length of 5 carries the NUL into the string. As it comes first, nothing is left of the
    // text.
    EXPECT_EQ(CleanTagText(std::string("\0Band", 5)), "");
}

namespace {

// A song of one second made by `tag`, an outside tagger, as the next library record.
struct OutsideGroupingFixture : GroupingFixture {
    long TaggedSong(const std::string& name, const std::function<void(const std::string&)>& tag) {
        const std::string path = Music + name;
        OutsideTaggers::MakeUntaggedSong(path);
        tag(path);
        return AppendLibraryRow(Library, {Music, name, "1", std::to_string(Library.UBoundOfMp3Array() + 1), "2"});
    }
    // A further record of the same file, as another song of the library.
    long SameSongAgain(const std::string& name, const std::string& copy) {
        std::filesystem::copy_file(Music + name, Music + copy);
        return AppendLibraryRow(Library, {Music, copy, "1", std::to_string(Library.UBoundOfMp3Array() + 1), "2"});
    }
};

// Which folder under `parent` holds each record, as "record=folder" in record order.
std::string FolderOfEachSong(const Folder* parent) {
    std::map<long, std::string> folderOf;
    for (int k = 0; k < parent->ChildCount(); ++k) {
        for (const SongItem& song : parent->Child(k)->Songs())
            folderOf[std::stol(song.Key)] += parent->Child(k)->Text();
    }
    std::string text;
    for (const auto& [record, folder] : folderOf)
        text += (text.empty() ? "" : " ") + std::to_string(record) + "=" + folder;
    return text;
}

}  // namespace

// The design's decade folders hold what their names say; every other year goes into a decade
// folder of its four digits, made where it sorts among the others.
TEST_F(OutsideGroupingFixture, EveryYearOfFourDigitsFilesIntoItsOwnDecade) {
    using namespace OutsideTaggers;
    TaggedSong("1905.mp3", [](const std::string& p) { TagWithMutagen(p, 4, 0, {"TDRC=3:1905"}); });
    TaggedSong("1912.mp3", [](const std::string& p) { TagWithEyeD3(p, {"-1", "-Y", "1912"}); });
    TaggedSong("1957.mp3", [](const std::string& p) { TagWithMutagen(p, 3, 0, {"TYER=0:1957"}); });
    TaggedSong("2005.mp3", [](const std::string& p) { TagWithMutagen(p, 4, 0, {"TDRC=3:2005-03-01"}); });
    TaggedSong("2015.mp3", [](const std::string& p) { TagWithMutagen(p, 3, 0, {"TYER=0:2015"}); });
    TaggedSong("2021.mp3", [](const std::string& p) { TagWithMutagen(p, 4, 0, {"TDRC=3:2021"}); });
    ASSERT_FALSE(HasFatalFailure());
    CategoryFolders(Tree);
    Group();

    EXPECT_EQ(Children(Find("Decades")), "1900's|1910's|20's|2010's|2020's|30's|40's|50's|60's|70's|80's|90's|00's");
    EXPECT_EQ(FolderOfEachSong(Find("Decades")), "1=1900's 2=1910's 3=50's 4=00's 5=2010's 6=2020's");
    EXPECT_EQ(Children(Find("Year")), "1905|1912|1957|2005|2015|2021");

    // A second filing finds the decade folders it made, and years without four digits (or
    // without a "Year" folder to go with) file no decade.
    TaggedSong("2019.mp3", [](const std::string& p) { TagWithMutagen(p, 4, 0, {"TDRC=3:2019"}); });
    AddSong("987.mp3", SongTag{"", "987", 255});
    Group();
    EXPECT_EQ(Keys(Under("Decades", "2010's")), "5 7");
    EXPECT_EQ(Find("Decades")->ChildCount(), 13);
    EXPECT_EQ(Keys(Under("Year", "987")), "8");
}

// An artist joins the folder of another only when its name is that artist's followed by a
// join ("&", "feat.", a comma, ...): artists that merely share a beginning keep folders of
// their own, whichever of them was filed first.
TEST_F(OutsideGroupingFixture, ArtistsThatShareABeginningKeepTheirOwnFoldersInEitherOrder) {
    using namespace OutsideTaggers;
    const std::vector<std::string> artists = {"Queen",       "Queens of the Stone Age", "Air", "Air Supply",
                                              "The Beatles", "The Beatles & Friends"};
    for (std::size_t k = 0; k < artists.size(); ++k) {
        const std::string& artist = artists[k];
        TaggedSong("a" + std::to_string(k) + ".mp3", [&](const std::string& p) {
            if (k % 2 == 0)
                TagWithMutagen(p, 4, 0, {"TPE1=3:" + artist});
            else
                TagWithEyeD3(p, {"-1", "-a", artist});
        });
    }
    ASSERT_FALSE(HasFatalFailure());
    // Records 1..6 are the shorter names first; 7..12 the same songs, longer names first;
    // 13 and 14 one more song of "The Beatles & Friends" for each order.
    for (std::size_t k = artists.size(); k-- > 0;)
        SameSongAgain("a" + std::to_string(k) + ".mp3", "b" + std::to_string(k) + ".mp3");
    SameSongAgain("a5.mp3", "c1.mp3");
    SameSongAgain("a5.mp3", "c2.mp3");

    JukeBoxTree longerFirst;
    bool longerFirstDirty = false;
    CategoryFolders(Tree);
    CategoryFolders(longerFirst);
    // Each jukebox holds the other order's songs already, so only its own are filed.
    for (const char* held : {"7", "8", "9", "10", "11", "12", "14"}) Tree.AddSong(*Find("All Songs"), held, 2, 2, held);
    for (const char* held : {"1", "2", "3", "4", "5", "6", "13"})
        longerFirst.AddSong(*longerFirst.FindFolder(nullptr, "All Songs"), held, 2, 2, held);
    GroupNewSongs(Library,
                  {JukeBoxWindowEntry{"Mine", Dirty, Tree}, JukeBoxWindowEntry{"Other", longerFirstDirty, longerFirst}},
                  10, true, "");

    EXPECT_EQ(Children(Find("Artist")), "Air|Air Supply|Queen|Queens of the Stone Age|The Beatles");
    EXPECT_EQ(FolderOfEachSong(Find("Artist")),
              "1=Queen 2=Queens of the Stone Age 3=Air 4=Air Supply 5=The Beatles 6=The Beatles 13=The Beatles");
    const Folder* otherArtist = longerFirst.FindFolder(nullptr, "Artist");
    EXPECT_EQ(Children(otherArtist), "Air|Air Supply|Queen|Queens of the Stone Age|The Beatles|The Beatles & Friends");
    // Once it has a folder of its own, "The Beatles & Friends" keeps going there.
    EXPECT_EQ(FolderOfEachSong(otherArtist),
              "7=The Beatles & Friends 8=The Beatles 9=Air Supply 10=Air "
              "11=Queens of the Stone Age 12=Queen 14=The Beatles & Friends");
}

// What follows an artist's name that makes another artist's song one of its own.
TEST_F(GroupingFixture, TheJoinsThatFileAnArtistUnderAnother) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Queen", "Queen"},
        {"QUEEN", "Queen"},
        {"Queen & David Bowie", "Queen"},
        {"Queen and David Bowie", "Queen"},
        {"Queen + Paul Rodgers", "Queen"},
        {"Queen x Bowie", "Queen"},
        {"Queen with Bowie", "Queen"},
        {"Queen feat Bowie", "Queen"},
        {"Queen Feat. Bowie", "Queen"},
        {"Queen ft Bowie", "Queen"},
        {"Queen ft. Bowie", "Queen"},
        {"Queen featuring Bowie", "Queen"},
        {"Queen vs Bowie", "Queen"},
        {"Queen vs. Bowie", "Queen"},
        {"Queen, Bowie", "Queen"},
        {"Queen/Bowie", "Queen"},
        {"Queen / Bowie", "Queen"},
        {"Queen; Bowie", "Queen"},
        {"Queen (Live)", "Queen"},
        {"Queen &", "Queen"},
        {"Queensrÿche", "Queensrÿche"},
        {"Queen Latifah", "Queen Latifah"},
        {"Queen Andrews", "Queen Andrews"},
        {"Queen xx", "Queen xx"},
        {"Queen&Bowie", "Queen&Bowie"},
        {"Queen-Bowie", "Queen-Bowie"},
    };
    CategoryFolders(Tree);
    for (const auto& [artist, folder] : cases)
        AddSong("song" + std::to_string(Library.UBoundOfMp3Array() + 1) + ".mp3", SongTag{artist, "", 255});
    Group();
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Folder* folder = Under("Artist", cases[k].second);
        ASSERT_NE(folder, nullptr) << cases[k].first;
        const std::string keys = " " + Keys(folder) + " ";
        EXPECT_NE(keys.find(" " + std::to_string(k + 1) + " "), std::string::npos)
            << cases[k].first << " is not in " << cases[k].second;
    }
    EXPECT_EQ(Children(Find("Artist")),
              "Queen|Queen Andrews|Queen Latifah|Queen xx|Queen&Bowie|Queen-Bowie|Queensrÿche");
}

// Each way taggers spell a genre files under one folder: the table's name for its genres,
// the first spelling filed for a genre of its own.
TEST_F(OutsideGroupingFixture, EverySpellingOfAGenreFilesUnderOneFolder) {
    using namespace OutsideTaggers;
    struct Case {
        std::vector<std::string> Frames;  // mutagen's ID3v2.4 frames; empty: eyeD3's ID3v1 genre
        std::string Id3v1Genre;
        std::string Folder;
    };
    const auto v24 = [](const std::string& text) { return std::vector<std::string>{"TCON=3:" + text}; };
    const auto v23 = [](const std::string& text) { return std::vector<std::string>{"TCON=0:" + text}; };
    const std::vector<Case> cases = {
        {v24("Hip-Hop"), "", "Hip Hop"},
        {v23("(7)"), "", "Hip Hop"},
        {{}, "7", "Hip Hop"},
        {v24("hip hop"), "", "Hip Hop"},
        {v24("R&B"), "", "Rhythm and Blues"},
        {{}, "14", "Rhythm and Blues"},
        {v24("Psychedelic"), "", "Psychadelic"},
        {v24("Thrash Metal"), "", "Trash Metal"},
        {v24("Rock & Roll"), "", "Rock n Roll"},
        {v24("Drum & Bass"), "", "Drum n Bass"},
        {v24("Death Metal"), "", "DeathMetal"},
        {v24("Lo-Fi"), "", "Lo Fi"},
        {v24("Synthpop"), "", "Synth Pop"},
        {v24("Worldbeat"), "", "Worldbeat"},
        {{}, "133", "Worldbeat"},
        {{}, "150", "Baroque"},
        {v24("dubstep"), "", "Dubstep"},
        {{}, "189", "Dubstep"},
        {v24("synthwave"), "", "synthwave"},
        {v24("Synthwave"), "", "synthwave"},
        {v23("(RX)"), "", "Remix"},
        {v23("(CR)"), "", "Cover"},
        {v23("((Weird))"), "", "(Weird))"},
        {v23("(17)Rock"), "", "Rock"},
    };
    for (std::size_t k = 0; k < cases.size(); ++k) {
        TaggedSong("g" + std::to_string(k) + ".mp3", [&](const std::string& p) {
            if (cases[k].Frames.empty())
                TagWithEyeD3(p, {"-1", "-G", cases[k].Id3v1Genre});
            else
                TagWithMutagen(p, cases[k].Frames.front().starts_with("TCON=0") ? 3 : 4, 0, cases[k].Frames);
        });
    }
    ASSERT_FALSE(HasFatalFailure());
    CategoryFolders(Tree);
    Group();

    std::string expected;
    for (std::size_t k = 0; k < cases.size(); ++k)
        expected += (k ? " " : "") + std::to_string(k + 1) + "=" + cases[k].Folder;
    EXPECT_EQ(FolderOfEachSong(Find("Genre")), expected);
    EXPECT_EQ(Children(Find("Genre")),
              "(Weird))|Baroque|Cover|DeathMetal|Drum n Bass|Dubstep|Hip Hop|Lo Fi|Psychadelic|Remix|Rhythm and "
              "Blues|Rock|Rock n Roll|Synth Pop|synthwave|Trash Metal|Worldbeat");
}

// A folder the filing makes goes where the folder sort would put it among its siblings; the
// folders there stay in their order, sorted or not.
TEST_F(GroupingFixture, NewCategoryFoldersGoWhereTheySort) {
    CategoryFolders(Tree);
    for (const char* name : {"Zappa", "abba", "Yes"}) Tree.AddChild(*Find("Artist"), name);  // not in order
    for (const char* name : {"Blues", "Jazz", "Rock"}) Tree.AddChild(*Find("Genre"), name);  // in order
    AddSong("a.mp3", SongTag{"Madonna", "", 5});                                             // Funk
    AddSong("b.mp3", SongTag{"Bee Gees", "", 4});                                            // Disco
    AddSong("c.mp3", SongTag{"ZZ Top", "", 17});
    AddSong("d.mp3", SongTag{"Björk", "", 20});  // Alternative
    AddSong("e.mp3", SongTag{"ABBA", "", 11});   // Oldies
    Group();
    // Before the first sibling that sorts after the name, at the end when none does.
    EXPECT_EQ(Children(Find("Artist")), "Bee Gees|Björk|Madonna|Zappa|abba|Yes|ZZ Top");
    EXPECT_EQ(Keys(Under("Artist", "abba")), "5");
    EXPECT_EQ(Children(Find("Genre")), "Alternative|Blues|Disco|Funk|Jazz|Oldies|Rock");
}
