#include <gtest/gtest.h>

#include "explorer/SongColumnLayout.h"
#include "explorer/TagColumns.h"
#include "library/KeptSongTags.h"

namespace {

using Entry = SongColumnLayout::Entry;

Entry Tag(TagColumn column, bool shown, int width) { return {false, column, shown, width}; }
Entry Name(int width) { return {true, TagColumn::Title, true, width}; }

}  // namespace

TEST(TagColumns, CellsShowTheKeptValuesAndNothingForWhatTheTagsLack) {
    KeptSongTags tags;
    tags.Title = "Hotel California";
    tags.Artist = "Eagles";
    tags.Album = "Hotel California";
    tags.Track = 1;
    tags.Year = "1976";
    tags.Genre = "Rock";
    tags.Seconds = 391;
    // clang-format off
    const struct { TagColumn Column; const char* Text; } cases[] = {
        {TagColumn::Title, "Hotel California"}, {TagColumn::Artist, "Eagles"}, {TagColumn::Album, "Hotel California"},
        {TagColumn::Track, "1"}, {TagColumn::Year, "1976"}, {TagColumn::Genre, "Rock"}, {TagColumn::Length, "6:31"},
    };
    // clang-format on
    for (const auto& [column, text] : cases) {
        EXPECT_EQ(TagColumnText(tags, column), text) << TagColumnHeader(column);
        EXPECT_EQ(TagColumnText(KeptSongTags{}, column), "") << TagColumnHeader(column);
    }
    for (const auto& [seconds, text] : {std::pair{0L, "0:00"}, std::pair{7L, "0:07"}, std::pair{60L, "1:00"},
                                        std::pair{3725L, "62:05"}, std::pair{-1L, ""}})
        EXPECT_EQ(LengthText(seconds), text) << seconds;
}

TEST(SongColumnLayout, TheDefaultShowsArtistAlbumAndLengthBesideTheName) {
    const SongColumnLayout layout = DefaultSongColumnLayout();
    EXPECT_EQ(SongColumnLayoutText(layout),
              "Name 260 shown;Title 180 hidden;Artist 150 shown;Album 150 shown;Track 50 hidden;Year 50 hidden;"
              "Genre 100 hidden;Length 60 shown");
    EXPECT_EQ(ReadSongColumnLayout(SongColumnLayoutText(layout)), layout);
}

TEST(SongColumnLayout, AChosenOrderWidthsAndHiddenColumnsComeBackFromTheirText) {
    SongColumnLayout layout;
    layout.Entries = {Tag(TagColumn::Length, true, 70), Name(400),
                      Tag(TagColumn::Genre, true, 120), Tag(TagColumn::Artist, false, 90),
                      Tag(TagColumn::Title, true, 200), Tag(TagColumn::Album, false, 150),
                      Tag(TagColumn::Track, true, 40),  Tag(TagColumn::Year, true, 55)};
    EXPECT_EQ(ReadSongColumnLayout(SongColumnLayoutText(layout)), layout);
}

TEST(SongColumnLayout, ADamagedTextKeepsWhatCanBeReadAndTakesTheDefaultForTheRest) {
    const SongColumnLayout defaults = DefaultSongColumnLayout();
    for (const char* text : {"", "   ", ";;;", "garbage", "\xFF\xFE"}) EXPECT_EQ(ReadSongColumnLayout(text), defaults);

    // Genre first and shown; a width that is no number, one too small, one too large; an
    // unknown column, a column named twice, a name column said to be hidden, a third word
    // that means nothing.
    const SongColumnLayout read = ReadSongColumnLayout(
        "Genre 120 shown; Year wide shown;Title 3 shown;Album 99999 hidden;Rating 50 shown;Genre 300 hidden;"
        "Name 310 hidden;Artist 140 maybe");
    const std::vector<Entry> expected = {
        Tag(TagColumn::Genre, true, 120),
        Tag(TagColumn::Year, true, 50),
        Tag(TagColumn::Title, true, 180),
        Tag(TagColumn::Album, false, 150),
        Name(310),
        Tag(TagColumn::Artist, true, 140),
        // not named: in the default order, as the default has them
        Tag(TagColumn::Track, false, 50),
        Tag(TagColumn::Length, true, 60),
    };
    EXPECT_EQ(read.Entries, expected);
}
