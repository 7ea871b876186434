#include "library/clsMain.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "library/SortCity.h"
#include "platform/AtomicFile.h"
#include "platform/NumberText.h"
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
    Table.MoveText(field, row, std::move(text));
}

std::string_view clsMain::Mp3Text(int field, long row) const {
    CheckField(field);
    if (row < 1 || row > Table.RowCount()) throw std::out_of_range("song row " + std::to_string(row));
    return Table.Text(field, row);
}

std::string clsMain::RecordsFilePath() const { return Settings.LocOfGroupingDir() + "FileLocNames.lmz"; }

bool clsMain::Save() {
    // Read as texts: a column that was never written must not be made just to be saved,
    // and the cells of a loaded library are saved from the bytes they were loaded from.
    const TextTable& table = Table;
    // The records go out in pieces of a size that stays in the processor's cache: the whole
    // file made first (9 MB for 100,000 songs) would be fresh memory, zeroed, touched once
    // and given back, and that cost more than writing it.
    constexpr std::size_t PieceBytes = std::size_t{64} << 10;
    constexpr std::size_t LargestRecordBytes = 2 * SongFieldCount + SongFieldCount * MaximumFieldBytes;
    const bool replaced = ReplaceFileAtomicallyInPieces(RecordsFilePath(), [&](const ContentPieceWriter& write) {
        // The records are written straight into the piece, which always has room for one
        // more record of the largest size: no text grows, and no byte is written twice.
        const auto piece = std::make_unique_for_overwrite<char[]>(PieceBytes + LargestRecordBytes);
        char* next = piece.get();
        for (long row = 1; row <= table.RowCount(); ++row) {
            const std::string_view directory = table.Text(Directory, row), fileName = table.Text(FileName, row),
                                   present = table.Text(Present, row), recordNumber = table.Text(RecordNumber, row),
                                   rank = table.Text(Rank, row);
            // A field longer than the file's 16-bit byte count cannot be stored faithfully;
            // keeping the previous file is better than writing a cut record.
            KeptFieldTexts kept;
            for (std::size_t k = 0; k < kept.size(); ++k)
                kept[k] = table.Text(FirstKeptField + static_cast<int>(k), row);
            if (!SongRecordFits(directory, fileName, present, recordNumber, rank) || !KeptFieldsFit(kept)) return false;
            next = PutSongRecord(next, directory, fileName, present, recordNumber, rank, kept);
            if (static_cast<std::size_t>(next - piece.get()) >= PieceBytes) {
                if (!write(std::string_view(piece.get(), static_cast<std::size_t>(next - piece.get())))) return false;
                next = piece.get();
            }
        }
        return write(std::string_view(piece.get(), static_cast<std::size_t>(next - piece.get())));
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
    // The fields stay in the bytes read from the file, which the table keeps: no text of
    // its own per field. Room is made ahead for as many rows as the count promises, so a
    // large library is not moved again and again while it loads. The kept tags (fields 6
    // to 12) lie one after another in a record, so only the place of the first is held
    // (TextTable::GroupKeptColumns): eight bytes a song for all seven.
    std::vector<std::vector<const char*>> columns(FirstKeptField);
    for (std::vector<const char*>& column : columns)
        column.reserve(
            static_cast<std::size_t>(std::clamp<long>(Settings.NumerOfRecordsInTheMain(), 1, MaximumRecordCount)));
    long count = 0;
    bool tooMany = false;
    const bool read = ForEachSongRecordInFileKept(
        RecordsFilePath(), [&](std::shared_ptr<const char[]> bytes) { loaded.KeepBytes(std::move(bytes)); },
        [&](const SongRecordView& record) {
            if (record[FileName - 1].empty()) return true;
            if (count == MaximumRecordCount) {
                tooMany = true;
                return false;
            }
            ++count;
            // Each field's bytes follow its 16-bit byte count, as the table keeps its texts.
            for (std::size_t field = 0; field < columns.size(); ++field)
                columns[field].push_back(record[field].data() - 2);
            return true;
        });
    loaded.TakeColumnsOfKeptTexts(std::move(columns));
    loaded.GroupKeptColumns(FirstKeptField, SongFieldCount);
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

KeptSongTags clsMain::KeptTagsOf(long row) const {
    KeptSongTags tags;
    tags.Title = Mp3Text(KeptTitle, row);
    tags.Artist = Mp3Text(KeptArtist, row);
    tags.Album = Mp3Text(KeptAlbum, row);
    tags.Track = static_cast<int>(ReadWholeNumber(Mp3Text(KeptTrack, row)).value_or(0));
    tags.Year = Mp3Text(KeptYear, row);
    tags.Genre = Mp3Text(KeptGenre, row);
    const std::string_view state = Mp3Text(KeptFileState, row);
    tags.Seconds = ReadWholeNumber(state.substr(0, state.find(' '))).value_or(-1);
    return tags;
}

bool clsMain::HasKeptTags(long row) const { return !Mp3Text(KeptFileState, row).empty(); }

SongFileState clsMain::KeptTagsFileState(long row) const {
    // Read for every song at every later start: three numbers taken in place.
    const std::string_view text = Mp3Text(KeptFileState, row);
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    long seconds = 0;
    SongFileState state;
    const auto number = [&](auto& value) {
        while (at != end && *at == ' ') ++at;
        const auto [next, error] = std::from_chars(at, end, value);
        at = next;
        return error == std::errc();
    };
    return number(seconds) && number(state.Size) && number(state.ChangedNanoseconds) ? state : SongFileState{};
}

void clsMain::KeepTags(long row, const KeptSongTags& tags, const SongFileState& state) {
    Mp3Info(KeptTitle, row, tags.Title);
    Mp3Info(KeptArtist, row, tags.Artist);
    Mp3Info(KeptAlbum, row, tags.Album);
    Mp3Info(KeptTrack, row, tags.Track > 0 ? std::to_string(tags.Track) : std::string());
    Mp3Info(KeptYear, row, tags.Year);
    Mp3Info(KeptGenre, row, tags.Genre);
    Mp3Info(KeptFileState, row,
            std::to_string(tags.Seconds) + " " + std::to_string(state.Size) + " " +
                std::to_string(state.ChangedNanoseconds));
    Dirty = true;
}
