#include "platform/SearchForm.h"

#include "platform/TextCase.h"
#include "platform/Utf8.h"

namespace {

// The plain forms of U+00C0 to U+017F, one entry per code point; "" keeps the character
// (× and ÷ are no letters).
// clang-format off
constexpr const char* LatinPlainForms[] = {
    // U+00C0
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "", "o", "u", "u", "u", "u", "y", "th", "y",
    // U+0100
    "a", "a", "a", "a", "a", "a", "c", "c", "c", "c", "c", "c", "c", "c", "d", "d",
    "d", "d", "e", "e", "e", "e", "e", "e", "e", "e", "e", "e", "g", "g", "g", "g",
    "g", "g", "g", "g", "h", "h", "h", "h", "i", "i", "i", "i", "i", "i", "i", "i",
    "i", "i", "ij", "ij", "j", "j", "k", "k", "k", "l", "l", "l", "l", "l", "l", "l",
    "l", "l", "l", "n", "n", "n", "n", "n", "n", "n", "n", "n", "o", "o", "o", "o",
    "o", "o", "oe", "oe", "r", "r", "r", "r", "r", "r", "s", "s", "s", "s", "s", "s",
    "s", "s", "t", "t", "t", "t", "t", "t", "u", "u", "u", "u", "u", "u", "u", "u",
    "u", "u", "u", "u", "w", "w", "y", "y", "y", "z", "z", "z", "z", "z", "z", "s",
};
// clang-format on
static_assert(sizeof LatinPlainForms / sizeof LatinPlainForms[0] == 0x180 - 0xC0);

// A few letters beyond that block: Romanian's comma letters, the capital sharp s, the hooked f.
const char* OtherPlainForm(char32_t c) {
    switch (c) {
        case 0x0192: return "f";  // ƒ
        case 0x0218:
        case 0x0219: return "s";  // Ș ș
        case 0x021A:
        case 0x021B: return "t";   // Ț ț
        case 0x1E9E: return "ss";  // ẞ
        default: return nullptr;
    }
}

bool IsCombiningMark(char32_t c) { return c >= 0x0300 && c <= 0x036F; }

}  // namespace

void AppendSearchForm(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out += AsciiLowerCase(static_cast<char>(byte));
            ++i;
            continue;
        }
        char32_t c = 0;
        const std::size_t length = DecodeUtf8At(text, i, c);
        if (length == 0) {
            out += text[i];
            ++i;
            continue;
        }
        const std::string_view character = text.substr(i, length);
        i += length;
        if (IsCombiningMark(c)) continue;
        const char* plain = c >= 0xC0 && c < 0x180 ? LatinPlainForms[c - 0xC0] : OtherPlainForm(c);
        if (plain != nullptr && *plain != '\0') {
            out += plain;
            continue;
        }
        AppendLowerCaseForm(out, character);
    }
}

std::string SearchForm(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendSearchForm(out, text);
    return out;
}
