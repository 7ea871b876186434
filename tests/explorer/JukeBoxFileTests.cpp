#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "explorer/FindNewSongRange.h"
#include "explorer/JukeBoxFile.h"
#include "explorer/JukeBoxTree.h"
#include "explorer/RecordingObserver.h"
#include "explorer/TreeText.h"
#include "platform/Crc32.h"
#include "startup/App.h"
#include "support/BadJukeBoxFiles.h"
#include "support/NonRegularFiles.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

// A jukebox with what real ones hold: category folders, nested user folders, ranks, songs
// displayed and not, a pasted duplicate folder, the same record twice in one list, texts
// with NUL and non-ASCII characters, an empty text, unusual image values.
void FillVariedJukeBox(JukeBoxTree& tree) {
    Folder& all = tree.AddRoot("All Songs");
    for (int k = 1; k <= 5; ++k) tree.AddSong(all, std::to_string(k), 2 + k, 2 + k, std::to_string(k));
    Folder& artist = tree.AddRoot("Artist");
    Folder& abba = tree.AddChild(artist, "ABBA");
    tree.AddSong(abba, "1.  Waterloo.mp3", 7, 7, "2");
    tree.AddSong(abba, "2.  Waterloo.mp3", 7, 7, "2");
    // The length is given because a constructor taking only the pointer would stop at the NUL; the
    // eight bytes include the two of the UTF-8 letter, the NUL and the x after it.
    tree.AddChild(artist, std::string("Bj\xC3\xB6rk\0x", 8));
    Folder& mood = tree.AddRoot("By Mood");
    Folder& happy = tree.AddChild(mood, "Happy");
    Folder& deeper = tree.AddChild(tree.AddChild(happy, "Summer"), "");
    tree.AddSong(deeper, "", -1, 99, "");
    // Copying takes the selected folder and pasting puts the copy inside the one selected by then,
    // so "Happy" ends up with "Summer" and a second "ABBA".
    tree.SelectFolder(&abba);
    tree.CopyFolder();
    tree.SelectFolder(&happy);
    tree.PasteFolder();
    tree.AddRoot("Empty at the end");
    tree.SelectFolder(nullptr);
}

struct FileFixture : testing::Test {
    // This member hides the type Folder inside the fixture's tests, which is why they write
    // ::Folder. It must stay declared before Path, whose initializer uses it.
    TempFolder Folder;
    std::string Path = Folder.Path() + "mix.juk";
};

}  // namespace

TEST_F(FileFixture, SaveAndLoadGiveBackEveryItem) {
    JukeBoxTree saved;
    FillVariedJukeBox(saved);
    ASSERT_TRUE(saved.Save(Path));

    JukeBoxTree loaded;
    loaded.AddRoot("Something before");
    RecordingObserver seen;
    loaded.AddObserver(seen);
    ASSERT_TRUE(loaded.LoadFromFile(Path));
    EXPECT_EQ(TreeText(loaded), TreeText(saved));
    // The roots are "All Songs", "Artist", "By Mood" and "Empty at the end". A fifth would mean
    // that the load had added to "Something before" instead of replacing it.
    EXPECT_EQ(loaded.RootCount(), 4);
    EXPECT_EQ(loaded.NextSibling(*loaded.Root(2))->Text(), "Empty at the end");
    EXPECT_EQ(loaded.FindFolder(nullptr, "Happy")->ChildCount(), 2);
    // A load tells the views to start over and is not a change of the jukebox.
    EXPECT_EQ(seen.Calls, (std::vector<std::string>{"tree reset?", "tree reset"}));
    EXPECT_EQ(seen.ContentChanges, 0);

    // And again from the loaded tree: the bytes are the same.
    const std::string first = ReadBytes(Path);
    ASSERT_TRUE(loaded.Save(Path));
    EXPECT_EQ(ReadBytes(Path), first);
}

// A file without folders is valid and differs from a refused one: the load succeeds and clears the
// tree, where a refusal would leave "old" in place.
TEST_F(FileFixture, AnEmptyJukeBoxRoundTrips) {
    JukeBoxTree empty;
    ASSERT_TRUE(empty.Save(Path));
    JukeBoxTree loaded;
    loaded.AddRoot("old");
    ASSERT_TRUE(loaded.LoadFromFile(Path));
    EXPECT_EQ(loaded.RootCount(), 0);
}

TEST_F(FileFixture, DamagedFilesAreRefusedAndTheJukeBoxStaysAsItWas) {
    JukeBoxTree saved;
    FillVariedJukeBox(saved);
    ASSERT_TRUE(saved.Save(Path));
    const std::string good = ReadBytes(Path);

    JukeBoxTree open;
    ::Folder& kept = open.AddRoot("Kept");
    open.AddSong(kept, "1", 2, 2, "1");
    open.SelectFolder(&kept);
    const std::string before = TreeText(open);
    // Overwrites the file with the given bytes and expects a refusal. Comparing the selected
    // folder by address also catches a load that rebuilds an equal tree, since that would leave
    // views holding folders that are gone.
    const auto refused = [&](const std::string& bytes, const std::string& what) {
        WriteBytes(Path, bytes);
        EXPECT_FALSE(open.LoadFromFile(Path)) << what;
        EXPECT_EQ(TreeText(open), before) << what;
        EXPECT_EQ(open.selectednode(), &kept) << what;
    };

    // Tries every proper prefix, from the empty file up to the one that lacks only its last byte.
    for (std::size_t length = 0; length < good.size(); ++length)
        refused(good.substr(0, length), "cut at " + std::to_string(length));
    // Flips the lowest and the highest bit of each byte in turn, so a change anywhere in the file,
    // header included, has to be noticed.
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (const int bit : {0, 7}) {
            std::string flipped = good;
            flipped[at] = static_cast<char>(flipped[at] ^ (1 << bit));
            refused(flipped, "bit " + std::to_string(bit) + " of byte " + std::to_string(at));
        }
    }
    // The content before the extra byte is intact, so the load must also check that nothing
    // follows it.
    refused(good + "x", "a byte too many");
    refused("not a jukebox", "another file");
    EXPECT_FALSE(open.LoadFromFile(Folder.Path() + "missing.juk"));
    // The path of the folder itself: a directory is refused just like a missing file.
    EXPECT_FALSE(open.LoadFromFile(Folder.Path()));
    EXPECT_EQ(TreeText(open), before);
}

TEST_F(FileFixture, AFileThatIsNoWholeJukeBoxSaysWhyAndIsJudgedBeforeItsPayloadIsRead) {
    JukeBoxTree saved;
    FillVariedJukeBox(saved);
    ASSERT_TRUE(saved.Save(Path));
    const std::string good = ReadBytes(Path);
    std::vector<BadJukeBoxFile> cases = MakeBadJukeBoxFiles(Folder.Path());
    const auto add = [&](const std::string& what, const std::string& name, const std::string& bytes,
                         const std::string& reason) {
        WriteBytes(Folder.Path() + name, bytes);
        cases.push_back({what, Folder.Path() + name, reason});
    };
    std::string newer = good;
    newer[8] = 2;
    add("a later format", "newer.juk", newer, "it was written in a format that this version of Ovrane does not know.");
    add("a header cut short", "short.juk", good.substr(0, 10), "the file is cut short.");
    add("bytes after its end", "longer.juk", good + "x", "the file goes on past the end of its jukebox.");
    add("a few bytes of text", "text.juk", "hello", "it is not a jukebox file, or its beginning is damaged.");
    add("no permission to read it", "locked.juk", good, "it could not be opened (Permission denied).");
    ::chmod(cases.back().Path.c_str(), 0);
    // The administrator reads it all the same: then it is no case.
    if (::access(cases.back().Path.c_str(), R_OK) == 0) cases.pop_back();
    cases.push_back({"a missing file", Folder.Path() + "missing.juk", "there is no such file."});
    cases.push_back({"a device", "/dev/zero", "it is not a plain file."});
    const NonRegularFiles others(Folder.Path());
    cases.push_back({"a FIFO", others.Paths()[1], "it is not a plain file."});

    for (const BadJukeBoxFile& c : cases) {
        std::vector<std::unique_ptr<::Folder>> roots;
        roots.push_back(std::make_unique<::Folder>("Kept", 0, 1));
        const JukeBoxFile::ReadOutcome outcome = JukeBoxFile::ReadFileSayingWhy(c.Path, roots);
        EXPECT_FALSE(outcome.WasRead()) << c.What;
        EXPECT_EQ(outcome.Reason(), c.Reason) << c.What;
        EXPECT_EQ(JukeBoxFile::CannotReadMessage(c.Path, outcome), c.Path + " cannot be read as a jukebox: " + c.Reason)
            << c.What;
        ASSERT_EQ(roots.size(), 1u) << c.What;
        EXPECT_EQ(roots[0]->Text(), "Kept") << c.What;
    }
    EXPECT_FALSE(others.SomeoneWaitedOnTheFifo());
    std::vector<std::unique_ptr<::Folder>> roots;
    EXPECT_TRUE(JukeBoxFile::ReadFileSayingWhy(Path, roots).WasRead());
    EXPECT_EQ(JukeBoxFile::ReadFileSayingWhy(Path, roots).Reason(), "");
}

TEST_F(FileFixture, AFileOfManyPiecesAndTextsLongerThanAPieceRoundTrips) {
    // Saves and loads go through pieces of 64 KiB: this file spans many of them, with texts
    // that straddle their edges and two far longer than one piece.
    JukeBoxTree saved;
    ::Folder& all = saved.AddRoot(std::string(100'000, 'F'));
    std::vector<SongItem> songs(20'000);
    // Keys run from "0" to "158372081" (19,999 * 7919), so the items differ in length and do not
    // line up with the piece edges in a regular pattern.
    for (std::size_t k = 0; k < songs.size(); ++k) songs[k].Key = songs[k].Text = std::to_string(k * 7919);
    // 200,000 characters span more than three pieces (3 * 65,536 = 196,608). Only the text grows;
    // the key stays "97760055", which is 12,345 * 7919.
    songs[12'345].Text = std::string(200'000, 'x');
    saved.AppendSongs(all, std::move(songs));
    saved.AddChild(all, "after");
    ASSERT_TRUE(saved.Save(Path));
    const std::string good = ReadBytes(Path);
    std::vector<std::unique_ptr<::Folder>> parsed;
    // Parsing the saved bytes and writing the result out again must give the same string, so the
    // in-memory functions and the file agree on one format.
    ASSERT_TRUE(JukeBoxFile::Parse(good, parsed));
    EXPECT_EQ(JukeBoxFile::Bytes(parsed), good);

    JukeBoxTree loaded;
    ASSERT_TRUE(loaded.LoadFromFile(Path));
    EXPECT_EQ(TreeText(loaded), TreeText(saved));

    // Damage in the middle or in the very last byte shows up only after earlier pieces were read,
    // and by then nothing of them may have reached the open tree.
    for (const std::size_t at : {good.size() / 2, good.size() - 1}) {
        std::string flipped = good;
        flipped[at] = static_cast<char>(flipped[at] ^ 1);
        WriteBytes(Path, flipped);
        EXPECT_FALSE(loaded.LoadFromFile(Path)) << "flipped at " << at;
        WriteBytes(Path, good.substr(0, at));
        EXPECT_FALSE(loaded.LoadFromFile(Path)) << "cut at " << at;
    }
    EXPECT_EQ(TreeText(loaded), TreeText(saved));
}

TEST_F(FileFixture, WhatIsNoRegularFileIsRefusedAtOnce) {
    NonRegularFiles others(Folder.Path());
    JukeBoxTree open;
    open.AddRoot("Kept");
    const std::string before = TreeText(open);
    const std::string link = Folder.Path() + "link.juk";
    // Each path is tried directly and through a symbolic link. The link of the previous round is
    // removed first because symlink fails when the name is taken.
    for (const std::string& path : others.Paths()) {
        EXPECT_FALSE(open.LoadFromFile(path)) << path;
        ::remove(link.c_str());
        ::symlink(path.c_str(), link.c_str());
        EXPECT_FALSE(open.LoadFromFile(link)) << path;
    }
    EXPECT_EQ(TreeText(open), before);
    // Opening a FIFO for reading normally blocks until a writer turns up, so a load that simply
    // opened it could hang the program.
    EXPECT_FALSE(others.SomeoneWaitedOnTheFifo());
}

TEST_F(FileFixture, ACheckedButImpossibleTreeIsRefused) {
    // Right checksum, wrong content: a folder naming a parent that comes after it, and a song
    // count far beyond the bytes there are.
    const auto withPayload = [](const std::string& payload) {
        std::vector<std::unique_ptr<::Folder>> none;
        // Borrows the header of an empty jukebox and patches in the payload's size at offset 12
        // and its Crc32c at offset 20. With both matching, a refusal can only come from what the
        // payload says.
        std::string bytes = JukeBoxFile::Bytes(none).substr(0, JukeBoxFile::HeaderSize);
        const auto put32 = [&](std::size_t at, std::uint32_t v) {
            // Lowest byte first: a size of 25 is stored as 25, 0, 0, 0.
            for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
        };
        put32(12, static_cast<std::uint32_t>(payload.size()));
        put32(16, 0);
        put32(20, Crc32c(payload));
        return bytes + payload;
    };
    const auto u32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    };
    // The first number is the parent, 0 for a root, and the last is the song count. The record is
    // 4 * 4 + 1 + 4 = 21 bytes long, so substr(0, 17) below drops exactly the song count.
    const std::string emptyFolder = u32(0) + u32(0) + u32(1) + u32(1) + "A" + u32(0);
    std::vector<std::unique_ptr<::Folder>> roots;
    EXPECT_TRUE(JukeBoxFile::Parse(withPayload(u32(1) + emptyFolder), roots));
    // The leading 1 is the folder count. Folders are numbered from 1 here, so replacing the first
    // four bytes with 1 makes the only folder point at itself.
    EXPECT_FALSE(JukeBoxFile::Parse(withPayload(u32(1) + u32(1) + emptyFolder.substr(4)), roots));  // its own parent
    EXPECT_FALSE(JukeBoxFile::Parse(withPayload(u32(1) + emptyFolder.substr(0, 17) + u32(0xFFFFFFFF)), roots));
    // The folder count promises far more folders than the single one that follows; it must be
    // checked against the data and not believed.
    EXPECT_FALSE(JukeBoxFile::Parse(withPayload(u32(0xFFFFFFFF) + emptyFolder), roots));
    ASSERT_EQ(roots.size(), 1u);  // only the good parse changed it
    EXPECT_EQ(roots[0]->Text(), "A");
}

TEST(FindNewSongRangeRules, FromOnePastTheHighestKeyOfAllSongsToTheLibrarysEnd) {
    TempFolder folder;
    App application(folder.Path());
    const auto libraryOf = [&](long count) {
        // Writes rows from 1 each time, so the later call with 125 rewrites the first 120 and adds
        // five.
        for (long row = 1; row <= count; ++row) application.Library.Mp3Info(RecordNumber, row, std::to_string(row));
    };
    libraryOf(120);

    JukeBoxTree tree;
    // A First of 0 stands for "nothing to bring in"; real records start at 1.
    EXPECT_EQ(FindNewSongRange(tree, application.Library).First, 0);  // no "All Songs"
    Folder& user = tree.AddRoot("Mine");
    Folder& nested = tree.AddChild(user, "All Songs");
    tree.AddSong(nested, "1", 2, 2, "1");
    NewSongRange range = FindNewSongRange(tree, application.Library);
    EXPECT_EQ(range.First, 0);  // "All Songs" that is not a root does not count
    EXPECT_EQ(range.Last, 0);

    Folder& all = tree.AddRoot("All Songs");
    range = FindNewSongRange(tree, application.Library);
    EXPECT_EQ(range.First, 1);  // an empty "All Songs" takes the whole library
    EXPECT_EQ(range.Last, 120);

    // The keys are out of order and one is no number. The highest is 120, which is also the last
    // record, so the range would start past the end and comes back as 0 to 0.
    for (const char* key : {"7", "120", "not a number", "3"}) tree.AddSong(all, key, 2, 2, key);
    range = FindNewSongRange(tree, application.Library);
    EXPECT_EQ(range.First, 0);
    EXPECT_EQ(range.Last, 0);

    libraryOf(125);
    range = FindNewSongRange(tree, application.Library);
    // One past the highest key, 120 + 1, up to the library's new last record.
    EXPECT_EQ(range.First, 121);
    EXPECT_EQ(range.Last, 125);
}

TEST_F(FileFixture, TheFileAndTheBytesInMemoryReadAlikeWhateverThePayloadHolds) {
    // Random trees whose texts fall anywhere on the edges of the 64 KiB pieces, then the same
    // payloads with random bytes changed and the checksum made right again: the file, read in
    // pieces, gives what the bytes in memory give, a tree that saves as those bytes or a
    // refusal; nothing half made.
    std::mt19937 random(19);
    const auto randomText = [&](std::size_t longest) {
        std::string text(random() % (longest + 1), ' ');
        for (char& c : text) c = static_cast<char>('a' + random() % 26);
        return text;
    };
    for (int round = 0; round < 40; ++round) {
        JukeBoxTree saved;
        ::Folder& all = saved.AddRoot(randomText(20));
        std::vector<SongItem> songs(random() % 6000);
        for (SongItem& song : songs) {
            song.Text = randomText(round % 4 == 0 ? 70'000 / (1 + songs.size()) + 40 : 40);
            song.Key = randomText(8);
            song.Image = static_cast<int>(random() % 9) - 1;
            song.SelectedImage = static_cast<int>(random());
        }
        saved.AppendSongs(all, std::move(songs));
        saved.AddSong(saved.AddChild(all, randomText(5)), randomText(3), 2, 2, randomText(3));
        ASSERT_TRUE(saved.Save(Path));
        const std::string bytes = ReadBytes(Path);
        for (int change = 0; change < 6; ++change) {
            std::string changed = bytes;
            if (change > 0) {
                for (int k = 0; k < change; ++k) {
                    const std::size_t at =
                        JukeBoxFile::HeaderSize + random() % (changed.size() - JukeBoxFile::HeaderSize);
                    changed[at] = static_cast<char>(random());
                }
                const std::uint32_t crc = Crc32c(std::string_view(changed).substr(JukeBoxFile::HeaderSize));
                for (int i = 0; i < 4; ++i)
                    changed[20 + static_cast<std::size_t>(i)] = static_cast<char>(crc >> (8 * i));
            }
            std::vector<std::unique_ptr<::Folder>> parsed;
            const bool parsedWell = JukeBoxFile::Parse(changed, parsed);
            if (change == 0) {
                ASSERT_TRUE(parsedWell);
            }
            if (parsedWell) {
                ASSERT_EQ(JukeBoxFile::Bytes(parsed), changed);
            }
            WriteBytes(Path, changed);
            std::vector<std::unique_ptr<::Folder>> read;
            read.push_back(std::make_unique<::Folder>("untouched"));
            ASSERT_EQ(JukeBoxFile::ReadFile(Path, read), parsedWell) << "round " << round << ", change " << change;
            if (parsedWell) {
                ASSERT_EQ(JukeBoxFile::Bytes(read), changed);
            } else {
                ASSERT_EQ(read.size(), 1u);
                ASSERT_EQ(read[0]->Text(), "untouched");
            }
        }
    }
}

TEST_F(FileFixture, ALoadedFolderWhoseSongsAreNotMadeYetActsAsOneWhoseSongsAre) {
    // A loaded folder keeps its songs as the file's bytes until they are asked for. Each
    // change below is made to two trees loaded from one file: in one every song was made
    // first, in the other the changed folder (and every other) is still as it was read. Both
    // must end as the same tree and save as the same bytes, whichever folders were made.
    JukeBoxTree original;
    FillVariedJukeBox(original);
    ASSERT_TRUE(original.Save(Path));
    const std::string file = ReadBytes(Path);
    const auto abbaOf = [](JukeBoxTree& tree) -> ::Folder& { return *tree.FindFolder(nullptr, "ABBA"); };
    const auto allOf = [](JukeBoxTree& tree) -> ::Folder& { return *tree.FindFolder(nullptr, "All Songs"); };

    const std::vector<std::pair<std::string, std::function<void(JukeBoxTree&)>>> changes{
        {"nothing", [](JukeBoxTree&) {}},
        {"a song added", [&](JukeBoxTree& t) { t.AddSong(abbaOf(t), "3.  SOS.mp3", 4, 4, "9"); }},
        {"songs appended", [&](JukeBoxTree& t) { t.AppendSongs(allOf(t), std::vector<SongItem>(2)); }},
        {"a song removed", [&](JukeBoxTree& t) { t.RemoveSong(allOf(t), 1); }},
        {"every song removed", [&](JukeBoxTree& t) { t.RemoveAllSongs(allOf(t)); }},
        {"a text changed", [&](JukeBoxTree& t) { t.SetSongText(allOf(t), 4, "five"); }},
        {"images changed", [&](JukeBoxTree& t) { t.SetSongImages(abbaOf(t), 0, 1, 9); }},
        {"a key changed", [&](JukeBoxTree& t) { t.SetSongKey(abbaOf(t), 1, "3"); }},
        {"the list replaced",
         [&](JukeBoxTree& t) {
             t.ReplaceSongs(allOf(t), {abbaOf(t).Song(1), allOf(t).Song(0)});
         }},
        {"the folder copied and pasted",
         [&](JukeBoxTree& t) {
             t.SelectFolder(&abbaOf(t));
             t.CopyFolder();
             t.SelectFolder(&allOf(t));
             t.PasteFolder();
         }},
        {"the folder cut and pasted",
         [&](JukeBoxTree& t) {
             t.SelectFolder(&abbaOf(t));
             t.CutFolder();
             t.SelectFolder(&allOf(t));
             t.PasteFolder();
         }},
        {"the folder moved", [&](JukeBoxTree& t) { t.MoveFolder(abbaOf(t), nullptr); }},
        {"songs selected, copied and pasted",
         [&](JukeBoxTree& t) {
             t.SelectFolder(&allOf(t));
             t.SetSongSelected(allOf(t), 3, true);
             t.SetSongSelected(allOf(t), 0, true);
             t.CopySongs();
             t.SelectFolder(&abbaOf(t));
             t.PasteSongs();
         }},
        {"songs selected and cut",
         [&](JukeBoxTree& t) {
             t.SelectFolder(&allOf(t));
             t.SetSongSelected(allOf(t), 2, true);
             t.CutSongs();
         }},
        {"the folders sorted", [](JukeBoxTree& t) { t.SortFolders(); }},
    };
    for (const auto& [what, change] : changes) {
        JukeBoxTree made, unmade;
        ASSERT_TRUE(made.LoadFromFile(Path));
        ASSERT_TRUE(unmade.LoadFromFile(Path));
        EXPECT_EQ(TreeText(made), TreeText(original)) << what;  // makes every song of `made`
        // What is asked without the songs is answered without them, and alike.
        EXPECT_EQ(allOf(unmade).SongCount(), 5) << what;
        EXPECT_EQ(allOf(unmade).SelectedSongCount(), 0) << what;
        ASSERT_NE(allOf(unmade).SongsAsStored(), nullptr) << what;
        EXPECT_EQ(made.SelectedItem(), unmade.SelectedItem()) << what;
        change(made);
        change(unmade);
        ASSERT_TRUE(unmade.Save(Path));
        const std::string unmadeBytes = ReadBytes(Path);
        ASSERT_TRUE(made.Save(Path));
        EXPECT_EQ(ReadBytes(Path), unmadeBytes) << what;
        EXPECT_EQ(TreeText(unmade), TreeText(made)) << what;
        EXPECT_EQ(unmade.SelectedItem(), made.SelectedItem()) << what;
        EXPECT_EQ(allOf(unmade).SelectedSongCount(), allOf(made).SelectedSongCount()) << what;
        WriteBytes(Path, file);
    }

    // A save writes the folders nobody opened as they were read, and leaves them unmade.
    JukeBoxTree loaded;
    ASSERT_TRUE(loaded.LoadFromFile(Path));
    loaded.AddSong(abbaOf(loaded), "3.  SOS.mp3", 4, 4, "9");
    ASSERT_TRUE(loaded.Save(Path));
    EXPECT_NE(allOf(loaded).SongsAsStored(), nullptr);
    EXPECT_EQ(abbaOf(loaded).SongsAsStored(), nullptr);
    original.AddSong(abbaOf(original), "3.  SOS.mp3", 4, 4, "9");
    EXPECT_EQ(TreeText(loaded), TreeText(original));
}
