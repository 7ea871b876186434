#include "library/TextTable.h"

#include <algorithm>

TextTable::TextTable(int columnCount, long firstRow) : First(firstRow), Columns(static_cast<std::size_t>(columnCount)) {}

void TextTable::ResizeRows(long rowCount) {
    for (std::vector<std::string>& column : Columns) column.resize(static_cast<std::size_t>(std::max(rowCount, 0L)));
}

void TextTable::ReserveRows(long rowCount) {
    for (std::vector<std::string>& column : Columns) column.reserve(static_cast<std::size_t>(std::max(rowCount, 0L)));
}

void TextTable::ReorderRows(long lo, const std::vector<long>& origin, int columnCount) {
    std::vector<std::string> moved(origin.size());
    for (int c = 0; c < columnCount; ++c) {
        std::vector<std::string>& column = Columns[static_cast<std::size_t>(c)];
        const auto begin = column.begin() + static_cast<std::ptrdiff_t>(Index(lo));
        const auto end = begin + static_cast<std::ptrdiff_t>(origin.size());
        if (std::all_of(begin, end, [](const std::string& cell) { return cell.empty(); })) continue;
        for (std::size_t k = 0; k < origin.size(); ++k) moved[k] = std::move(column[Index(origin[k])]);
        std::move(moved.begin(), moved.end(), begin);
    }
}
