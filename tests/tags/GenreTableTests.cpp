#include <gtest/gtest.h>

#include "tags/GenreTable.h"
#include "tags/MP3TagEditor.h"

TEST(GenreName, NamesTheTableAndNothingElse) {
    const std::vector<std::pair<int, std::string>> cases = {{0, "Blues"},
                                                            {17, "Rock"},
                                                            {40, "Alternative Rock"},
                                                            {118, "Rhytmic Soul"},
                                                            {147, "Synth Pop"},
                                                            {255, "None"},
                                                            {148, ""},
                                                            {200, ""},
                                                            {254, ""},
                                                            {-1, ""},
                                                            {256, ""}};
    for (const auto& [number, name] : cases) EXPECT_EQ(GenreName(number), name) << number;
}

TEST(GenraList, HoldsTheNamedGenresUnderTheirKeys) {
    const MP3TagEditor editor;
    const GenreCollection& genres = editor.GenraList();
    ASSERT_EQ(genres.Count(), 149);
    EXPECT_EQ(genres.Item(1).Name(), "Blues");
    EXPECT_EQ(genres.Item(148).ID(), 147);
    EXPECT_EQ(genres.Item(149).ID(), 255);
    ASSERT_NE(genres.ItemByKey("ID255"), nullptr);
    EXPECT_EQ(genres.ItemByKey("ID255")->Name(), "None");
    EXPECT_EQ(genres.ItemByKey("ID40")->Name(), "Alternative Rock");
    EXPECT_EQ(genres.ItemByKey("ID148"), nullptr);
    EXPECT_EQ(genres.ItemByKey("ID040"), nullptr);
    // Positions start at 1 and genre numbers at 0, so position 41 holds number 40. Position 149
    // breaks that pattern with 255, so the loop stops at 148.
    for (int position = 1; position <= 148; ++position) {
        EXPECT_EQ(genres.Item(position).Name(), GenreName(position - 1));
        EXPECT_EQ(genres.ItemByKey("ID" + std::to_string(position - 1))->ID(), position - 1);
    }
}
