#include "platform/TextCase.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace {

// Decodes one code point at text[position]; returns its length in bytes, or 0 when the
// bytes there are not a valid UTF-8 sequence.
std::size_t DecodeCodePoint(std::string_view text, std::size_t position, char32_t& codePoint) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(position);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (position + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(position + i);
        if ((next & 0xC0) != 0x80) return 0;
        value = (value << 6) | (next & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    codePoint = value;
    return length;
}

void AppendCodePoint(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The case tables come from a UTF-8 locale of the C library; the program's own locale
// settings do not matter. The handle is immutable once made, so one per process is enough.
locale_t Utf8Locale() {
    static const locale_t handle = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
            if (locale_t l = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr))) return l;
        }
        return static_cast<locale_t>(nullptr);
    }();
    return handle;
}

template <typename AsciiMap, typename WideMap>
void AppendMappedCase(std::string& out, std::string_view text, AsciiMap ascii, WideMap wide) {
    const locale_t locale = Utf8Locale();
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            // Most names are plain ASCII: map a whole run at once.
            std::size_t end = i;
            while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) ++end;
            const std::size_t at = out.size();
            out.append(text.data() + i, end - i);
            for (std::size_t k = at; k < out.size(); ++k) out[k] = static_cast<char>(ascii(static_cast<unsigned char>(out[k])));
            i = end;
            continue;
        }
        char32_t c = 0;
        const std::size_t length = DecodeCodePoint(text, i, c);
        if (length == 0) {
            out += text[i];
            ++i;
            continue;
        }
        const char32_t mapped = locale ? static_cast<char32_t>(wide(static_cast<wint_t>(c), locale)) : c;
        AppendCodePoint(out, mapped);
        i += length;
    }
}

unsigned char AsciiLower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }
unsigned char AsciiUpper(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }
wint_t WideLower(wint_t c, locale_t l) { return towlower_l(c, l); }
wint_t WideUpper(wint_t c, locale_t l) { return towupper_l(c, l); }

std::size_t NextCharacter(std::string_view text, std::size_t position) {
    char32_t ignored = 0;
    const std::size_t length = DecodeCodePoint(text, position, ignored);
    return position + (length == 0 ? 1 : length);
}

}  // namespace

std::string LowerCaseForm(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendMappedCase(out, text, AsciiLower, WideLower);
    return out;
}

void AppendLowerCaseForm(std::string& out, std::string_view text) { AppendMappedCase(out, text, AsciiLower, WideLower); }

std::string UpperCaseForm(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendMappedCase(out, text, AsciiUpper, WideUpper);
    return out;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i = NextCharacter(text, i)) ++count;
    return count;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t n = 0; n < count && end < text.size(); ++n) end = NextCharacter(text, end);
    return text.substr(0, end);
}

std::string_view WithoutLastCharacters(std::string_view text, std::size_t count) {
    const std::size_t total = CharacterCount(text);
    return total <= count ? std::string_view{} : FirstCharacters(text, total - count);
}

std::string TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}
