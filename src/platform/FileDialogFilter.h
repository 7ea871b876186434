#pragma once

#include <string>
#include <vector>

// A file dialog filter "description|pattern;pattern..." taken apart.
struct FileDialogFilter {
    std::string Description;
    std::vector<std::string> Patterns;
};

// The description is trimmed of blanks; a text without "|" is all description and no pattern.
FileDialogFilter ParseFileDialogFilter(const std::string& filter);

// The patterns a file name on a case-sensitive file system must be matched with to find
// what the pattern meant on a system that ignores case: each letter becomes a bracket of
// both cases ("*.jpg" gives "*.[jJ][pP][gG]"), and the JPEG extension brings its long
// form ("*.jpg" also gives "*.[jJ][pP][eE][gG]").
std::vector<std::string> CaseBlindPatterns(const std::vector<std::string>& patterns);
