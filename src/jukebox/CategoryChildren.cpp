#include "jukebox/CategoryChildren.h"

#include <algorithm>
#include <array>
#include <vector>

#include "explorer/Folder.h"
#include "platform/TextCase.h"
#include "tags/GenreSpelling.h"

namespace {

bool IsJoinMark(char c) { return c == ',' || c == '/' || c == ';' || c == '(' || c == '[' || c == '{'; }

constexpr std::array<std::string_view, 12> JoinWords = {"&",     "and", "+",   "x",  "with",      "feat",
                                                        "feat.", "ft",  "ft.", "vs", "featuring", "vs."};

// Whether a join begins at `at` of the lower-case name `lower`: a join mark, or a blank
// followed by a join mark or by a join word that ends at a blank or the end.
bool JoinAt(std::string_view lower, std::size_t at) {
    if (IsJoinMark(lower[at])) return true;
    if (lower[at] != ' ' || at + 1 >= lower.size()) return false;
    if (IsJoinMark(lower[at + 1])) return true;
    const std::size_t wordEnd = std::min(lower.find(' ', at + 1), lower.size());
    const std::string_view word = lower.substr(at + 1, wordEnd - at - 1);
    return std::find(JoinWords.begin(), JoinWords.end(), word) != JoinWords.end();
}

}  // namespace

CategoryChildren::CategoryChildren(const Folder& parent, Rule rule) : Kind(rule) {
    for (int position = 0; position < parent.ChildCount(); ++position) ChildAdded(*parent.Child(position));
}

void CategoryChildren::ChildAdded(Folder& child) {
    // A child made later takes its name only where no child of that name was before it: the
    // grouping makes a child only for a name that none takes.
    // Artists and years are looked for only by their lower-case forms, decades only as
    // they are.
    if (Kind == Rule::Genre || Kind == Rule::Exact) ByText.try_emplace(child.Text(), &child);
    if (Kind != Rule::Exact) ByLowerCaseText.try_emplace(LowerCaseForm(child.Text()), &child);
}

Folder* CategoryChildren::Found(const std::unordered_map<std::string, Folder*>& map, const std::string& key) const {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

Folder* CategoryChildren::Taker(std::string_view name) const {
    switch (Kind) {
        case Rule::Artist: return ArtistTaker(name);
        case Rule::Genre:
            if (GenreSpelling::IsKnownGenre(name)) return Found(ByText, std::string(name));
            return Found(ByLowerCaseText, LowerCaseForm(name));
        case Rule::Exact: return Found(ByText, std::string(name));
        case Rule::Year: return Found(ByLowerCaseText, LowerCaseForm(name));
    }
    return nullptr;
}

Folder* CategoryChildren::ArtistTaker(std::string_view name) const {
    const std::string lower = LowerCaseForm(name);
    if (Folder* exact = Found(ByLowerCaseText, lower)) return exact;
    // The longest beginning of the name that is a child's text and is followed by a join.
    // Joins are ASCII, so each place is between two characters of the name.
    for (std::size_t at = lower.size(); at-- > 1;) {
        if (!JoinAt(lower, at)) continue;
        if (Folder* joined = Found(ByLowerCaseText, lower.substr(0, at))) return joined;
    }
    return nullptr;
}

bool ChildrenAreSorted(const Folder& parent) {
    std::string previous;
    for (int position = 0; position < parent.ChildCount(); ++position) {
        std::string key = LowerCaseForm(parent.Child(position)->Text());
        if (position > 0 && key < previous) return false;
        previous = std::move(key);
    }
    return true;
}

int SortedPlaceOfNewChild(const Folder& parent, std::string_view text, bool childrenSorted) {
    const std::string key = LowerCaseForm(text);
    const auto sortsAfter = [&](int position) { return key < LowerCaseForm(parent.Child(position)->Text()); };
    if (!childrenSorted) {
        for (int position = 0; position < parent.ChildCount(); ++position) {
            if (sortsAfter(position)) return position;
        }
        return parent.ChildCount();
    }
    int low = 0, high = parent.ChildCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (sortsAfter(middle)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}
