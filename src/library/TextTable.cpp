#include "library/TextTable.h"

TextTable::TextTable(int columnCount, long firstRow) : Columns(columnCount), First(firstRow) {}

void TextTable::ResizeRows(long rowCount) {
    Cells.resize(static_cast<std::size_t>(rowCount < 0 ? 0 : rowCount) * static_cast<std::size_t>(Columns));
}

void TextTable::ReplaceByEmptyRows(long rowCount) {
    Cells.clear();
    Cells.shrink_to_fit();
    ResizeRows(rowCount);
}
