#pragma once

#include <string>
#include <string_view>

// Case folding of UTF-8 text, code point by code point, as the C library's UTF-8 locale
// defines it. Bytes that are not valid UTF-8 pass through unchanged, so a file name in some
// other encoding still compares consistently with itself.
std::string LowerCaseForm(std::string_view text);
// The same, appended to `out` (saves an allocation per text when folding many).
void AppendLowerCaseForm(std::string& out, std::string_view text);
std::string UpperCaseForm(std::string_view text);

// The lower case of one ASCII byte: "A".."Z" become "a".."z", every other byte stays. The
// fast path for texts that are plain ASCII, where it agrees with LowerCaseForm.
constexpr char AsciiLowerCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Number of code points in a UTF-8 text (an invalid byte counts as one).
std::size_t CharacterCount(std::string_view text);

// The first `count` code points of a UTF-8 text.
std::string_view FirstCharacters(std::string_view text, std::size_t count);

// The text without its last `count` code points ("" when it has no more than that).
std::string_view WithoutLastCharacters(std::string_view text, std::size_t count);

// The text with blanks (character 32 only) removed from both ends.
std::string TrimBlanks(std::string_view text);
