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

bool clsMain::Save() {
    std::size_t size = 0;
    for (long row = 1; row <= Table.RowCount(); ++row) {
        size += 2 * SongFieldCount;
        for (int field = Directory; field <= Rank; ++field) size += Table.Cell(field, row).size();
    }
    std::string bytes;
    bytes.reserve(size);
    for (long row = 1; row <= Table.RowCount(); ++row) {
        const bool fits = AppendSongRecord(bytes, Table.Cell(Directory, row), Table.Cell(FileName, row), Table.Cell(Present, row),
                                           Table.Cell(RecordNumber, row), Table.Cell(Rank, row));
        // A field longer than the file's 16-bit byte count cannot be stored faithfully;
        // keeping the previous file is better than writing a cut record.
        if (!fits) return false;
    }
    if (!ReplaceFileAtomically(RecordsFilePath(), bytes)) return false;
    Settings.NumerOfRecordsInTheMain(static_cast<std::int32_t>(Table.RowCount()));
    if (!Settings.Save(SettingsFilePath)) return false;
    Dirty = false;
    return true;
}

bool clsMain::LoadMain() {
    std::string bytes;
    if (!ReadRegularFile(RecordsFilePath(), bytes)) return false;
    long count = 0;
    {
        SongRecordReader reader(bytes);
        SongRecordView record;
        while (reader.Next(record)) {
            if (!record[FileName - 1].empty() && ++count > MaximumRecordCount) return false;
        }
    }
    // Every cell is overwritten or emptied below; reusing the cells' storage makes a reload
    // of a large library several times faster than building a new table.
    Table.ResizeRows(count);
    SongRecordReader reader(bytes);
    SongRecordView record;
    long row = 1;
    while (reader.Next(record)) {
        if (record[FileName - 1].empty()) continue;
        for (int field = Directory; field <= Rank; ++field) Table.Cell(field, row).assign(record[static_cast<std::size_t>(field - 1)]);
        for (int field = Rank + 1; field <= SongFieldCount; ++field) {
            if (!Table.Cell(field, row).empty()) Table.Cell(field, row).clear();
        }
        ++row;
    }
    if (Settings.NumerOfRecordsInTheMain() != count) {
        // A save was cut short between the two files, or its settings write failed.
        Settings.NumerOfRecordsInTheMain(static_cast<std::int32_t>(count));
        Settings.Save(SettingsFilePath);
    }
    Dirty = false;
    return count > 0;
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
