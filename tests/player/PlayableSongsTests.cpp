#include <gtest/gtest.h>

#include <filesystem>

#include "library/SongDrives.h"
#include "player/PlayableSongs.h"
#include "jukebox/SongFileCheck.h"
#include "support/AppFixture.h"
#include "support/LibraryRows.h"
#include "support/SilentMp3.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "tags/Mp3Duration.h"

namespace {

// The first bytes of a file, and whether the song file check takes it for MP3 audio.
TEST(MpegAudioSongFileCheck, AnId3v2TagOrAFrameHeaderWithinTheFirst64KiBIsMp3Audio) {
    const std::string frame = SilentMp3Bytes(0.01).substr(0, 4);
    const std::string zeros(MpegAudioSearchBytes, '\0');
    struct Case {
        const char* What;
        std::string Bytes;
        bool Mp3;
    };
    const Case cases[] = {
        {"frames from the first byte", SilentMp3Bytes(0.1), true},
        {"an ID3v2 tag and nothing else", std::string("ID3\x03\x00\x00\x00\x00\x02\x01", 10), true},
        {"an ID3v2 tag whose size is no size", std::string("ID3\x03\x00\x00\x00\x80\x00\x00", 10), false},
        {"a frame behind junk, in the first 64 KiB, and the next where its length says",
         zeros.substr(0, MpegAudioSearchBytes - 4) + SilentMp3Bytes(0.05), true},
        {"a lone frame header behind junk, the file ending before its frame does",
         zeros.substr(0, MpegAudioSearchBytes - 4) + frame, false},
        {"a frame that begins inside but ends past 64 KiB", zeros.substr(0, MpegAudioSearchBytes - 3) + frame, false},
        {"a frame past 64 KiB", zeros + frame, false},
        {"a run of 0xFF bytes (bit rate 15)", std::string(300, '\xFF'), false},
        {"free format (bit rate 0)", std::string("\xFF\xFB\x04\x00", 4), false},
        {"a reserved sample rate", std::string("\xFF\xFB\x9C\x00", 4), false},
        {"a reserved version", std::string("\xFF\xEB\x94\x00", 4), false},
        {"a reserved layer", std::string("\xFF\xF9\x94\x00", 4), false},
        {"a JPEG picture", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11), false},
        {"a text", "Track list:\r\n01 - Intro\r\n", false},
        {"nothing", "", false},
    };
    TempFolder folder;
    const auto check = MpegAudioSongFileCheck();
    for (const Case& c : cases) {
        WriteBytes(folder.Path() + "song.mp3", c.Bytes);
        EXPECT_EQ(check(folder.Path() + "song.mp3"), c.Mp3 ? SongFileKind::Song : SongFileKind::NoMp3Audio) << c.What;
    }
    EXPECT_EQ(check(folder.Path() + "gone.mp3"), SongFileKind::CannotBeRead);
}

struct PlayableSongsTest : AppFixture {
    void SetUp() override {
        AppFixture::SetUp();
        Library.SetSongFileCheck(MpegAudioSongFileCheck());
    }
    long Row(const std::string& folder, const std::string& name, const std::string& present = "1") {
        return AppendLibraryRow(Library, {folder, name, present, std::to_string(Library.UBoundOfMp3Array() + 1)});
    }
};

// Each file as it is at the request: the library's marks of the last start do not decide.
TEST_F(PlayableSongsTest, EachSongIsLookedAtAsItIsNowAndTheReasonIsTheFirstThatHolds) {
    const std::string here = Folder.Make("here");  // a drive that is mounted
    const std::string away = Folder.Make("usb");   // a remembered drive, not mounted now
    const std::string back = Folder.Make("card");  // a remembered drive, plugged in again
    const std::string music = Folder.Make("here/music");
    ASSERT_TRUE(SongDrives::WriteKnown(Library.SongDrivesFilePath(), {here, away, back}));
    Library.SetMountedDrives([&] { return std::vector<std::string>{here, back}; });

    WriteSilentMp3(music + "good.mp3", 0.5);
    WriteBytes(music + "tagged.mp3", std::string("ID3\x04\x00\x00\x00\x00\x00\x00", 10));
    WriteBytes(music + "notes.mp3", "not audio at all");
    WriteBytes(music + "empty.mp3", "");
    std::filesystem::create_directory(music + "folder.mp3");
    WriteSilentMp3(Folder.Make("card/music") + "returned.mp3", 0.5);

    const long good = Row(music, "good.mp3");
    const long tagged = Row(music, "tagged.mp3");
    const long gone = Row(music, "gone.mp3");
    const long unplugged = Row(away + "music/", "01 - Intro.mp3", "0");
    const long returned = Row(back + "music/", "returned.mp3", "0");  // unavailable at the start
    const long missing = Row("0", "0", "0");
    const long notes = Row(music, "notes.mp3");
    const long empty = Row(music, "empty.mp3");
    const long folder = Row(music, "folder.mp3");
    const long nulInName = Row(music, std::string("good.mp3\0x", 10));

    const PlayableSongs songs = SortOutPlayableSongs(
        Library, {unplugged, good, gone, missing, 0, 99, tagged, notes, empty, folder, returned, nulInName, good});
    EXPECT_EQ(songs.Playable, (std::vector<long>{good, tagged, returned, good}));
    std::string disk = away;
    disk.pop_back();
    const std::vector<SongThatCannotPlay> expected = {
        {"01 - Intro.mp3", CannotPlayReason::DiskNotPluggedIn, disk},
        {"gone.mp3", CannotPlayReason::FileNotThere, ""},
        {"Song " + std::to_string(missing), CannotPlayReason::FileNotThere, ""},
        {"Song 0", CannotPlayReason::FileNotThere, ""},
        {"Song 99", CannotPlayReason::FileNotThere, ""},
        {"notes.mp3", CannotPlayReason::NoMp3Audio, ""},
        {"empty.mp3", CannotPlayReason::NoMp3Audio, ""},
        {"folder.mp3", CannotPlayReason::FileCannotBeRead, ""},
        {std::string("good.mp3\0x", 10), CannotPlayReason::FileNotThere, ""},
    };
    ASSERT_EQ(songs.CannotPlay.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(songs.CannotPlay[k].Name, expected[k].Name) << k;
        EXPECT_EQ(songs.CannotPlay[k].Reason, expected[k].Reason) << expected[k].Name;
        EXPECT_EQ(songs.CannotPlay[k].Disk, expected[k].Disk) << expected[k].Name;
    }
}

// Without a drive list nothing is known of disks: a song not found is simply not there.
TEST_F(PlayableSongsTest, WithoutADriveListASongNotFoundIsNotThere) {
    const std::string away = Folder.Make("usb");
    ASSERT_TRUE(SongDrives::WriteKnown(Library.SongDrivesFilePath(), {away}));
    const long unplugged = Row(away + "music/", "a.mp3", "0");
    const PlayableSongs songs = SortOutPlayableSongs(Library, {unplugged});
    ASSERT_EQ(songs.CannotPlay.size(), 1u);
    EXPECT_EQ(songs.CannotPlay[0].Reason, CannotPlayReason::FileNotThere);
}

TEST(CannotPlayMessage, NamesTheFirstSongAndCountsTheOthers) {
    const SongThatCannotPlay unplugged{"01 - Intro.mp3", CannotPlayReason::DiskNotPluggedIn, "/media/data"};
    const SongThatCannotPlay gone{"b.mp3", CannotPlayReason::FileNotThere, ""};
    const SongThatCannotPlay unreadable{"c.mp3", CannotPlayReason::FileCannotBeRead, ""};
    const SongThatCannotPlay picture{"cover.mp3", CannotPlayReason::NoMp3Audio, ""};
    const std::pair<std::vector<SongThatCannotPlay>, std::string> cases[] = {
        {{}, ""},
        {{unplugged}, "01 - Intro.mp3 cannot be played: its disk (/media/data) is not plugged in"},
        {{gone, unplugged}, "b.mp3 cannot be played: the file is not there, and 1 other song cannot be played either"},
        {{unreadable}, "c.mp3 cannot be played: the file cannot be read"},
        {{picture, gone, gone, unplugged},
         "cover.mp3 cannot be played: the file holds no MP3 audio, and 3 other songs cannot be played either"},
    };
    for (const auto& [songs, text] : cases) EXPECT_EQ(CannotPlayMessage(songs), text);
}

}  // namespace
