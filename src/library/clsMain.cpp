#include "library/clsMain.h"

#include <stdexcept>

#include "library/SortCity.h"
#include "platform/AtomicFile.h"
#include "library/clsINI.h"

namespace {

void CheckField(int field) {
    if (field < 1 || field > SongFieldCount) throw std::out_of_range("song field " + std::to_string(field));
}

}  // namespace

clsMain::clsMain(clsINI& settings, std::string settingsFilePath, SortCity& sorter)
    : Settings(settings), SettingsFilePath(std::move(settingsFilePath)), Sorter(sorter) {}

const std::string& clsMain::Mp3Info(int field, long row) const {
    CheckField(field);
    if (row < 1 || row > Table.RowCount()) throw std::out_of_range("song row " + std::to_string(row));
    return Table.Cell(field, row);
}

void clsMain::Mp3Info(int field, long row, std::string text) {
    CheckField(field);
    if (row < 1) throw std::out_of_range("song row " + std::to_string(row));
    if (row > Table.RowCount()) Table.ResizeRows(row);
    Table.Cell(field, row) = std::move(text);
}

std::string clsMain::RecordsFilePath() const { return Settings.LocOfGroupingDir() + "FileLocNames.lmz"; }

void clsMain::Save() {
    // Read only: a column that was never written must not be made just to be saved.
    const TextTable& table = Table;
    std::size_t size = 0;
    for (long row = 1; row <= table.RowCount(); ++row) {
        size += 2 * SongFieldCount;
        for (int field = Directory; field <= Rank; ++field) size += table.Cell(field, row).size();
    }
    std::string bytes;
    bytes.reserve(size);
    for (long row = 1; row <= table.RowCount(); ++row) {
        const bool fits = AppendSongRecord(bytes, table.Cell(Directory, row), table.Cell(FileName, row), table.Cell(Present, row),
                                           table.Cell(RecordNumber, row), table.Cell(Rank, row));
        // A field longer than the file's 16-bit byte count cannot be stored faithfully;
        // keeping the previous file is better than writing a cut record.
        if (!fits) return;
    }
    if (!ReplaceFileAtomically(RecordsFilePath(), bytes)) return;
    Dirty = false;
    Settings.NumerOfRecordsInTheMain(static_cast<std::int32_t>(Table.RowCount()));
    Settings.Save(SettingsFilePath);
}

bool clsMain::LoadMain() {
    const long count = Settings.NumerOfRecordsInTheMain();
    if (count < 1 || count > MaximumRecordCount) return false;
    // Every cell is overwritten or emptied below; reusing the cells' storage makes a reload
    // of a large library several times faster than building a new table.
    Table.ResizeRows(count);
    // The file holds no reserved fields: they are empty after a load, and a column that
    // holds nothing costs nothing (a fresh library never makes those cells at all).
    for (int field = Rank + 1; field <= SongFieldCount; ++field) Table.ClearColumn(field);
    long emptied = 1;  // rows from here on have not been emptied yet
    const auto emptyRowsUpTo = [&](long last) {
        for (; emptied <= last; ++emptied) {
            for (int field = Directory; field <= Rank; ++field) Table.Cell(field, emptied).clear();
        }
    };

    long row = 1;
    bool tooMany = false;
    const bool read = ForEachSongRecordInFile(RecordsFilePath(), [&](const SongRecordView& record) {
        if (record[FileName - 1].empty()) return true;
        if (row > count) {
            tooMany = true;
            return false;
        }
        for (int field = Directory; field <= Rank; ++field) Table.Cell(field, row).assign(record[static_cast<std::size_t>(field - 1)]);
        emptied = ++row;
        return true;
    });
    if (!read) {
        // A file that cannot be read, or not to its end, loads nothing.
        emptied = 1;
        emptyRowsUpTo(count);
        return false;
    }
    if (tooMany) return false;
    emptyRowsUpTo(count);
    Dirty = false;
    return true;
}

bool clsMain::Sort(bool ascending, bool text, int field) {
    CheckField(field);
    if (!Mp3MainHasSomeMembers()) return false;
    const long last = Table.RowCount();
    if (ascending && text) Sorter.QuickSortStringsAscending(Table, 1, last, field, SongFieldCount);
    if (ascending && !text) Sorter.QuickSortNumericAscending(Table, 1, last, field, SongFieldCount);
    if (!ascending && text) Sorter.QuickSortStringsDescending(Table, 1, last, field, SongFieldCount);
    if (!ascending && !text) Sorter.QuickSortNumericDecending(Table, 1, last, field, SongFieldCount);
    return true;
}
