#include "platform/FileDialogFilter.h"

#include <algorithm>

namespace {

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string AsciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Each ASCII letter becomes a bracket pair and everything else is copied, so "*.mp3" gives
// "*.[mM][pP]3".
std::string CaseBlind(const std::string& pattern) {
    std::string result;
    for (const char c : pattern) {
        const bool lower = c >= 'a' && c <= 'z';
        const bool upper = c >= 'A' && c <= 'Z';
        if (!lower && !upper) {
            result += c;
            continue;
        }
        const char small = lower ? c : static_cast<char>(c - 'A' + 'a');
        result += '[';
        result += small;
        result += static_cast<char>(small - 'a' + 'A');
        result += ']';
    }
    return result;
}

}  // namespace

FileDialogFilter ParseFileDialogFilter(const std::string& filter) {
    FileDialogFilter parsed;
    const std::size_t bar = filter.find('|');
    parsed.Description = Trimmed(filter.substr(0, bar));
    if (bar == std::string::npos) return parsed;
    const std::string patterns = filter.substr(bar + 1);
    std::size_t start = 0;
    // Without a further semicolon, end is the text's size and start goes one past it, which ends
    // the loop: "*.a;*.b" has size 7, and start runs 0, 4, 8.
    while (start <= patterns.size()) {
        const std::size_t end = std::min(patterns.find(';', start), patterns.size());
        const std::string pattern = Trimmed(patterns.substr(start, end - start));
        if (!pattern.empty()) parsed.Patterns.push_back(pattern);
        start = end + 1;
    }
    return parsed;
}

std::vector<std::string> CaseBlindPatterns(const std::vector<std::string>& patterns) {
    std::vector<std::string> result;
    auto add = [&](const std::string& pattern) {
        const std::string blind = CaseBlind(pattern);
        // Compared after conversion, so "*.JPG" and "*.jpg" give one entry.
        if (std::find(result.begin(), result.end(), blind) == result.end()) result.push_back(blind);
    };
    for (const std::string& pattern : patterns) {
        add(pattern);
        // Pictures saved as JPEG carry either extension.
        if (AsciiLower(pattern) == "*.jpg") add("*.jpeg");
    }
    return result;
}
