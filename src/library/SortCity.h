#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "library/TextTable.h"

// The four quicksorts of a text table by one column. They move whole rows (columns 1 to
// `columnCount`) and are not stable; rows with equal keys end where this particular
// partitioning puts them, and callers such as the duplicate removal of the library depend
// on that order, so the partition steps must stay exactly as they are.
//
// Text keys are the lower-case form of the cell, compared by character code; number keys
// are the cell read as a 32-bit whole number (a cell that is not one raises
// ConversionFailure before anything moves). Callers never pass an empty range.
class SortCity {
public:
    void QuickSortStringsAscending(TextTable& table, long lo, long hi, int column, int columnCount) const;
    void QuickSortStringsDescending(TextTable& table, long lo, long hi, int column, int columnCount) const;
    void QuickSortNumericAscending(TextTable& table, long lo, long hi, int column, int columnCount) const;
    void QuickSortNumericDecending(TextTable& table, long lo, long hi, int column, int columnCount) const;

    // The order those sorts would give rows lo, lo + 1, ... whose cells of the sorted column
    // hold `texts` (or `numbers`), without a table: entry k is the index of the text that
    // would end in row lo + k. For a caller that sorts something else by the same rule.
    std::vector<long> OrderOfTexts(const std::vector<std::string_view>& texts, long lo, bool ascending) const;
    std::vector<long> OrderOfNumbers(std::vector<std::int32_t> numbers, long lo, bool ascending) const;
};
