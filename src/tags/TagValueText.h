#pragma once

#include <string_view>

// How a tag's text field is read as a value, alike for every field: the text up to its first
// NUL (a frame may hold several values, or padding), without blanks at either end.

inline bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

inline std::string_view WithoutBlanksAtTheEnds(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The text up to its first NUL, without blanks at either end: what counts as a value.
inline std::string_view ValueText(std::string_view text) {
    return WithoutBlanksAtTheEnds(text.substr(0, text.find('\0')));
}
