#include "tags/GenreSpelling.h"

#include <array>

#include "platform/NumberText.h"
#include "platform/TextCase.h"
#include "tags/GenreTable.h"

namespace {

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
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

// The table's name of every genre byte, made once: the filing asks for one with every song.
const std::array<std::string, 256>& NamesOfGenreNumbers() {
    static const auto names = [] {
        std::array<std::string, 256> made;
        for (int number = 0; number < 256; ++number) made[static_cast<std::size_t>(number)] = GenreName(number);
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
    if (AllDigits(text)) return NameOfGenreDigits(text);
    std::string_view rest = text;
    if (rest.front() == '(') {
        // "(17)", "(17)Rock": the number names the genre; a refinement after it that is no
        // name of the table is what the number does not say.
        const std::size_t close = rest.find(')');
        if (close != std::string_view::npos && AllDigits(rest.substr(1, close - 1))) {
            const std::string& named = NameOfGenreDigits(rest.substr(1, close - 1));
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

}  // namespace GenreSpelling
