/*
 * Stores each column as a separate vector whose size is either 0, meaning unwritten, or the shared
 * row count. Operations on rows pass over unwritten columns, which catch up to the row count when
 * a text first arrives. Reserving changes capacity alone, so a reserved column still counts as
 * unwritten.
 */
#include "library/TextTable.h"

#include <algorithm>

TextTable::TextTable(int columnCount, long firstRow) : First(firstRow), Columns(static_cast<std::size_t>(columnCount)) {}

// Cell returns a reference, so the empty text has to outlive the call.
const std::string& TextTable::NoText() {
    static const std::string empty;
    return empty;
}

void TextTable::ResizeRows(long rowCount) {
    const long rows = std::max(rowCount, 0L);
    for (std::vector<std::string>& column : Columns) {
        if (!column.empty()) column.resize(static_cast<std::size_t>(rows));
    }
    Rows = rows;
}

void TextTable::ReserveRows(long rowCount) {
    // Only the columns in use: the others get their block when first written.
    for (std::vector<std::string>& column : Columns) {
        if (!column.empty()) column.reserve(static_cast<std::size_t>(std::max(rowCount, 0L)));
    }
}

void TextTable::ReserveRowsForAppending(long rowCount, int columnCount) {
    for (int column = 1; column <= columnCount; ++column)
        Columns[static_cast<std::size_t>(column - 1)].reserve(static_cast<std::size_t>(std::max(rowCount, 0L)));
}

void TextTable::AppendRow(std::span<const std::string_view> cells) {
    for (std::size_t c = 0; c < Columns.size(); ++c) {
        std::vector<std::string>& column = Columns[c];
        const std::string_view cell = c < cells.size() ? cells[c] : std::string_view();
        if (column.empty() && cell.empty()) continue;  // a column without a block stays so
        // Fills in the rows skipped so far: if the first three rows had no text here, the column
        // grows to 3 and the new cell lands at index 3.
        if (column.size() != static_cast<std::size_t>(Rows)) column.resize(static_cast<std::size_t>(Rows));
        column.emplace_back(cell);
    }
    ++Rows;
}

// Swapping with a temporary frees the memory, which clear() would keep.
void TextTable::ClearColumn(int column) { std::vector<std::string>().swap(Columns[static_cast<std::size_t>(column - 1)]); }

void TextTable::ReorderRows(long lo, const std::vector<long>& origin, int columnCount) {
    std::vector<std::string> moved(origin.size());
    for (int c = 0; c < columnCount; ++c) {
        std::vector<std::string>& column = Columns[static_cast<std::size_t>(c)];
        if (column.empty()) continue;  // no block: every cell is empty
        const auto begin = column.begin() + static_cast<std::ptrdiff_t>(Index(lo));
        const auto end = begin + static_cast<std::ptrdiff_t>(origin.size());
        if (std::all_of(begin, end, [](const std::string& cell) { return cell.empty(); })) continue;
        // Goes through a buffer because writing in place would overwrite cells still to be read.
        // With lo 1 and origin {3, 1, 2}, row 1 receives old row 3 and row 2 old row 1.
        for (std::size_t k = 0; k < origin.size(); ++k) moved[k] = std::move(column[Index(origin[k])]);
        std::move(moved.begin(), moved.end(), begin);
    }
}
