#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Folder;

// Finds the first child of one folder that takes a name, in time that does not grow with
// the number of children, so filing a hundred thousand songs under ten thousand artists
// stays quick. The answer is always the one a walk over the children in order would give.
//
// Prefix rule (artists, years): a child takes the name when the lower-case name matches the
// child's lower-case text followed by "*" (MatchesPattern). For a child without pattern
// characters that means its text begins the name, so those children sit in a table from
// lower-case text to first position, probed with every beginning of the name; the few
// children whose text holds "*", "?", "#" or "[" are tried one by one.
// Exact rule (genres): the child's text equals the name, letter case included.
class ChildFolderIndex {
public:
    enum class Rule { Prefix, Exact };

    ChildFolderIndex(const Folder& parent, Rule rule);

    // The position of the first child among the first `childCount` children that takes the
    // name; -1 when none does.
    int FirstMatch(std::string_view name, int childCount) const;
    // Tells the index about a child appended to the folder at `position`.
    void ChildAdded(const std::string& text, int position);

private:
    static constexpr int None = std::numeric_limits<int>::max();

    Rule MatchRule;
    std::unordered_map<std::string, int> FirstPositionOfText;
    // Prefix rule: which byte lengths the plain texts have, so only beginnings of a length
    // that some child has are looked up.
    std::vector<bool> PlainTextLengths;
    // Prefix rule: a small filter over the plain texts, asked for every beginning of a name
    // before the table is. Real artist names have every length from 5 to 30, so nearly
    // every beginning has the length of some child's text, while only one or two are the
    // text of a child: the filter (a few kilobytes, in the processor's cache) answers the
    // others without a probe of the large table. A set bit can be a false alarm, a clear
    // one never is, so the answer stays exactly that of the table.
    std::vector<std::uint64_t> PlainTextFilter;
    void AddToFilter(std::uint64_t hash);
    bool FilterMayHold(std::uint64_t hash) const;
    // Prefix rule: children whose lower-case text holds pattern characters, in child order.
    std::vector<std::pair<int, std::string>> PatternChildren;
};
