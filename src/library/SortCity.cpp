#include "library/SortCity.h"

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

// Puts the rows in their sorted places: position k of the range receives the row that
// started at origin[k], in columns 1 to columnCount.
void ApplyOrder(TextTable& table, long lo, const std::vector<long>& origin, int columnCount) {
    std::vector<std::string> column(origin.size());
    for (int c = 1; c <= columnCount; ++c) {
        for (std::size_t k = 0; k < origin.size(); ++k) column[k] = std::move(table.Cell(c, origin[k]));
        for (std::size_t k = 0; k < origin.size(); ++k) table.Cell(c, lo + static_cast<long>(k)) = std::move(column[k]);
    }
}

template <typename MakeKey, typename Before>
void SortTable(TextTable& table, long lo, long hi, int column, int columnCount, MakeKey makeKey, Before before) {
    if (hi <= lo) return;
    using Key = decltype(makeKey(std::string()));
    std::vector<Key> keys;
    keys.reserve(static_cast<std::size_t>(hi - lo + 1));
    for (long row = lo; row <= hi; ++row) keys.push_back(makeKey(table.Cell(column, row)));
    std::vector<long> origin(static_cast<std::size_t>(hi - lo + 1));
    std::iota(origin.begin(), origin.end(), lo);
    QuickSortKeys(keys, origin, lo, lo, hi, before);
    ApplyOrder(table, lo, origin, columnCount);
}

std::string TextKey(const std::string& cell) { return LowerCaseForm(cell); }
std::int32_t NumberKey(const std::string& cell) { return ToInt32(cell); }

}  // namespace

void SortCity::QuickSortStringsAscending(TextTable& table, long lo, long hi, int column, int columnCount) const {
    SortTable(table, lo, hi, column, columnCount, TextKey, std::less<>());
}

void SortCity::QuickSortStringsDescending(TextTable& table, long lo, long hi, int column, int columnCount) const {
    SortTable(table, lo, hi, column, columnCount, TextKey, std::greater<>());
}

void SortCity::QuickSortNumericAscending(TextTable& table, long lo, long hi, int column, int columnCount) const {
    SortTable(table, lo, hi, column, columnCount, NumberKey, std::less<>());
}

void SortCity::QuickSortNumericDecending(TextTable& table, long lo, long hi, int column, int columnCount) const {
    SortTable(table, lo, hi, column, columnCount, NumberKey, std::greater<>());
}
