#pragma once

#include <cstddef>
#include <memory>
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
//
// A column holds its cells in one of two ways. Written cell by cell, it holds a text object
// per cell. Filled from bytes the table keeps (KeepBytes: a load keeps the records file's
// own bytes), it holds only where each cell lies in them, as the place of its 16-bit byte
// count, which the bytes follow (the records file's own layout): a library of 100,000
// songs is then not 200,000 allocations of the heap, whose cost depends on what the heap
// went through before, but one block the size of the file and eight bytes a cell. Text()
// reads either kind as it is; Cell(), which hands out a text object, first makes the
// objects of a kept column (once, for the whole column), so the library's own work reads
// with Text().
class TextTable {
public:
    TextTable(int columnCount, long firstRow);

    int ColumnCount() const { return static_cast<int>(Columns.size()); }
    long FirstRow() const { return First; }
    long LastRow() const { return First + RowCount() - 1; }
    long RowCount() const { return Rows; }

    // Precondition: 1 <= column <= ColumnCount() and FirstRow() <= row <= LastRow().
    // The writable cell gives its column a block when it has none yet. Both make the text
    // objects of a kept column: a table is not read from two threads at once.
    std::string& Cell(int column, long row) { return InUse(column)[Index(row)]; }
    const std::string& Cell(int column, long row) const;

    // The cell's text without making anything. It stays valid until its column changes
    // (a cell set, rows added, removed or moved) or is read through Cell().
    std::string_view Text(int column, long row) const {
        const Column& cells = Columns[static_cast<std::size_t>(column - 1)];
        switch (cells.Held) {
            case Holding::Kept: return KeptText(cells.Kept[Index(row)]);
            case Holding::Strings: return cells.Strings[Index(row)];
            case Holding::Follows: return KeptText(FollowerPlace(column, row));
            case Holding::Nothing: break;
        }
        return {};
    }

    // Replaces the cell's text, in whichever way its column holds its cells (a text longer
    // than a byte count can tell turns a kept column into text objects); a column without
    // a block gets one of text objects when the text is not empty. MoveText takes the text
    // object itself where the column holds objects.
    void SetText(int column, long row, std::string_view text);
    void MoveText(int column, long row, std::string&& text);

    // Empties every cell of the column and gives its block back.
    void ClearColumn(int column);

    // Grows or shrinks to `rowCount` rows; rows that stay keep their cells, new rows are empty.
    void ResizeRows(long rowCount);

    // Makes room for `rowCount` rows without adding any.
    void ReserveRows(long rowCount);

    // Makes room for `rowCount` rows in columns 1 to `columnCount`, also in those that hold
    // no block yet: for a caller about to append that many rows with texts in them
    // (AppendRow).
    void ReserveRowsForAppending(long rowCount, int columnCount);

    // Adds a row at the end with `cells` in columns 1 to cells.size() (at most ColumnCount())
    // and the other columns empty. Each text is made once, in its place: rows made empty
    // first and then filled pay for every cell twice.
    void AppendRow(std::span<const std::string_view> cells);

    // The table keeps `bytes` as long as it lives (copies share them).
    void KeepBytes(std::shared_ptr<const char[]> bytes);
    // For a table without rows: makes as many rows as each of `columns` has places, column
    // c + 1 holding the texts at columns[c], each the place of a 16-bit little-endian byte
    // count followed by that many bytes, in bytes handed to KeepBytes; the other columns
    // stay empty. A load hands over whole columns: appending row by row, twelve columns a
    // row, cost more than reading the file.
    void TakeColumnsOfKeptTexts(std::vector<std::vector<const char*>> columns);
    // For a table whose column `first` holds kept texts (after TakeColumnsOfKeptTexts): the
    // texts of columns first + 1 .. last lie in the kept bytes right after that column's
    // text, in column order (the records file keeps a song's tags so), and only the place of
    // the first is held. A library of 100,000 songs then keeps its tags for eight bytes a
    // song beside the file's own bytes, not fifty-six. The columns of such a group still
    // read, write and move as any other; a text written into one of them puts the row's
    // texts of the group one after another again, in the table's own spare bytes.
    void GroupKeptColumns(int first, int last);

    // Moves rows into a new order: row lo + k receives, in columns 1 to columnCount, what
    // row origin[k] held. `origin` is a permutation of lo .. lo + origin.size() - 1.
    void ReorderRows(long lo, const std::vector<long>& origin, int columnCount);

private:
    enum class Holding : unsigned char { Nothing, Strings, Kept, Follows };
    struct Column {
        Holding Held = Holding::Nothing;
        std::vector<std::string> Strings;  // Rows text objects, when Held is Strings
        std::vector<const char*> Kept;     // Rows places in kept bytes, when Held is Kept
        // Held is Follows: the column is one of a group after its first (GroupKeptColumns),
        // and holds nothing of its own.
    };
    // Where the texts written into kept columns go: blocks that never move once made, so
    // the places of the texts already there stay valid. A copy of the table starts a block
    // of its own, never writing into one it shares.
    struct SpareRoom {
        SpareRoom() = default;
        SpareRoom(const SpareRoom&) {}
        SpareRoom& operator=(const SpareRoom&) {
            Block.reset();
            Used = Size = 0;
            return *this;
        }
        SpareRoom(SpareRoom&&) = default;
        SpareRoom& operator=(SpareRoom&&) = default;
        std::shared_ptr<char[]> Block;
        std::size_t Used = 0;
        std::size_t Size = 0;
    };

    std::size_t Index(long row) const { return static_cast<std::size_t>(row - First); }
    std::vector<std::string>& InUse(int column);
    // The column's cells as text objects, made from its kept places when it holds those.
    static void MakeTextObjects(Column& column);
    static std::string_view KeptText(const char* place) {
        const auto* count = reinterpret_cast<const unsigned char*>(place);
        return std::string_view(place + 2, static_cast<std::size_t>(count[0] | count[1] << 8));
    }
    // A copy of `text` in kept bytes, with its byte count; `text` is at most 0xFFFF bytes.
    const char* KeptCopy(std::string_view text) { return KeptCopies(std::span<const std::string_view>(&text, 1)); }
    // Copies of `texts`, each with its byte count, one after another; each at most 0xFFFF
    // bytes. A run of empty texts is NoKeptBytes.
    const char* KeptCopies(std::span<const std::string_view> texts);
    // The place of a following column's text: after the texts of the columns before it in
    // its group.
    const char* FollowerPlace(int column, long row) const {
        const char* place = Columns[static_cast<std::size_t>(GroupFirst - 1)].Kept[Index(row)];
        for (int before = GroupFirst; before < column; ++before) place += 2 + KeptText(place).size();
        return place;
    }
    bool InGroup(int column) const { return GroupFirst > 0 && column >= GroupFirst && column <= GroupLast; }
    // Gives every following column of the group the places of its own texts (Kept), and
    // ends the group.
    void Ungroup() const;
    // Writes a text into a column of the group, as long as the text fits a byte count.
    void SetGroupedText(int column, long row, std::string_view text);
    static constexpr std::size_t LongestKeptText = 0xFFFF;
    // Zero byte counts enough for a whole row: a group of empty texts as well as one.
    static constexpr char NoKeptBytes[32] = {};
    static const std::string& NoText();

    long First;
    long Rows = 0;
    // A column either holds Rows cells or none (it has never been written to since it was
    // last cleared). Mutable: a const read through Cell() makes a kept column's objects.
    mutable std::vector<Column> Columns;
    // The kept group (GroupKeptColumns): its first and last column, 0 for none.
    mutable int GroupFirst = 0, GroupLast = 0;
    std::vector<std::shared_ptr<const char[]>> KeptBytes;
    SpareRoom Spare;
};
