#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The one UTF-8 codec of the program: text is held as UTF-8 everywhere, and the case
// folding and the tag codec both go through here.

// Reads the code point at text[position] and returns its length in bytes; 0 when the bytes
// there are no valid UTF-8 sequence (an overlong form, a surrogate, a cut-off sequence).
std::size_t DecodeUtf8At(std::string_view text, std::size_t position, char32_t& codePoint);

// True when the whole text is valid UTF-8 (plain ASCII and the empty text included).
bool IsValidUtf8(std::string_view text);

// Appends the UTF-8 bytes of a code point.
void AppendUtf8(std::string& out, char32_t codePoint);
