#include "library/clsMain.h"

#include <algorithm>
#include <span>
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
    // The records go out in pieces of a size that stays in the processor's cache: the whole
    // file made first (9 MB for 100,000 songs) would be fresh memory, zeroed, touched once
    // and given back, and that cost more than writing it.
    constexpr std::size_t PieceBytes = std::size_t{64} << 10;
    const bool replaced = ReplaceFileAtomicallyInPieces(RecordsFilePath(), [&](const ContentPieceWriter& write) {
        std::string piece;
        piece.reserve(PieceBytes + PieceBytes / 2);
        for (long row = 1; row <= table.RowCount(); ++row) {
            // A field longer than the file's 16-bit byte count cannot be stored faithfully;
            // keeping the previous file is better than writing a cut record.
            if (!AppendSongRecord(piece, table.Cell(Directory, row), table.Cell(FileName, row),
                                  table.Cell(Present, row), table.Cell(RecordNumber, row), table.Cell(Rank, row)))
                return false;
            if (piece.size() >= PieceBytes) {
                if (!write(piece)) return false;
                piece.clear();
            }
        }
        return write(piece);
    });
    if (!replaced) return false;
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
    // Room is made ahead for as many rows as the count promises, so a large library is not
    // moved again and again while it loads; only the fields that are kept get a block.
    loaded.ReserveRowsForAppending(std::clamp<long>(Settings.NumerOfRecordsInTheMain(), 1, MaximumRecordCount), Rank);
    long count = 0;
    bool tooMany = false;
    const bool read = ForEachSongRecordInFile(RecordsFilePath(), [&](const SongRecordView& record) {
        if (record[FileName - 1].empty()) return true;
        if (count == MaximumRecordCount) {
            tooMany = true;
            return false;
        }
        ++count;
        loaded.AppendRow(std::span(record.data(), Rank));
        return true;
    });
    if (!read || tooMany) return false;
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
