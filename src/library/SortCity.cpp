#include "library/SortCity.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <utility>
#include <vector>

#include "platform/NumberText.h"
#include "platform/TextCase.h"

namespace {

// The middle row of lo..hi, an exact half going to the even neighbour (1..2 gives 2,
// 2..3 gives 2, 3..4 gives 4). The rounding depends on the absolute row numbers, which is
// why the sort works with the table's own row numbers throughout.
long MiddleRow(long lo, long hi) {
    const long sum = lo + hi;
    const long half = sum >> 1;  // floor
    if ((sum & 1) == 0) return half;
    return (half & 1) == 0 ? half : half + 1;
}

// Sorts keys[lo - base .. hi - base] with the partition steps of the table sorts, carrying
// each key's original row along in `origin`. The two sides of a partition are disjoint, so
// sorting the smaller one first (by recursion) and the larger one by looping gives the same
// result as the plain two recursive calls while keeping the stack depth logarithmic.
template <typename Key, typename Before>
void QuickSortKeys(std::vector<Key>& keys, std::vector<long>& origin, long base, long lo, long hi, Before before) {
    while (lo < hi) {
        long i = lo;
        long j = hi;
        const Key pivot = keys[static_cast<std::size_t>(MiddleRow(lo, hi) - base)];
        while (i <= j) {
            while (before(keys[static_cast<std::size_t>(i - base)], pivot) && i < hi) ++i;
            while (before(pivot, keys[static_cast<std::size_t>(j - base)]) && j > lo) --j;
            if (i <= j) {
                std::swap(keys[static_cast<std::size_t>(i - base)], keys[static_cast<std::size_t>(j - base)]);
                std::swap(origin[static_cast<std::size_t>(i - base)], origin[static_cast<std::size_t>(j - base)]);
                ++i;
                --j;
            }
        }
        const long leftSize = j - lo;   // rows lo..j, when lo < j
        const long rightSize = hi - i;  // rows i..hi, when i < hi
        if (leftSize < rightSize) {
            if (lo < j) QuickSortKeys(keys, origin, base, lo, j, before);
            lo = i;
        } else {
            if (i < hi) QuickSortKeys(keys, origin, base, i, hi, before);
            hi = j;
        }
    }
}

template <typename Key, typename Before>
void SortByKeys(TextTable& table, long lo, long hi, int columnCount, std::vector<Key>& keys, Before before) {
    // Rows whose keys already stand in strict order are where any sort puts them: the
    // library sorted back into record order at each start is not moved again.
    const auto outOfOrder =
        std::adjacent_find(keys.begin(), keys.end(), [&](const Key& a, const Key& b) { return !before(a, b); });
    if (outOfOrder == keys.end()) return;
    std::vector<long> origin(keys.size());
    std::iota(origin.begin(), origin.end(), lo);
    QuickSortKeys(keys, origin, lo, lo, hi, before);
    table.ReorderRows(lo, origin, columnCount);
}

// The rows' order by their keys, as row numbers from lo.
template <typename Key, typename Before>
std::vector<long> OrderByKeys(std::vector<Key>& keys, long lo, Before before) {
    std::vector<long> origin(keys.size());
    std::iota(origin.begin(), origin.end(), lo);
    if (keys.size() > 1) QuickSortKeys(keys, origin, lo, lo, lo + static_cast<long>(keys.size()) - 1, before);
    return origin;
}

// The lower-case forms of `count` texts (`textOf(k)` for k from 0) side by side in `folded`,
// and a key into it for each. Each text is folded once, and the keys lying side by side keep
// the comparisons in the processor's cache for any table a person will have.
template <typename TextOf>
std::vector<std::string_view> FoldedKeys(std::size_t count, TextOf textOf, std::string& folded) {
    std::size_t bytes = 0;
    for (std::size_t k = 0; k < count; ++k) bytes += textOf(k).size();
    folded.reserve(bytes);  // most lower-case forms are as long as their texts
    std::vector<std::size_t> ends;
    ends.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        AppendLowerCaseForm(folded, textOf(k));
        ends.push_back(folded.size());
    }
    std::vector<std::string_view> keys;
    keys.reserve(ends.size());
    for (std::size_t k = 0, start = 0; k < ends.size(); start = ends[k++])
        keys.emplace_back(folded.data() + start, ends[k] - start);
    return keys;
}

template <typename Before>
void SortByText(TextTable& table, long lo, long hi, int column, int columnCount, Before before) {
    if (hi <= lo) return;
    std::string folded;
    std::vector<std::string_view> keys = FoldedKeys(
        static_cast<std::size_t>(hi - lo + 1),
        [&](std::size_t k) { return table.Text(column, lo + static_cast<long>(k)); }, folded);
    SortByKeys(table, lo, hi, columnCount, keys, before);
}

template <typename Before>
void SortByNumber(TextTable& table, long lo, long hi, int column, int columnCount, Before before) {
    if (hi <= lo) return;
    std::vector<std::int32_t> keys;
    keys.reserve(static_cast<std::size_t>(hi - lo + 1));
    for (long row = lo; row <= hi; ++row) keys.push_back(ToInt32(table.Text(column, row)));
    SortByKeys(table, lo, hi, columnCount, keys, before);
}

}  // namespace

void SortCity::QuickSortStringsAscending(TextTable& table, long lo, long hi, int column, int columnCount) const {
    SortByText(table, lo, hi, column, columnCount, std::less<>());
}

void SortCity::QuickSortStringsDescending(TextTable& table, long lo, long hi, int column, int columnCount) const {
    SortByText(table, lo, hi, column, columnCount, std::greater<>());
}

void SortCity::QuickSortNumericAscending(TextTable& table, long lo, long hi, int column, int columnCount) const {
    SortByNumber(table, lo, hi, column, columnCount, std::less<>());
}

void SortCity::QuickSortNumericDecending(TextTable& table, long lo, long hi, int column, int columnCount) const {
    SortByNumber(table, lo, hi, column, columnCount, std::greater<>());
}

std::vector<long> SortCity::OrderOfTexts(const std::vector<std::string_view>& texts, long lo, bool ascending) const {
    std::string folded;
    std::vector<std::string_view> keys = FoldedKeys(
        texts.size(), [&texts](std::size_t k) { return texts[k]; }, folded);
    std::vector<long> order =
        ascending ? OrderByKeys(keys, lo, std::less<>()) : OrderByKeys(keys, lo, std::greater<>());
    for (long& row : order) row -= lo;
    return order;
}

std::vector<long> SortCity::OrderOfNumbers(std::vector<std::int32_t> numbers, long lo, bool ascending) const {
    std::vector<long> order =
        ascending ? OrderByKeys(numbers, lo, std::less<>()) : OrderByKeys(numbers, lo, std::greater<>());
    for (long& row : order) row -= lo;
    return order;
}
