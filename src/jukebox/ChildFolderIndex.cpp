#include "jukebox/ChildFolderIndex.h"

#include "explorer/Folder.h"
#include "jukebox/PrefixPattern.h"
#include "platform/TextCase.h"

ChildFolderIndex::ChildFolderIndex(const Folder& parent, Rule rule) : MatchRule(rule) {
    FirstPositionOfText.reserve(static_cast<std::size_t>(parent.ChildCount()) * 2);
    for (int position = 0; position < parent.ChildCount(); ++position)
        ChildAdded(parent.Child(position)->Text(), position);
}

void ChildFolderIndex::ChildAdded(const std::string& text, int position) {
    if (MatchRule == Rule::Exact) {
        FirstPositionOfText.try_emplace(text, position);
        return;
    }
    std::string lower = LowerCaseForm(text);
    if (HasPatternCharacters(lower)) {
        PatternChildren.emplace_back(position, std::move(lower) + "*");
    } else {
        if (PlainTextLengths.size() <= lower.size()) PlainTextLengths.resize(lower.size() + 1, false);
        PlainTextLengths[lower.size()] = true;
        FirstPositionOfText.try_emplace(std::move(lower), position);
    }
}

int ChildFolderIndex::FirstMatch(std::string_view name, int childCount) const {
    int best = None;
    if (MatchRule == Rule::Exact) {
        const auto found = FirstPositionOfText.find(std::string(name));
        if (found != FirstPositionOfText.end()) best = found->second;
    } else {
        const std::string lower = LowerCaseForm(name);
        std::string beginning;
        beginning.reserve(lower.size());
        // Every beginning of the name that ends between two characters, the empty one too.
        for (std::size_t end = 0;;) {
            if (end < PlainTextLengths.size() && PlainTextLengths[end]) {
                const auto found = FirstPositionOfText.find(beginning);
                if (found != FirstPositionOfText.end() && found->second < best) best = found->second;
            }
            if (end >= lower.size() || end + 1 >= PlainTextLengths.size()) break;
            const std::string_view next = FirstCharacters(std::string_view(lower).substr(end), 1);
            beginning += next;
            end += next.size();
        }
        for (const auto& [position, pattern] : PatternChildren) {
            if (position >= best) break;
            if (MatchesPattern(lower, pattern)) {
                best = position;
                break;
            }
        }
    }
    return best < childCount ? best : -1;
}
