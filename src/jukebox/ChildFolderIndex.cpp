#include "jukebox/ChildFolderIndex.h"

#include "explorer/Folder.h"
#include "jukebox/PrefixPattern.h"
#include "platform/TextCase.h"

namespace {

// The filter's hash of a text, built byte by byte (FNV-1a), so that the hashes of all the
// beginnings of a name come from one pass over it.
constexpr std::uint64_t EmptyTextHash = 0xcbf29ce484222325ULL;
constexpr std::uint64_t NextHash(std::uint64_t hash, char byte) {
    return (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3ULL;
}

std::uint64_t HashOf(std::string_view text) {
    std::uint64_t hash = EmptyTextHash;
    for (const char byte : text) hash = NextHash(hash, byte);
    return hash;
}

// 2^17 bits (16 KiB) and two bits per text: for ten thousand children about one false
// alarm in fifty.
constexpr int FilterBits = 17;
constexpr std::size_t FilterWords = (std::size_t{1} << FilterBits) / 64;

// The top 17 bits of each product give a bit number from 0 to 131071, so one hash yields both.
std::pair<std::size_t, std::size_t> FilterBitsOf(std::uint64_t hash) {
    return {static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ULL) >> (64 - FilterBits)),
            static_cast<std::size_t>((hash * 0xC2B2AE3D27D4EB4FULL) >> (64 - FilterBits))};
}

}  // namespace

void ChildFolderIndex::AddToFilter(std::uint64_t hash) {
    if (PlainTextFilter.empty()) PlainTextFilter.resize(FilterWords, 0);
    const auto [first, second] = FilterBitsOf(hash);
    PlainTextFilter[first / 64] |= std::uint64_t{1} << (first % 64);
    PlainTextFilter[second / 64] |= std::uint64_t{1} << (second % 64);
}

bool ChildFolderIndex::FilterMayHold(std::uint64_t hash) const {
    // The filter is made with the first plain text, so an empty one means there is none to find,
    // and indexing it would run out of range.
    if (PlainTextFilter.empty()) return false;
    const auto [first, second] = FilterBitsOf(hash);
    return (PlainTextFilter[first / 64] >> (first % 64) & 1) && (PlainTextFilter[second / 64] >> (second % 64) & 1);
}

ChildFolderIndex::ChildFolderIndex(const Folder& parent, Rule rule) : MatchRule(rule) {
    FirstPositionOfText.reserve(static_cast<std::size_t>(parent.ChildCount()) * 2);
    for (int position = 0; position < parent.ChildCount(); ++position)
        ChildAdded(parent.Child(position)->Text(), position);
}

void ChildFolderIndex::ChildAdded(const std::string& text, int position) {
    if (MatchRule == Rule::Exact) {
        // try_emplace keeps the earlier entry, so of two children "Rock" at positions 2 and 5 the
        // table answers 2.
        FirstPositionOfText.try_emplace(text, position);
        return;
    }
    std::string lower = LowerCaseForm(text);
    if (HasPatternCharacters(lower)) {
        PatternChildren.emplace_back(position, std::move(lower) + "*");
    } else {
        if (PlainTextLengths.size() <= lower.size()) PlainTextLengths.resize(lower.size() + 1, false);
        PlainTextLengths[lower.size()] = true;
        AddToFilter(HashOf(lower));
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
        const std::string_view text(lower);
        std::uint64_t hash = EmptyTextHash;  // of text.substr(0, end)
        // Every beginning of the name that ends between two characters, the empty one too.
        for (std::size_t end = 0;;) {
            if (end < PlainTextLengths.size() && PlainTextLengths[end] && FilterMayHold(hash)) {
                const auto found = FirstPositionOfText.find(std::string(text.substr(0, end)));
                if (found != FirstPositionOfText.end() && found->second < best) best = found->second;
            }
            if (end >= text.size() || end + 1 >= PlainTextLengths.size()) break;
            // An ASCII byte is a character of its own; only other bytes need decoding.
            const std::size_t next =
                static_cast<unsigned char>(text[end]) < 0x80 ? 1 : FirstCharacters(text.substr(end), 1).size();
            for (std::size_t k = end; k < end + next; ++k) hash = NextHash(hash, text[k]);
            end += next;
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
