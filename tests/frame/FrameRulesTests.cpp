/*
 * Checks the captions of the recent-file menu: how a long path is shortened, and in which order
 * the last saved files appear.
 */
#include <gtest/gtest.h>

#include "frame/RecentFileMenu.h"
#include "library/clsINI.h"

TEST(ShortenMenuPath, CaptionsUpTo45CharactersStayAndLongerOnesLoseTheirMiddle) {
    const std::string path40 = "/home/user/music/jukeboxes/rock/mix1.juk";
    ASSERT_EQ(path40.size(), 40u);
    EXPECT_EQ(ShortenMenuPath("&1.  " + path40), "&1.  " + path40);

    const std::string path41 = "/home/user/music/jukeboxes/rock/mix12.juk";
    const std::string shortened = ShortenMenuPath("&1.  " + path41);
    // 5 characters of prefix and 41 of path make 46, one too many. The first 20 and the last 25
    // stay around the 6 of " .... ", which gives 51.
    EXPECT_EQ(shortened.size(), 51u);
    EXPECT_EQ(shortened, "&1.  /home/user/musi .... /jukeboxes/rock/mix12.juk");
}

TEST(RecentFileCaptions, FollowTheThreeSettingsAndSkipEmptyOnes) {
    clsINI settings("/app/");
    settings.LocOfLastSavedJukeBox("/j/a.juk");
    // The newer path takes first place and moves the earlier one to second.
    settings.LocOfLastSavedJukeBox("/j/b.juk");
    const auto captions = RecentFileCaptions(settings);
    EXPECT_EQ(captions[0], "&1.  /j/b.juk");
    EXPECT_EQ(captions[1], "&2.  /j/a.juk");
    EXPECT_EQ(captions[2], "");
}
