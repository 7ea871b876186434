#pragma once

#include <string>
#include <string_view>

// The form in which a typed word is looked for in a song's texts: lower case, and the Latin
// letters without their marks, so that "bjork" finds "Björk" and "celine" finds "Céline"
// whoever typed the tag. Letters with marks (é, ñ, ł, ő, ş, ...) become their plain letter,
// the letters that stand for two (ß, æ, œ, ĳ, þ) become those two, ø and đ their plain
// letter, and combining marks (a tag written in decomposed form) are left out. Other
// characters take their lower-case form (LowerCaseForm); bytes that are not UTF-8 pass
// through unchanged.
std::string SearchForm(std::string_view text);
// The same, appended to `out`: one buffer serves a whole folder's texts.
void AppendSearchForm(std::string& out, std::string_view text);
