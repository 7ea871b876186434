#include <gtest/gtest.h>

#include "library/SongRecord.h"
#include "library/SongRecordQuestions.h"
#include "support/AppFixture.h"
#include "support/LibraryRows.h"

namespace {

// Three records: a present song, a missing one (as the missing-file check leaves it), and
// one whose fields were never filled.
struct SongRecordQuestionsTest : AppFixture {
    void SetUp() override {
        AppFixture::SetUp();
        AppendLibraryRow(Library, {"/music/", "Song.mp3", "1", "1", "6"});
        AppendLibraryRow(Library, {"0", "0", "0", "2", "4"});
        AppendLibraryRow(Library, {"", "", "", "3", ""});
    }
};

TEST_F(SongRecordQuestionsTest, PathPresenceAndRankOfARecord) {
    EXPECT_EQ(SongPathOfRecord(Library, 1), "/music/Song.mp3");
    EXPECT_EQ(SongPathOfRecord(Library, 0), "");
    EXPECT_EQ(SongPathOfRecord(Library, 4), "");
    EXPECT_TRUE(IsRecordPresent(Library, 1));
    EXPECT_FALSE(IsRecordPresent(Library, 2));
    EXPECT_TRUE(IsRecordPresent(Library, 3));  // an empty Present is no "0": the song stays
    EXPECT_EQ(RankOfRecord(Library, 1), 6);
    EXPECT_EQ(RankOfRecord(Library, 3), 2);  // no number: the worst rank
}

TEST_F(SongRecordQuestionsTest, TheRecordAKeyNames) {
    const struct {
        const char* Key;
        std::optional<long> Number, Record, Live;
    } cases[] = {
        {"1", 1, 1, 1},
        {" 2 ", 2, 2, std::nullopt},  // a missing song
        {"3", 3, 3, 3},
        {"4", 4, std::nullopt, std::nullopt},  // beyond the library
        {"0", 0, std::nullopt, std::nullopt},
        {"-1", -1, std::nullopt, std::nullopt},
        {"Key1", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RecordNumberOfKey(c.Key), c.Number) << '"' << c.Key << '"';
        EXPECT_EQ(RecordOfKey(c.Key, Library), c.Record) << '"' << c.Key << '"';
        EXPECT_EQ(LiveRecordOfKey(c.Key, Library), c.Live) << '"' << c.Key << '"';
    }
}

}  // namespace
