#include "tags/GenreTable.h"

#include <array>
#include <string_view>

namespace {

constexpr int NoGenre = 255;

constexpr std::array<std::string_view, 148> Names = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip Hop",
    "Jazz", "Metal", "New Age", "Oldies", "Other", "Pop", "Rhythm and Blues", "Rap",
    "Reggae", "Rock", "Techno", "Industrial", "Alternative", "Ska", "DeathMetal", "Pranks",
    "Soundtrack", "Euro Techno", "Ambient", "Trip Hop", "Vocal", "Jazz Funk", "Fusion", "Trance",
    "Classical", "Instrumental", "Acid", "House", "Game", "Sound Clip", "Gospel", "Noise",
    "Alternative Rock", "Bass", "Soul", "Punk", "Space", "Meditative", "Instrumental Pop", "Instrumental Rock",
    "Ethnic", "Gothic", "Darkwave", "Techno Industrial", "Electronic", "Pop Folk", "Eurodance", "Dream",
    "Southern Rock", "Comedy", "Cult", "Gangsta", "Top 40", "Christian Rap", "Pop Funk", "Jungle",
    "Native American", "Cabaret", "New Wave", "Psychadelic", "Rave", "Show Tunes", "Trailer", "Lo Fi",
    "Tribal", "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical", "Rock n Roll", "Hard Rock",
    "Folk", "Folk Rock", "National Folk", "Swing", "Fast Fusion", "Bebob", "Latin", "Revival",
    "Celtic", "Bluegrass", "Avantgarde", "Gothic Rock",
    "Progressive Rock", "Psychedelic Rock", "Symphonic Rock", "Slow Rock",
    "Big Band", "Chorus", "Easy Listening", "Acoustic", "Humour", "Speech", "Chanson", "Opera",
    "Chamber Music", "Sonata", "Symphony", "Booty Bass", "Primus", "Porn Groove", "Satire", "Slow Jam",
    "Club", "Tango", "Samba", "Folklore", "Ballad", "Power Ballad", "Rhytmic Soul", "Freestyle",
    "Duet", "Punk Rock", "Drum Solo", "Acapella", "Euro House", "Dance Hall", "Goa", "Drum n Bass",
    "Club House", "Hardcore", "Terror", "Indie", "Brit Pop", "Worldbeat", "Polsk Punk", "Beat",
    "Christian Gangsta Rap", "Heavy Metal", "Black Metal", "Crossover",
    "Contemporary Christian", "Christian Rock", "Merengue", "Salsa",
    "Trash Metal", "Anime", "J Pop", "Synth Pop"};

// The numbers the taggers of today name beyond the table, with the names they give them.
constexpr int FirstLaterGenre = 148;
// clang-format off
constexpr std::array<std::string_view, 44> LaterNames = {
    "Abstract", "Art Rock", "Baroque", "Bhangra", "Big Beat", "Breakbeat", "Chillout", "Downtempo",
    "Dub", "EBM", "Eclectic", "Electro", "Electroclash", "Emo", "Experimental", "Garage", "Global",
    "IDM", "Illbient", "Industro-Goth", "Jam Band", "Krautrock", "Leftfield", "Lounge",
    "Math Rock", "New Romantic", "Nu-Breakz", "Post-Punk", "Post-Rock", "Psytrance", "Shoegaze",
    "Space Rock", "Trop Rock", "World Music", "Neoclassical", "Audiobook", "Audio Theatre",
    "Neue Deutsche Welle", "Podcast", "Indie Rock", "G-Funk", "Dubstep", "Garage Rock", "Psybient"};
// clang-format on

}  // namespace

std::string GenreName(int number) {
    // The range is tested before the table is indexed, so 147 gives "Synth Pop" while -1 and 148
    // fall through to "".
    if (number >= 0 && number < static_cast<int>(Names.size()))
        return std::string(Names[static_cast<std::size_t>(number)]);
    return number == NoGenre ? "None" : "";
}

std::string FiledGenreName(int number) {
    if (number >= FirstLaterGenre && number < FirstLaterGenre + static_cast<int>(LaterNames.size()))
        return std::string(LaterNames[static_cast<std::size_t>(number - FirstLaterGenre)]);
    return GenreName(number);
}

// Positions 0 to 147 are their own numbers, and position 148 gives 255. NamedGenreCount must
// therefore stay one more than the size of the table.
int NamedGenreNumber(int position) { return position < static_cast<int>(Names.size()) ? position : NoGenre; }
