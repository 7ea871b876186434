#include "platform/TextCase.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

#include "platform/Utf8.h"

namespace {

// The case tables come from a UTF-8 locale of the C library; the program's own locale
// settings do not matter. The handle is immutable once made, so one per process is enough.
locale_t Utf8Locale() {
    // The first locale name the system knows wins. When it knows none the handle stays null, and
    // characters beyond ASCII then keep their case.
    static const locale_t handle = [] {
        for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
            if (locale_t l = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr))) return l;
        }
        return static_cast<locale_t>(nullptr);
    }();
    return handle;
}

// The maps are template arguments, so the one for ASCII, which nearly every name is, is
// inlined into the loop over a run.
template <char (*ascii)(char), wint_t (*wide)(wint_t, locale_t)>
void AppendMappedCase(std::string& out, std::string_view text) {
    const locale_t locale = Utf8Locale();
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            // Most names are plain ASCII: a whole run is mapped in one pass, into room made
            // for the rest of the text and cut back to the run.
            const std::size_t at = out.size();
            out.resize(at + (text.size() - i));
            char* to = out.data() + at;
            std::size_t end = i;
            for (; end < text.size() && static_cast<unsigned char>(text[end]) < 0x80; ++end) *to++ = ascii(text[end]);
            out.resize(at + (end - i));
            i = end;
            continue;
        }
        char32_t c = 0;
        const std::size_t length = DecodeUtf8At(text, i, c);
        if (length == 0) {
            out += text[i];
            ++i;
            continue;
        }
        const char32_t mapped = locale ? static_cast<char32_t>(wide(static_cast<wint_t>(c), locale)) : c;
        AppendUtf8(out, mapped);
        i += length;
    }
}

char AsciiUpperCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
wint_t WideLower(wint_t c, locale_t l) { return towlower_l(c, l); }
wint_t WideUpper(wint_t c, locale_t l) { return towupper_l(c, l); }

std::size_t NextCharacter(std::string_view text, std::size_t position) {
    char32_t ignored = 0;
    const std::size_t length = DecodeUtf8At(text, position, ignored);
    // Moves at least one byte even on invalid input, which is what ends the loops built on it.
    return position + (length == 0 ? 1 : length);
}

}  // namespace

std::string LowerCaseForm(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendMappedCase<AsciiLowerCase, WideLower>(out, text);
    return out;
}

void AppendLowerCaseForm(std::string& out, std::string_view text) {
    AppendMappedCase<AsciiLowerCase, WideLower>(out, text);
}

std::string UpperCaseForm(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendMappedCase<AsciiUpperCase, WideUpper>(out, text);
    return out;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i = NextCharacter(text, i)) ++count;
    return count;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    // For "aéb" and a count of 2, end goes from 0 to 1 to 3, because "é" takes two bytes. The
    // result is a view into the caller's text and must not outlive it.
    for (std::size_t n = 0; n < count && end < text.size(); ++n) end = NextCharacter(text, end);
    return text.substr(0, end);
}

std::string_view WithoutLastCharacters(std::string_view text, std::size_t count) {
    const std::size_t total = CharacterCount(text);
    // Comparing first keeps the unsigned subtraction from wrapping round when count exceeds total.
    return total <= count ? std::string_view{} : FirstCharacters(text, total - count);
}

std::string TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    // Text that is empty or all blanks ends here; substr would throw if given npos as its start.
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}
