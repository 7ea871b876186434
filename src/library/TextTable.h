#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A two-dimensional table of texts addressed (column, row): columns run from 1, rows from a
// first row chosen at creation (the song library counts from 1, a jukebox window's
// temporary sort table from 0).
//
// Each column is held in one block of its own. The sorts read one column and move rows
// around; a column of a large library fits in the processor's cache where the whole
// table does not, and a column that is empty throughout (the library's reserved fields)
// can be passed over when rows move. A column that has never been written to holds no block
// at all: the library's seven reserved fields then cost nothing, neither memory nor the
// time to make 700,000 empty texts when a library of 100,000 songs is loaded.
class TextTable {
public:
    TextTable(int columnCount, long firstRow);

    int ColumnCount() const { return static_cast<int>(Columns.size()); }
    long FirstRow() const { return First; }
    long LastRow() const { return First + RowCount() - 1; }
    long RowCount() const { return Rows; }

    // Precondition: 1 <= column <= ColumnCount() and FirstRow() <= row <= LastRow().
    // The writable cell gives its column a block when it has none yet.
    std::string& Cell(int column, long row) { return InUse(column)[Index(row)]; }
    const std::string& Cell(int column, long row) const {
        const std::vector<std::string>& cells = Columns[static_cast<std::size_t>(column - 1)];
        return cells.empty() ? NoText() : cells[Index(row)];
    }

    // Empties every cell of the column and gives its block back.
    void ClearColumn(int column);

    // Grows or shrinks to `rowCount` rows; rows that stay keep their cells, new rows are empty.
    void ResizeRows(long rowCount);

    // Makes room for `rowCount` rows without adding any.
    void ReserveRows(long rowCount);

    // Makes room for `rowCount` rows in columns 1 to `columnCount`, also in those that hold
    // no block yet: for a caller about to append that many rows with texts in them.
    void ReserveRowsForAppending(long rowCount, int columnCount);

    // Adds a row at the end with `cells` in columns 1 to cells.size() (at most ColumnCount())
    // and the other columns empty. Each text is made once, in its place: a load of 100,000
    // songs that made its rows empty first and then filled them paid for every cell twice.
    void AppendRow(std::span<const std::string_view> cells);

    // Moves rows into a new order: row lo + k receives, in columns 1 to columnCount, what
    // row origin[k] held. `origin` is a permutation of lo .. lo + origin.size() - 1.
    void ReorderRows(long lo, const std::vector<long>& origin, int columnCount);

private:
    std::size_t Index(long row) const { return static_cast<std::size_t>(row - First); }
    std::vector<std::string>& InUse(int column) {
        std::vector<std::string>& cells = Columns[static_cast<std::size_t>(column - 1)];
        if (cells.size() != static_cast<std::size_t>(Rows)) cells.resize(static_cast<std::size_t>(Rows));
        return cells;
    }
    static const std::string& NoText();

    long First;
    long Rows = 0;
    // A column either holds Rows cells or none (it has never been written to since it was
    // last cleared).
    std::vector<std::vector<std::string>> Columns;
};
