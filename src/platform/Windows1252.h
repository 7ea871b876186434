#pragma once

#include <string>
#include <string_view>

// ID3v1 tags carry their text as Windows-1252 bytes, one character per byte; the program
// holds text as UTF-8. The five byte values that Windows-1252 leaves undefined decode to the
// C1 control of the same number, so decoding and encoding back never changes a tag byte.

// Each byte becomes one character (NUL bytes included).
std::string DecodeWindows1252(std::string_view bytes);

// Each character becomes one byte; a character that Windows-1252 cannot hold (and every
// byte that is not valid UTF-8) becomes "?".
std::string EncodeWindows1252(std::string_view utf8Text);
