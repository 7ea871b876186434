#include "library/TextTable.h"

#include <algorithm>
#include <array>
#include <cstring>

TextTable::TextTable(int columnCount, long firstRow)
    : First(firstRow), Columns(static_cast<std::size_t>(columnCount)) {}

// Cell returns a reference, so the empty text has to outlive the call.
const std::string& TextTable::NoText() {
    static const std::string empty;
    return empty;
}

const std::string& TextTable::Cell(int column, long row) const {
    if (InGroup(column)) Ungroup();
    Column& cells = Columns[static_cast<std::size_t>(column - 1)];
    if (cells.Held == Holding::Kept) MakeTextObjects(cells);
    return cells.Held == Holding::Nothing ? NoText() : cells.Strings[Index(row)];
}

std::vector<std::string>& TextTable::InUse(int column) {
    if (InGroup(column)) Ungroup();
    Column& cells = Columns[static_cast<std::size_t>(column - 1)];
    if (cells.Held == Holding::Kept) MakeTextObjects(cells);
    cells.Held = Holding::Strings;
    if (cells.Strings.size() != static_cast<std::size_t>(Rows)) cells.Strings.resize(static_cast<std::size_t>(Rows));
    return cells.Strings;
}

void TextTable::MakeTextObjects(Column& column) {
    column.Strings.reserve(column.Kept.size());
    for (const char* place : column.Kept) column.Strings.emplace_back(KeptText(place));
    std::vector<const char*>().swap(column.Kept);
    column.Held = Holding::Strings;
}

const char* TextTable::KeptCopies(std::span<const std::string_view> texts) {
    std::size_t bytes = 0;
    for (const std::string_view text : texts) bytes += 2 + text.size();
    if (bytes == 2 * texts.size() && bytes <= sizeof NoKeptBytes) return NoKeptBytes;
    if (Spare.Size - Spare.Used < bytes) {
        // Blocks grow with what is written, so a maintenance that rewrites many cells
        // makes few of them.
        constexpr std::size_t LeastBlockBytes = 4096;
        Spare.Size = std::max({LeastBlockBytes, bytes, 2 * Spare.Size});
        Spare.Block = std::make_shared_for_overwrite<char[]>(Spare.Size);
        Spare.Used = 0;
        KeptBytes.push_back(Spare.Block);
    }
    char* const first = Spare.Block.get() + Spare.Used;
    char* at = first;
    for (const std::string_view text : texts) {
        at[0] = static_cast<char>(text.size() & 0xFF);
        at[1] = static_cast<char>(text.size() >> 8);
        if (!text.empty()) std::memcpy(at + 2, text.data(), text.size());
        at += 2 + text.size();
    }
    Spare.Used += bytes;
    return first;
}

void TextTable::GroupKeptColumns(int first, int last) {
    if (Columns[static_cast<std::size_t>(first - 1)].Held != Holding::Kept) return;
    for (int column = first + 1; column <= last; ++column) {
        Column& cells = Columns[static_cast<std::size_t>(column - 1)];
        cells = Column();
        cells.Held = Holding::Follows;
    }
    GroupFirst = first;
    GroupLast = last;
}

void TextTable::Ungroup() const {
    if (GroupFirst == 0) return;
    for (int column = GroupFirst + 1; column <= GroupLast; ++column) {
        std::vector<const char*> places(static_cast<std::size_t>(Rows));
        for (long row = First; row < First + Rows; ++row) places[Index(row)] = FollowerPlace(column, row);
        Column& cells = Columns[static_cast<std::size_t>(column - 1)];
        cells.Kept = std::move(places);
        cells.Held = Holding::Kept;
    }
    GroupFirst = GroupLast = 0;
}

void TextTable::SetGroupedText(int column, long row, std::string_view text) {
    if (text == Text(column, row)) return;
    constexpr int LargestGroup = sizeof NoKeptBytes / 2;
    std::array<std::string_view, LargestGroup> texts;
    const auto count = static_cast<std::size_t>(GroupLast - GroupFirst + 1);
    for (int c = GroupFirst; c <= GroupLast; ++c)
        texts[static_cast<std::size_t>(c - GroupFirst)] = c == column ? text : Text(c, row);
    Columns[static_cast<std::size_t>(GroupFirst - 1)].Kept[Index(row)] =
        KeptCopies(std::span<const std::string_view>(texts.data(), count));
}

void TextTable::SetText(int column, long row, std::string_view text) {
    if (InGroup(column)) {
        if (text.size() <= LongestKeptText) {
            SetGroupedText(column, row, text);
            return;
        }
        Ungroup();
    }
    Column& cells = Columns[static_cast<std::size_t>(column - 1)];
    if (cells.Held == Holding::Kept && text.size() <= LongestKeptText) {
        const char*& cell = cells.Kept[Index(row)];
        if (KeptText(cell) != text) cell = KeptCopy(text);
        return;
    }
    if (cells.Held == Holding::Nothing && text.empty()) return;  // a column without a block stays so
    InUse(column)[Index(row)] = text;
}

void TextTable::MoveText(int column, long row, std::string&& text) {
    if ((InGroup(column) || Columns[static_cast<std::size_t>(column - 1)].Held == Holding::Kept) &&
        text.size() <= LongestKeptText) {
        SetText(column, row, text);
        return;
    }
    InUse(column)[Index(row)] = std::move(text);
}

void TextTable::ResizeRows(long rowCount) {
    const auto rows = static_cast<std::size_t>(std::max(rowCount, 0L));
    for (Column& column : Columns) {
        if (column.Held == Holding::Strings) column.Strings.resize(rows);
        if (column.Held == Holding::Kept) column.Kept.resize(rows, NoKeptBytes);
    }
    Rows = static_cast<long>(rows);
}

void TextTable::ReserveRows(long rowCount) {
    // Only the columns in use: the others get their block when first written.
    const auto rows = static_cast<std::size_t>(std::max(rowCount, 0L));
    for (Column& column : Columns) {
        if (column.Held == Holding::Strings) column.Strings.reserve(rows);
        if (column.Held == Holding::Kept) column.Kept.reserve(rows);
    }
}

void TextTable::ReserveRowsForAppending(long rowCount, int columnCount) {
    for (int column = 1; column <= columnCount; ++column)
        Columns[static_cast<std::size_t>(column - 1)].Strings.reserve(static_cast<std::size_t>(std::max(rowCount, 0L)));
}

void TextTable::AppendRow(std::span<const std::string_view> cells) {
    const auto cellOf = [&](std::size_t c) { return c < cells.size() ? cells[c] : std::string_view(); };
    std::array<std::string_view, sizeof NoKeptBytes / 2> group;
    for (int c = GroupFirst; GroupFirst > 0 && c <= GroupLast; ++c) {
        group[static_cast<std::size_t>(c - GroupFirst)] = cellOf(static_cast<std::size_t>(c - 1));
        if (group[static_cast<std::size_t>(c - GroupFirst)].size() > LongestKeptText) Ungroup();
    }
    for (std::size_t c = 0; c < Columns.size(); ++c) {
        Column& column = Columns[c];
        const std::string_view cell = cellOf(c);
        if (GroupFirst > 0 && static_cast<int>(c) + 1 == GroupFirst) {
            column.Kept.push_back(KeptCopies(
                std::span<const std::string_view>(group.data(), static_cast<std::size_t>(GroupLast - GroupFirst + 1))));
            continue;
        }
        switch (column.Held) {
            case Holding::Follows: break;
            case Holding::Kept:
                if (cell.size() > LongestKeptText) MakeTextObjects(column);
                if (column.Held == Holding::Kept) {
                    column.Kept.push_back(KeptCopy(cell));
                } else {
                    column.Strings.emplace_back(cell);
                }
                break;
            case Holding::Strings: column.Strings.emplace_back(cell); break;
            case Holding::Nothing:
                if (cell.empty()) break;  // a column without a block stays so
                column.Held = Holding::Strings;
                column.Strings.resize(static_cast<std::size_t>(Rows));
                column.Strings.emplace_back(cell);
                break;
        }
    }
    ++Rows;
}

void TextTable::KeepBytes(std::shared_ptr<const char[]> bytes) { KeptBytes.push_back(std::move(bytes)); }

void TextTable::TakeColumnsOfKeptTexts(std::vector<std::vector<const char*>> columns) {
    GroupFirst = GroupLast = 0;
    Rows = columns.empty() ? 0 : static_cast<long>(columns.front().size());
    for (std::size_t c = 0; c < Columns.size(); ++c) {
        Column& column = Columns[c];
        column = Column();
        if (c < columns.size()) {
            column.Held = Holding::Kept;
            column.Kept = std::move(columns[c]);
        }
    }
}

void TextTable::ClearColumn(int column) {
    if (InGroup(column)) Ungroup();
    Column& cells = Columns[static_cast<std::size_t>(column - 1)];
    std::vector<std::string>().swap(cells.Strings);
    std::vector<const char*>().swap(cells.Kept);
    cells.Held = Holding::Nothing;
}

namespace {

// `moved` is room for the moved cells, made once for all columns of a reorder.
template <typename Cell, typename IsEmpty>
void MoveInto(std::vector<Cell>& cells, std::size_t lo, const std::vector<long>& origin, long first,
              std::vector<Cell>& moved, IsEmpty isEmpty) {
    const auto begin = cells.begin() + static_cast<std::ptrdiff_t>(lo);
    const auto end = begin + static_cast<std::ptrdiff_t>(origin.size());
    if (std::all_of(begin, end, isEmpty)) return;
    moved.resize(origin.size());
    for (std::size_t k = 0; k < origin.size(); ++k)
        moved[k] = std::move(cells[static_cast<std::size_t>(origin[k] - first)]);
    std::move(moved.begin(), moved.end(), begin);
}

}  // namespace

void TextTable::ReorderRows(long lo, const std::vector<long>& origin, int columnCount) {
    std::vector<std::string> movedStrings;
    std::vector<const char*> movedPlaces;
    // A group moves with its first column's places, unless it is moved only in part.
    if (GroupFirst > 0 && columnCount < GroupLast) Ungroup();
    for (int c = 0; c < columnCount; ++c) {
        Column& column = Columns[static_cast<std::size_t>(c)];
        if (c + 1 == GroupFirst) {
            MoveInto(column.Kept, Index(lo), origin, First, movedPlaces,
                     [](const char* cell) { return cell == nullptr; });
            continue;
        }
        // A column without a block has every cell empty.
        if (column.Held == Holding::Strings)
            MoveInto(column.Strings, Index(lo), origin, First, movedStrings,
                     [](const std::string& cell) { return cell.empty(); });
        if (column.Held == Holding::Kept)
            MoveInto(column.Kept, Index(lo), origin, First, movedPlaces,
                     [](const char* cell) { return KeptText(cell).empty(); });
    }
}
