#include "tags/GenreSpelling.h"

#include <array>
#include <string_view>
#include <unordered_map>

#include "platform/NumberText.h"
#include "platform/TextCase.h"
#include "tags/GenreTable.h"
#include "tags/TagValueText.h"

namespace {

// How the taggers of today (and TagLib) spell the table's genres 0..147, where 27 of them
// differ from the table: "Hip-Hop", "R&B", "Psychedelic", "Rock & Roll", ...
// clang-format off
constexpr std::array<std::string_view, 148> TaggersSpellings = {
    "Blues", "Classic Rock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz",
    "Metal", "New Age", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno",
    "Industrial", "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack", "Euro-Techno",
    "Ambient", "Trip-Hop", "Vocal", "Jazz-Funk", "Fusion", "Trance", "Classical", "Instrumental",
    "Acid", "House", "Game", "Sound Clip", "Gospel", "Noise", "Alternative Rock", "Bass", "Soul",
    "Punk", "Space", "Meditative", "Instrumental Pop", "Instrumental Rock", "Ethnic", "Gothic",
    "Darkwave", "Techno-Industrial", "Electronic", "Pop-Folk", "Eurodance", "Dream",
    "Southern Rock", "Comedy", "Cult", "Gangsta", "Top 40", "Christian Rap", "Pop/Funk", "Jungle",
    "Native American", "Cabaret", "New Wave", "Psychedelic", "Rave", "Showtunes", "Trailer",
    "Lo-Fi", "Tribal", "Acid Punk", "Acid Jazz", "Polka", "Retro", "Musical", "Rock & Roll",
    "Hard Rock", "Folk", "Folk Rock", "National Folk", "Swing", "Fast Fusion", "Bebop", "Latin",
    "Revival", "Celtic", "Bluegrass", "Avant-garde", "Gothic Rock", "Progressive Rock",
    "Psychedelic Rock", "Symphonic Rock", "Slow Rock", "Big Band", "Chorus", "Easy Listening",
    "Acoustic", "Humour", "Speech", "Chanson", "Opera", "Chamber Music", "Sonata", "Symphony",
    "Booty Bass", "Primus", "Porn Groove", "Satire", "Slow Jam", "Club", "Tango", "Samba",
    "Folklore", "Ballad", "Power Ballad", "Rhythmic Soul", "Freestyle", "Duet", "Punk Rock",
    "Drum Solo", "A Cappella", "Euro-House", "Dancehall", "Goa", "Drum & Bass", "Club-House",
    "Hardcore Techno", "Terror", "Indie", "Britpop", "Worldbeat", "Polsk Punk", "Beat",
    "Christian Gangsta Rap", "Heavy Metal", "Black Metal", "Crossover", "Contemporary Christian",
    "Christian Rock", "Merengue", "Salsa", "Thrash Metal", "Anime", "Jpop", "Synthpop"};
// clang-format on

// Spellings of a few other taggers' lists that differ from the above by more than letter
// case, blanks and hyphens, and the word the table once had for 133.
struct OtherSpelling {
    int Number;
    std::string_view Text;
};
constexpr std::array<OtherSpelling, 6> OtherSpellings = {{{29, "Jazz+Funk"},
                                                          {40, "Alt. Rock"},
                                                          {40, "AlternRock"},
                                                          {59, "Gangsta Rap"},
                                                          {133, "Afro-Punk"},
                                                          {133, "Negerpunk"}}};

// Two spellings of one genre have the same letters once case, blanks and hyphens are left
// out: "Hip-Hop", "hip hop" and "HipHop" are one.
std::string SpellingKey(std::string_view name) {
    std::string key = LowerCaseForm(name);
    std::erase_if(key, [](char c) { return c == ' ' || c == '-'; });
    return key;
}

// The name every known spelling files under, by its SpellingKey, made once: the table's
// names and those of 148..191 first, then the other spellings of the same numbers.
const std::unordered_map<std::string, std::string>& NameOfSpelling() {
    static const auto names = [] {
        std::unordered_map<std::string, std::string> made;
        for (int number = 0; number < FiledGenreCount; ++number) {
            const std::string name = FiledGenreName(number);
            made.try_emplace(SpellingKey(name), name);
        }
        made.try_emplace(SpellingKey(GenreName(255)), GenreName(255));
        for (int number = 0; number < static_cast<int>(TaggersSpellings.size()); ++number)
            made.try_emplace(SpellingKey(TaggersSpellings[static_cast<std::size_t>(number)]), GenreName(number));
        for (const OtherSpelling& other : OtherSpellings)
            made.try_emplace(SpellingKey(other.Text), GenreName(other.Number));
        return made;
    }();
    return names;
}

// The filing name of every genre byte, made once: the filing asks for one with every song.
const std::array<std::string, 256>& NamesOfGenreNumbers() {
    static const auto names = [] {
        std::array<std::string, 256> made;
        for (int number = 0; number < 256; ++number) made[static_cast<std::size_t>(number)] = FiledGenreName(number);
        return made;
    }();
    return names;
}

const std::string& NameOfGenreDigits(std::string_view digits) {
    static const std::string none;
    const auto number = ReadWholeNumber(digits);
    if (!number || *number < 0 || *number > 255) return none;
    return NamesOfGenreNumbers()[static_cast<std::size_t>(*number)];
}

// What a refinement code of ID3v2 stands for: a genre number, "RX" (a remix) or "CR" (a
// cover); nullptr when `code` is none of them.
const std::string* GenreOfCode(std::string_view code) {
    static const std::string remix = "Remix", cover = "Cover";
    if (code == "RX") return &remix;
    if (code == "CR") return &cover;
    if (AllDigits(code)) return &NameOfGenreDigits(code);
    return nullptr;
}

}  // namespace

namespace GenreSpelling {

const std::string& NameOfGenreNumber(int number) {
    static const std::string none;
    if (number < 0 || number > 255) return none;
    return NamesOfGenreNumbers()[static_cast<std::size_t>(number)];
}

std::string GenreOfText(std::string_view value) {
    const std::string_view text = ValueText(value);
    if (text.empty()) return "";
    if (const std::string* coded = GenreOfCode(text)) return *coded;
    // ID3v2.3 writes "(17)", "(RX)(17)Rock": refinement codes in brackets, then perhaps a
    // text. The first code with a name is the genre, as the taggers read it; the text
    // counts when no code names one.
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == '(') {
        const std::size_t close = rest.find(')');
        if (close == std::string_view::npos) break;
        const std::string* coded = GenreOfCode(rest.substr(1, close - 1));
        if (coded == nullptr) break;
        if (!coded->empty()) return *coded;
        rest = rest.substr(close + 1);
    }
    std::string_view name = WithoutBlanksAtTheEnds(rest);
    // A text that begins with a bracket has it doubled, so as not to be read as a code:
    // "((Weird))" is the text "(Weird))".
    if (name.starts_with("((")) name.remove_prefix(1);
    if (name.empty()) return "";
    const auto& known = NameOfSpelling();
    const auto found = known.find(SpellingKey(name));
    return found != known.end() ? found->second : std::string(name);
}

bool IsKnownGenre(std::string_view name) {
    const auto& known = NameOfSpelling();
    const auto found = known.find(SpellingKey(name));
    return found != known.end() && found->second == name;
}

}  // namespace GenreSpelling
