#include "library/clsMain.h"

#include <algorithm>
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
        if (!fits) return false;
    }
    if (!ReplaceFileAtomically(RecordsFilePath(), bytes)) return false;
    Settings.NumerOfRecordsInTheMain(static_cast<std::int32_t>(Table.RowCount()));
    if (!Settings.Save(SettingsFilePath)) return false;
    Dirty = false;
    return true;
}

bool clsMain::LoadMain() {
    // The records file is replaced whole by every save and tells its own length, while the
    // count in the settings is written after it and can be left behind: the file wins, and
    // the stored count only says how much room to make. The records go into a table of
    // their own, so a file that cannot be read leaves the library as it was.
    TextTable loaded(SongFieldCount, 1);
    const long expected = std::clamp<long>(Settings.NumerOfRecordsInTheMain(), 1, MaximumRecordCount);
    long count = 0;
    bool tooMany = false;
    const bool read = ForEachSongRecordInFile(RecordsFilePath(), [&](const SongRecordView& record) {
        if (record[FileName - 1].empty()) return true;
        if (count == MaximumRecordCount) {
            tooMany = true;
            return false;
        }
        // Rows are made ahead, as many as the count promises and then twice as many, so a
        // large library is not moved again and again while it loads.
        if (++count > loaded.RowCount()) loaded.ResizeRows(std::max(expected, 2 * loaded.RowCount()));
        for (int field = Directory; field <= Rank; ++field)
            loaded.Cell(field, count).assign(record[static_cast<std::size_t>(field - 1)]);
        return true;
    });
    if (!read || tooMany) return false;
    loaded.ResizeRows(count);
    Table = std::move(loaded);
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
