#include <gtest/gtest.h>

#include "jukebox/SongRankInFile.h"
#include "library/clsMain.h"
#include "startup/App.h"
#include "support/EditedTags.h"
#include "support/LibraryRows.h"
#include "support/OutsideTaggers.h"
#include "support/TempFolder.h"

// The edges of the ratings' ranges, both ways.
TEST(SongRankInFile, RatingsAndRanksMapAtTheEdgesOfTheirRanges) {
    const std::pair<std::optional<int>, int> ranks[] = {{std::nullopt, 2}, {0, 2},   {1, 3},   {31, 3},
                                                        {32, 4},           {95, 4},  {96, 5},  {159, 5},
                                                        {160, 6},          {223, 6}, {224, 7}, {255, 7}};
    for (const auto& [rating, rank] : ranks) EXPECT_EQ(RankOfRating(rating), rank) << rating.value_or(-1);
    const std::pair<int, int> ratings[] = {{2, 0}, {3, 1}, {4, 64}, {5, 128}, {6, 196}, {7, 255}};
    for (const auto& [rank, rating] : ratings) {
        EXPECT_EQ(RatingOfRank(rank), rating) << rank;
        if (rank > 2) {
            EXPECT_EQ(RankOfRating(RatingOfRank(rank)), rank) << rank;
        }
    }
}

// A song that enters the library takes the rank of the rating mutagen gave it (ours first,
// else another program's); a song without one, or with no ID3v2 tag, starts at 2.
TEST(SongRankInFile, ASongEntersTheLibraryWithTheRankOfItsRating) {
    TempFolder folder, appFolder;
    App application(appFolder.Path());
    clsMain& library = application.Library;
    library.SetNewSongRank(RankOfSongFile);
    struct Case {
        const char* Name;
        std::vector<std::string> Frames;
        int Version;
        std::string Rank;
    };
    const Case cases[] = {
        {"loved.mp3", {"POPM=someone@example.org:240"}, 3, "7"},
        {"fine.mp3", {"POPM=someone@example.org:100", "POPM=ovrane:40"}, 4, "4"},
        {"unrated.mp3", {"POPM=someone@example.org:0"}, 4, "2"},
        {"plain.mp3", {"TPE1=0:Band"}, 4, "2"},
        {"untagged.mp3", {}, 0, "2"},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.Name);
        const std::string path = folder.Path() + one.Name;
        OutsideTaggers::MakeUntaggedSong(path);
        if (one.Version) OutsideTaggers::TagWithMutagen(path, one.Version, 0, one.Frames);
        const long row = library.AppendNewSong(folder.Path(), one.Name);
        ASSERT_GT(row, 0);
        EXPECT_EQ(library.Mp3Info(Rank, row), one.Rank);
    }
}

// A rank written into the file is our popularimeter's rating; another program's stays, and
// rank 2 takes ours away.
TEST(SongRankInFile, ARankIsWrittenAsOurPopularimeter) {
    TempFolder folder, appFolder;
    App application(appFolder.Path());
    clsMain& library = application.Library;
    const std::string path = folder.Path() + "song.mp3";
    OutsideTaggers::MakeUntaggedSong(path);
    OutsideTaggers::TagWithMutagen(path, 3, 2, {"TPE1=0:Band", "POPM=someone@example.org:10"});
    const long row = AppendLibraryRow(library, {folder.Path(), "song.mp3", "1", "1", "2"});
    const std::string audio = EditedTags::AudioOf(ReadBytes(path));

    EXPECT_TRUE(WriteRanksIntoSongFiles(library, {row}, 6).empty());
    auto tags = EditedTags::ReadOutside(path, folder.Path() + "read.txt");
    EXPECT_EQ(tags["POPM:ovrane"], "196");
    EXPECT_EQ(tags["POPM:someone@example.org"], "10");
    EXPECT_EQ(tags["version"], "3");
    EXPECT_EQ(tags["TPE1"], "Band");
    EXPECT_EQ(RankOfSongFile(path), 6);

    EXPECT_TRUE(WriteRanksIntoSongFiles(library, {row}, 2).empty());
    tags = EditedTags::ReadOutside(path, folder.Path() + "read.txt");
    EXPECT_EQ(tags.count("POPM:ovrane"), 0u);
    EXPECT_EQ(tags["POPM:someone@example.org"], "10");
    EXPECT_EQ(EditedTags::AudioOf(ReadBytes(path)), audio);
}
