#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explorer/JukeBoxTree.h"
#include "jukebox/SongFilter.h"
#include "jukebox/SongLibraryFixture.h"

namespace {

// A folder of four songs, two with kept tags, and a dead item.
struct SongFilterTest : SongLibraryFixture {
    JukeBoxTree Tree;
    Folder* Songs = nullptr;

    void SetUp() override {
        Songs = &Tree.AddRoot("Songs");
        Add("Joga.mp3", {"Jóga", "Björk", "Homogenic"});
        Add("track01.mp3", {"Straße", "Kraftwerk", "Trans Europa Express"});
        Add("Hyperballad.mp3", {});
        Add("ÆON.mp3", {});
        Tree.AddSong(*Songs, "77", 2, 2, "77");
    }
    void Add(const std::string& name, const KeptSongTags& tags) {
        const long record = AddSong(name);
        if (!tags.Title.empty()) Library.KeepTags(record, tags, SongFileState{1, 1});
        Tree.AddSong(*Songs, std::to_string(record), 2, 2, std::to_string(record));
    }
    std::vector<int> Matching(const std::string& typed) {
        return SongPositionsMatching(*Songs, Library, FilterWords(typed));
    }
};

}  // namespace

TEST(FilterWords, AreTheTypedWordsInTheirSearchForm) {
    EXPECT_EQ(FilterWords("  Björk   HOMO\tgenic "), (std::vector<std::string>{"bjork", "homo", "genic"}));
    EXPECT_TRUE(FilterWords("").empty());
    EXPECT_TRUE(FilterWords(" \t ").empty());
}

TEST_F(SongFilterTest, EveryWordMustBeInTheNameTitleArtistOrAlbum) {
    using Positions = std::vector<int>;
    // clang-format off
    const struct { const char* Typed; Positions Found; } cases[] = {
        {"bjork",           {0}},        // an accent the typist left out
        {"BJÖRK",           {0}},
        {"joga homogenic",  {0}},        // title and album: each word in one of them
        {"strasse",         {1}},        // ß as two letters
        {"europa kraft",    {1}},        // words in any order, parts of words
        {"europa bjork",    {}},         // every word, not any
        {"ballad",          {2}},        // the file name
        {".mp3",            {0, 1, 2, 3}},
        {"aeon",            {3}},
        {"mp3 01",          {1}},
        {"zzz",             {}},
        {"",                {0, 1, 2, 3, 4}},  // no words: every item, in order
    };
    // clang-format on
    for (const auto& [typed, found] : cases) EXPECT_EQ(Matching(typed), found) << typed;
}

TEST_F(SongFilterTest, TheFolderIsLeftAsItWas) {
    const std::vector<SongItem> before = Songs->Songs();
    Matching("bjork");
    ASSERT_EQ(Songs->SongCount(), static_cast<int>(before.size()));
    for (int k = 0; k < Songs->SongCount(); ++k) EXPECT_EQ(Songs->Song(k).Key, before[static_cast<std::size_t>(k)].Key);
}
