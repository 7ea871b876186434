#include "tags/SongTagReader.h"

#include <array>

#include "platform/FileTail.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"
#include "platform/Windows1252.h"
#include "tags/GenreTable.h"
#include "tags/ID3v1Tag.h"
#include "tags/ID3v2Tag.h"

namespace {

// Most ID3v2 tags without a picture fit in the first read; a larger one costs a second.
constexpr std::size_t FirstReadBytes = 4096;

// A tag larger than this is read only this far: a picture of several megabytes is no
// reason to hold that much memory, and the text frames come before it in every tagger's
// output that matters.
constexpr std::size_t LargestTagBytes = std::size_t{16} << 20;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

std::string_view WithoutBlanksAtTheEnds(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The text up to its first NUL, without blanks at either end: what counts as a value.
std::string_view ValueText(std::string_view text) { return WithoutBlanksAtTheEnds(text.substr(0, text.find('\0'))); }

std::string_view YearOfValue(std::string_view date) {
    const std::string_view text = ValueText(date);
    return text.size() >= 4 && AllDigits(text.substr(0, 4)) ? text.substr(0, 4) : text;
}

// The table's names, made once: a genre given by name is looked for among all of them.
const std::array<std::string, NamedGenreCount>& NamedGenres() {
    static const auto names = [] {
        std::array<std::string, NamedGenreCount> made;
        for (int position = 0; position < NamedGenreCount; ++position)
            made[static_cast<std::size_t>(position)] = GenreName(NamedGenreNumber(position));
        return made;
    }();
    return names;
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (AsciiLowerCase(a[k]) != AsciiLowerCase(b[k])) return false;
    }
    return true;
}

std::string NameOfGenreNumber(std::string_view digits) {
    const auto number = ReadWholeNumber(digits);
    if (!number || *number < 0 || *number > 255) return "";
    return GenreName(static_cast<int>(*number));
}

std::string FieldText(const std::string& bytes) { return TrimBlanks(DecodeWindows1252(bytes)); }

}  // namespace

std::string SongTagReader::YearOfDate(std::string_view date) { return std::string(YearOfValue(date)); }

std::string SongTagReader::GenreOfText(std::string_view value) {
    const std::string_view text = ValueText(value);
    if (text.empty()) return "";
    if (AllDigits(text)) return NameOfGenreNumber(text);
    std::string_view rest = text;
    if (rest.front() == '(') {
        // "(17)", "(17)Rock": the number names the genre; a refinement after it that is no
        // name of the table is what the number does not say.
        const std::size_t close = rest.find(')');
        if (close != std::string_view::npos && AllDigits(rest.substr(1, close - 1))) {
            const std::string named = NameOfGenreNumber(rest.substr(1, close - 1));
            if (!named.empty()) return named;
            rest = rest.substr(close + 1);
            if (WithoutBlanksAtTheEnds(rest).empty()) return "";
        }
    }
    const std::string_view name = WithoutBlanksAtTheEnds(rest);
    for (const std::string& known : NamedGenres()) {
        if (SameIgnoringAsciiCase(known, name)) return known;
    }
    return std::string(name);
}

bool SongTagReader::Read(const std::string& path, SongTags& tags) {
    tags.TagExists = false;
    tags.Artist.clear();
    tags.Year.clear();
    tags.Genre.clear();
    const auto tagBytes = [](std::string_view first) {
        const std::size_t whole = ID3v2Tag::WholeSize(first);
        return whole < LargestTagBytes ? whole : LargestTagBytes;
    };
    const auto size = ReadFileHeadAndTail(path, Head, FirstReadBytes, tagBytes, Tail);
    if (!size) return false;

    ID3v2Tag::Fields& id3v2 = Id3v2Fields;
    const bool hasId3v2 = !Head.empty() && Id3v2.Read(Head, id3v2);
    if (!hasId3v2) {
        id3v2.Artist.clear();
        id3v2.Date.clear();
        id3v2.Genres.clear();
    }
    ID3v1Tag::Fields& id3v1 = Id3v1Fields;
    // As MP3TagEditor: a file of 128 bytes or fewer holds no audio for a tag to describe.
    const bool hasId3v1 = *size > Tail.size() && ID3v1Tag::Parse(std::string_view(Tail.data(), Tail.size()), id3v1);
    tags.TagExists = hasId3v2 || hasId3v1;

    tags.Artist.assign(ValueText(id3v2.Artist));
    if (tags.Artist.empty() && hasId3v1) tags.Artist = FieldText(id3v1.Artist);
    tags.Year.assign(YearOfValue(id3v2.Date));
    if (tags.Year.empty() && hasId3v1) tags.Year = FieldText(id3v1.Year);
    for (const std::string& value : id3v2.Genres) {
        tags.Genre = GenreOfText(value);
        if (!tags.Genre.empty()) break;
    }
    if (tags.Genre.empty() && hasId3v1) tags.Genre = GenreName(id3v1.Genre);
    return true;
}
