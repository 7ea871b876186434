#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A two-dimensional table of texts addressed (column, row): columns run from 1, rows from a
// first row chosen at creation (the song library counts from 1, a jukebox window's
// temporary sort table from 0). The cells are held row after row in one block, so a table
// of a hundred thousand songs costs one allocation, not one per row.
class TextTable {
public:
    TextTable(int columnCount, long firstRow);

    int ColumnCount() const { return Columns; }
    long FirstRow() const { return First; }
    long LastRow() const { return First + RowCount() - 1; }
    long RowCount() const { return static_cast<long>(Cells.size() / static_cast<std::size_t>(Columns)); }

    // Precondition: 1 <= column <= ColumnCount() and FirstRow() <= row <= LastRow().
    std::string& Cell(int column, long row) { return Cells[Offset(column, row)]; }
    const std::string& Cell(int column, long row) const { return Cells[Offset(column, row)]; }

    // Grows or shrinks to `rowCount` rows; rows that stay keep their cells, new rows are empty.
    void ResizeRows(long rowCount);
    // Drops every row, then makes `rowCount` empty rows.
    void ReplaceByEmptyRows(long rowCount);

private:
    std::size_t Offset(int column, long row) const {
        return static_cast<std::size_t>(row - First) * static_cast<std::size_t>(Columns) + static_cast<std::size_t>(column - 1);
    }

    int Columns;
    long First;
    std::vector<std::string> Cells;
};
