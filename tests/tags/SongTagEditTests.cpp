#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/EditedTags.h"
#include "support/OutsideTaggers.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "platform/AtomicFile.h"
#include "tags/SongTagEdit.h"

using EditedTags::AudioOf;
using EditedTags::ReadOutside;

namespace {

struct TaggedSong {
    const char* Name;
    int Version;  // the ID3v2 version mutagen writes, 0 for no ID3v2 tag
    int Id3v1;    // 0: no ID3v1 block, 2: one of the same values
    bool Picture;
};

std::string MakeTaggedSong(TempFolder& folder, const TaggedSong& kind) {
    const std::string path = folder.Path() + kind.Name + ".mp3";
    OutsideTaggers::MakeUntaggedSong(path);
    if (kind.Version == 0) return path;
    std::vector<std::string> frames{"TIT2=3:Old Title", "TPE1=1:Old Artist", "TALB=0:Old Album",
                                    "TDRC=0:1987",      "TCON=0:Rock",       "COMM=3:kept comment"};
    if (kind.Picture) frames.push_back("APIC=30000");
    OutsideTaggers::TagWithMutagen(path, kind.Version, kind.Id3v1, frames);
    return path;
}

}  // namespace

// An edit writes the fields given into both tags, and leaves everything else of the song:
// the tag's version, the fields not given, a picture, a comment that is not the edit's
// own, the audio's bytes. A song with no ID3v1 block gets none; a song without tags gets
// an ID3v2.4 tag.
TEST(SongTagEdit, TheFieldsGivenReachBothTagsAndNothingElseChanges) {
    const TaggedSong kinds[] = {
        {"v23", 3, 0, false},           {"v24", 4, 0, false},      {"v23-v1", 3, 2, false},
        {"v24-v1-picture", 4, 2, true}, {"untagged", 0, 0, false},
    };
    TempFolder folder;
    for (const TaggedSong& kind : kinds) {
        SCOPED_TRACE(kind.Name);
        const std::string path = MakeTaggedSong(folder, kind);
        const std::string before = ReadBytes(path);
        SongTagChanges changes;
        changes.Album = "Neues Album für Dich, länger als dreißig Zeichen";
        changes.Artist = "Åsa";
        changes.Comment = "edited";
        const SongTagSave saved = SaveSongTagChanges(path, changes);
        ASSERT_TRUE(saved.Saved) << saved.Reason;
        const std::string after = ReadBytes(path);
        EXPECT_EQ(AudioOf(after), AudioOf(before));

        auto tags = ReadOutside(path, folder.Path() + "read.txt");
        EXPECT_EQ(tags["version"], kind.Version == 0 ? "4" : std::to_string(kind.Version));
        EXPECT_EQ(tags["TALB"], *changes.Album);
        EXPECT_EQ(tags["TPE1"], "Åsa");
        EXPECT_EQ(tags["COMM:eng:"], "edited");
        EXPECT_EQ(tags["TIT2"], kind.Version == 0 ? "" : "Old Title");
        EXPECT_EQ(tags["TDRC"], kind.Version == 0 ? "" : "1987");
        EXPECT_EQ(tags["TCON"], kind.Version == 0 ? "" : "Rock");
        // mutagen's own comment has the language "XXX": someone else's, so it stays.
        EXPECT_EQ(tags["COMM:XXX:"], kind.Version == 0 ? "" : "kept comment");
        EXPECT_EQ(tags["APIC"], kind.Picture ? "30000" : "");
        EXPECT_EQ(tags["v1"], kind.Id3v1 ? "Old Title|Åsa|Neues Album für Dich, länger a|1987|edited|17" : "none");
    }
}

// A field that was not given stays as each song has it, also when another song of the same
// edit has another value; an empty text clears the field in both tags.
TEST(SongTagEdit, AnEmptyTextClearsAFieldAndAGenreTakesItsNumber) {
    TempFolder folder;
    const std::string path = MakeTaggedSong(folder, {"song", 3, 2, false});
    SongTagChanges changes;
    changes.Title = "";
    changes.Genre = "Synth Pop";
    changes.Year = "2001";
    changes.Track = "3/12";
    ASSERT_TRUE(SaveSongTagChanges(path, changes).Saved);
    auto tags = ReadOutside(path, folder.Path() + "read.txt");
    EXPECT_EQ(tags.count("TIT2"), 0u);
    EXPECT_EQ(tags["TCON"], "Synth Pop");
    EXPECT_EQ(tags["TDRC"], "2001");
    EXPECT_EQ(tags["TRCK"], "3/12");
    // mutagen left the comment out of the block it made.
    EXPECT_EQ(tags["v1"], "|Old Artist|Old Album|2001||147");

    EditableSongTags read;
    ASSERT_TRUE(ReadEditableSongTags(path, read));
    EXPECT_EQ(read.Title, "");
    EXPECT_EQ(read.Artist, "Old Artist");
    EXPECT_EQ(read.Genre, "Synth Pop");
    EXPECT_EQ(read.Track, "3/12");
    EXPECT_EQ(read.Year, "2001");
}

// What the dialog shows of a song: the ID3v2 tag's values, its genre as the filing names it,
// the ID3v1 block's for what the ID3v2 tag lacks.
TEST(SongTagEdit, TheValuesShownComeFromBothTags) {
    TempFolder folder;
    const std::string v1Only = folder.Path() + "v1.mp3";
    OutsideTaggers::MakeUntaggedSong(v1Only);
    OutsideTaggers::TagWithEyeD3(v1Only, {"-1", "-a", "Old Band", "-A", "Old Record", "-t", "Song", "-G", "Jazz"});
    EditableSongTags read;
    ASSERT_TRUE(ReadEditableSongTags(v1Only, read));
    const auto joined = [](const EditableSongTags& t) {
        return t.Title + "|" + t.Artist + "|" + t.Album + "|" + t.Track + "|" + t.Year + "|" + t.Genre + "|" +
               t.Comment;
    };
    EXPECT_EQ(joined(read), "Song|Old Band|Old Record|||Jazz|");

    const std::string numbered = folder.Path() + "numbered.mp3";
    OutsideTaggers::MakeUntaggedSong(numbered);
    OutsideTaggers::TagWithMutagen(numbered, 3, 0, {"TCON=0:(17)", "TPE1=1:Band"});
    ASSERT_TRUE(ReadEditableSongTags(numbered, read));
    EXPECT_EQ(read.Genre, "Rock");
    EXPECT_EQ(read.Artist, "Band");
}

// A tag that grows past its padding moves the audio further into the file, and a song whose
// tag shrinks again keeps its audio too: the audio's bytes are the same after each save.
TEST(SongTagEdit, ATagGrownPastItsPaddingKeepsTheAudio) {
    TempFolder folder;
    const std::string path = MakeTaggedSong(folder, {"song", 4, 2, false});
    const std::string before = ReadBytes(path);
    SongTagChanges changes;
    changes.Comment = std::string(20000, 'c');
    ASSERT_TRUE(SaveSongTagChanges(path, changes).Saved);
    const std::string grown = ReadBytes(path);
    EXPECT_GT(grown.size(), before.size() + 15000);
    EXPECT_EQ(AudioOf(grown), AudioOf(before));
    changes.Comment = "";
    ASSERT_TRUE(SaveSongTagChanges(path, changes).Saved);
    EXPECT_EQ(AudioOf(ReadBytes(path)), AudioOf(before));
    EXPECT_EQ(ReadOutside(path, folder.Path() + "read.txt")["TALB"], "Old Album");
}

// A song that cannot be saved is left exactly as it was, and the reason says why in words.
TEST(SongTagEdit, ASongThatCannotBeSavedStaysAndTheReasonSaysWhy) {
    TempFolder folder;
    const std::string readOnly = MakeTaggedSong(folder, {"read-only", 4, 0, false});
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    const std::string text = folder.Path() + "text.mp3";
    WriteBytes(text, "this is no song, only a text named like one\n");
    const std::string empty = folder.Path() + "empty.mp3";
    WriteBytes(empty, "");
    struct Case {
        std::string Path, Reason;
    };
    const Case cases[] = {
        {readOnly, "the file is read-only"},
        {folder.Path() + "gone.mp3", "the file is missing"},
        {folder.Path(), "it is no regular file"},
        {text, "it holds no MP3 audio whose tags can be written"},
        {empty, "it holds no MP3 audio whose tags can be written"},
    };
    SongTagChanges changes;
    changes.Artist = "Someone";
    for (const Case& one : cases) {
        SCOPED_TRACE(one.Path);
        const std::string before = FileExists(one.Path) ? ReadBytes(one.Path) : "";
        const SongTagSave saved = SaveSongTagChanges(one.Path, changes);
        EXPECT_FALSE(saved.Saved);
        EXPECT_EQ(saved.Reason, one.Reason);
        if (FileExists(one.Path)) {
            EXPECT_EQ(ReadBytes(one.Path), before);
        }
    }
}

// The new file replaces the old one with the old one's mode and modification time.
TEST(SongTagEdit, TheSavedSongKeepsItsModeAndTime) {
    TempFolder folder;
    const std::string path = MakeTaggedSong(folder, {"song", 4, 0, false});
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const timespec times[2] = {{1000000000, 5}, {1100000000, 7}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    SongTagChanges changes;
    changes.Comment = std::string(5000, 'x');
    ASSERT_TRUE(SaveSongTagChanges(path, changes).Saved);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(info.st_mtim.tv_sec, 1100000000);
    EXPECT_EQ(info.st_mtim.tv_nsec, 7);
}

// Saved by the administrator, a song another user owns stays theirs, with its group; a
// song with a second hard link becomes a file of its own under the edited name, and the
// other name keeps the old song whole.
TEST(SongTagEdit, TheOwnerStaysAndAHardLinkKeepsTheOldSong) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    TempFolder folder;
    const std::string path = MakeTaggedSong(folder, {"song", 4, 0, false});
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    const std::string link = folder.Path() + "link.mp3";
    ASSERT_EQ(::link(path.c_str(), link.c_str()), 0);
    const std::string before = ReadBytes(path);
    SongTagChanges changes;
    changes.Artist = "Someone Else";
    ASSERT_TRUE(SaveSongTagChanges(path, changes).Saved);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(info.st_gid, 65534u);
    EXPECT_EQ(ReadBytes(link), before);
    EXPECT_EQ(ReadOutside(path, folder.Path() + "read.txt")["TPE1"], "Someone Else");
}
