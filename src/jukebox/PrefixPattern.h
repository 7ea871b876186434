#pragma once

#include <string_view>

// Wildcard matching as the grouping's prefix rule uses it. In a pattern "*" stands for any
// run of characters (also none), "?" for any one character, "#" for any one digit 0-9, and
// a bracket list for one character of the list: "[abc]", ranges "[a-z]", and "[!...]" for
// one character not in the list; inside brackets "*", "?" and "#" are plain characters, and
// "-" first or last in the list is itself. "[]" stands for no character at all. Every other
// character stands for itself, exactly.
//
// A "[" without a closing "]" stands for itself: such a folder name can only come from the
// user, and comparing it as typed is what the user sees.
//
// Characters are code points of UTF-8 text (a byte that is not valid UTF-8 is a character
// of its own), and ranges order them by code point. The whole text must match the whole
// pattern.
bool MatchesPattern(std::string_view text, std::string_view pattern);

// True when the text holds a character that makes it more than plain text as a pattern.
bool HasPatternCharacters(std::string_view text);
