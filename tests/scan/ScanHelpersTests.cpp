#include <gtest/gtest.h>

#include <string>

#include "platform/FolderListing.h"
#include "scan/ScanHelpers.h"

using namespace std::string_literals;

TEST(ScanHelpers, DriveListIsTakenApartOneRootAtATime) {
    // The s suffix keeps the embedded NULs; a plain literal converted to a string would stop at
    // the first one, leaving just "/".
    std::string list = "/\0/home/\0\0"s;
    EXPECT_TRUE(ListStillNamesADrive(list));
    EXPECT_EQ(PopNextDrive(list), "/");
    EXPECT_EQ(list, "/home/\0\0"s);
    EXPECT_EQ(PopNextDrive(list), "/home/");
    EXPECT_EQ(list, "\0"s);
    EXPECT_FALSE(ListStillNamesADrive(list));

    // Without a NUL nothing is popped and the text stays as it was, so a loop must ask
    // ListStillNamesADrive instead of waiting for the list to become empty.
    std::string noNul = "/media/x/";
    EXPECT_EQ(PopNextDrive(noNul), "");
    EXPECT_EQ(noNul, "/media/x/");
    // Every list ends a search: nothing to pop is never looped over.
    for (const std::string& ends : {""s, "\0"s, "/media/x/"s}) EXPECT_FALSE(ListStillNamesADrive(ends)) << ends;
    EXPECT_TRUE(ListStillNamesADrive("\0\0"s));
}

TEST(ScanHelpers, TrailingSeparatorAndNul) {
    EXPECT_EQ(WithTrailingBackslash("/music"), "/music/");
    EXPECT_EQ(WithTrailingBackslash("/music/"), "/music/");
    EXPECT_EQ(WithTrailingBackslash(""), "/");
    EXPECT_EQ(TrimAtNul("song\0junk"s), "song");
    EXPECT_EQ(TrimAtNul("song"), "song");
}

TEST(ScanHelpers, ExcludedSongFolders) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"/Music/incomplete/", true},      {"/Downloads/Incomplete Songs/", true},
        {"/Downloads/İNCOMPLETE/", true},  // a non-ASCII capital whose lower-case form is "i"
        {"/x/INCOMPLETE/deeper/", true},   {"/Music/", false},
        {"/Music/complete/", false},       {"/mnt/usb/.Trash-1000/files/", true},
        {"/srv/.Trash/1000/files/", true}, {"/home/u/.local/share/Trash/files/", true},
        {"/mnt/.Trash-abc/", false},       {"/mnt/.Trash-/", false},
        {"/mnt/.Trashy/", false},          {"/mnt/.trash-1000/", false},  // names are case-sensitive here
        {"/home/u/share/Trash/", false},
    };
    for (const auto& [folder, excluded] : cases) EXPECT_EQ(IsExcludedSongFolder(folder), excluded) << folder;
}

TEST(ScanHelpers, SongPatternAndPlayerNameIgnoreCase) {
    for (const char* name : {"a.mp3", "A.MP3", "b.Mp3", ".mp3", "é.mp3", "x.mP3"})
        EXPECT_TRUE(MatchesSongPattern(name)) << name;
    // The dot is required and nothing may follow the extension, not even a space.
    for (const char* name : {"a.mp4", "mp3", "a.mp3.txt", "a_mp3", "a.mp3 ", "a.mp", "amp3"}) {
        EXPECT_FALSE(MatchesSongPattern(name)) << name;
    }
    EXPECT_TRUE(SameNameIgnoringCase("OvPlayer", "ovplayer"));
    EXPECT_TRUE(SameNameIgnoringCase("ÖvPLAYER", "övplayer"));
    EXPECT_FALSE(SameNameIgnoringCase("ovplayer2", "ovplayer"));
    EXPECT_FALSE(SameNameIgnoringCase("ovplayeR.sh", "ovplayer"));
}
