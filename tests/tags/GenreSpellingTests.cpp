#include <gtest/gtest.h>

#include <taglib/id3v1genres.h>

#include "tags/GenreSpelling.h"
#include "tags/ID3v2FieldReader.h"
#include "tags/ID3v2Tag.h"
#include "tags/GenreTable.h"

// Every genre as TagLib names its number, 0 to 191, is that number's genre here: the table's
// spelling for 0..147 ("Hip-Hop" is "Hip Hop", "R&B" "Rhythm and Blues"), TagLib's own for
// 148..191. So a text written by a tagger of today and the number of an older one file as one.
TEST(GenreSpelling, EveryTagLibGenreNameIsTheGenreOfItsNumber) {
    for (int number = 0; number < FiledGenreCount; ++number) {
        const std::string taglib = TagLib::ID3v1::genre(number).to8Bit(true);
        ASSERT_FALSE(taglib.empty()) << number;
        EXPECT_EQ(GenreSpelling::GenreOfText(taglib), FiledGenreName(number)) << number << " " << taglib;
        EXPECT_EQ(GenreSpelling::NameOfGenreNumber(number), FiledGenreName(number)) << number;
        EXPECT_EQ(GenreSpelling::GenreOfText("(" + std::to_string(number) + ")"), FiledGenreName(number));
        EXPECT_TRUE(GenreSpelling::IsKnownGenre(FiledGenreName(number))) << number;
    }
    EXPECT_EQ(FiledGenreName(148), TagLib::ID3v1::genre(148).to8Bit(true));
    EXPECT_EQ(FiledGenreName(191), TagLib::ID3v1::genre(191).to8Bit(true));
    EXPECT_EQ(FiledGenreName(133), "Worldbeat");
    EXPECT_EQ(GenreName(133), "Worldbeat");
    for (const int nameless : {192, 200, 254, -1, 256}) {
        EXPECT_EQ(FiledGenreName(nameless), "") << nameless;
        EXPECT_EQ(GenreSpelling::NameOfGenreNumber(nameless), "") << nameless;
    }
    EXPECT_EQ(FiledGenreName(255), "None");
}

// The texts of genre frames as taggers write them, and the genre each names, as mutagen
// reads the same text (its TCON.genres, first entry) where they differ from the table.
TEST(GenreSpelling, GenreValuesInEveryForm) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        // codes of ID3v2.3 and ID3v2.4
        {"(RX)", "Remix"},
        {"RX", "Remix"},
        {"(CR)", "Cover"},
        {"CR", "Cover"},
        {"(RX)(17)", "Remix"},
        {"(RX)Rock", "Remix"},
        {"(17)(18)", "Rock"},
        {"(17)Eclectic", "Rock"},
        {"(200)Polka", "Polka"},
        {"(200)", ""},
        {"(255)", "None"},
        // a text that begins with a bracket has it doubled
        {"((Weird))", "(Weird))"},
        {"(17)((Weird))", "Rock"},
        {"((17))", "(17))"},
        {"(1a)x", "(1a)x"},
        {"(17", "(17"},
        // spellings of the table's genres
        {"hip-hop", "Hip Hop"},
        {"HipHop", "Hip Hop"},
        {"R&B", "Rhythm and Blues"},
        {"rhythm and blues", "Rhythm and Blues"},
        {"Death Metal", "DeathMetal"},
        {"Thrash Metal", "Trash Metal"},
        {"Psychedelic", "Psychadelic"},
        {"Rock & Roll", "Rock n Roll"},
        {"Drum & Bass", "Drum n Bass"},
        {"A Cappella", "Acapella"},
        {"Synthpop", "Synth Pop"},
        {"Jazz+Funk", "Jazz Funk"},
        {"Alt. Rock", "Alternative Rock"},
        {"Gangsta Rap", "Gangsta"},
        {"Afro-Punk", "Worldbeat"},
        {"Hardcore Techno", "Hardcore"},
        {"dub-step", "Dubstep"},
        // genres the table does not know are their own, as written
        {"synthwave", "synthwave"},
        {"Hip-Hop/Rap", "Hip-Hop/Rap"},
        {"  Vaporwave  ", "Vaporwave"},
        {"", ""},
        {std::string("\0Rock", 5), ""},
    };
    for (const auto& [text, genre] : cases) EXPECT_EQ(GenreSpelling::GenreOfText(text), genre) << "'" << text << "'";
    EXPECT_FALSE(GenreSpelling::IsKnownGenre("synthwave"));
    EXPECT_FALSE(GenreSpelling::IsKnownGenre("hip hop"));  // a spelling, not the name
    EXPECT_TRUE(GenreSpelling::IsKnownGenre("None"));
}

namespace {

// An ID3v2.3 tag of one genre frame holding `text` (ISO-8859-1), as the format lays it out.
std::string TagOfGenre(const std::string& text) {
    const std::string body = '\0' + text;
    std::string frame = "TCON";
    for (int shift = 24; shift >= 0; shift -= 8) frame += static_cast<char>((body.size() >> shift) & 0xFF);
    frame += std::string(2, '\0') + body;
    const std::size_t size = frame.size() + 16;  // and some padding
    std::string tag = "ID3\x03";
    tag += std::string(2, '\0');
    for (int shift = 21; shift >= 0; shift -= 7) tag += static_cast<char>((size >> shift) & 0x7F);
    return tag + frame + std::string(16, '\0');
}

}  // namespace

// Both readers of a tag's fields hand the genre frame's values on as written, for the genre
// spelling to read: TagLib would have made "((Weird))" into ")" and "(RX)" into "RX".
TEST(GenreSpelling, GenreValuesReachItAsWritten) {
    for (const std::string text : {"((Weird))", "(RX)", "(17)Rock", "(17)((Weird))"}) {
        const std::string tag = TagOfGenre(text);
        ID3v2Tag::Fields whole, frameByFrame;
        ASSERT_TRUE(ID3v2Tag::ReadFields(tag, whole)) << text;
        ASSERT_TRUE(ID3v2FieldReader().Read(tag, frameByFrame)) << text;
        EXPECT_EQ(whole.Genres, std::vector<std::string>{text});
        EXPECT_EQ(frameByFrame.Genres, std::vector<std::string>{text});
    }
}
