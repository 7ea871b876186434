#include "jukebox/ColumnClickSort.h"

#include "explorer/JukeBoxTree.h"
#include "library/SongRecordQuestions.h"
#include "library/SortCity.h"
#include "library/TextTable.h"
#include "library/clsMain.h"
#include "platform/NumberText.h"

namespace {

// The rows carry the first five of a record's twelve fields: the sorts read field 2 or 5 and
// pass over the empty fields after them, so the seven reserved ones would only cost memory.
constexpr int SortTableFields = 5;
constexpr int NameField = 2;
constexpr int KeyField = 4;
constexpr int RankField = 5;

TextTable SortTableOf(const Folder& folder, const clsMain& library) {
    TextTable table(SortTableFields, 0);
    table.ResizeRows(folder.SongCount());
    for (int position = 0; position < folder.SongCount(); ++position) {
        const SongItem& song = folder.Song(position);
        const auto record = LiveRecordOfKey(song.Key, library);
        // The number sort throws on a text that is no number, and would leave the folder
        // unsorted; the rank as its icon shows it always is one.
        table.Cell(NameField, position) = record ? library.Mp3Info(FileName, *record) : std::string();
        table.Cell(KeyField, position) = song.Key;
        table.Cell(RankField, position) = std::to_string(record ? RankOfRecord(library, *record) : 2);
    }
    return table;
}

}  // namespace

const char* SortFolderSongsForColumnClick(JukeBoxTree& tree, Folder& folder, const clsMain& library,
                                          const SortCity& sorter, int sortState) {
    const char* header = sortState >= 3 ? (sortState == 3 ? RankBestToWorstHeader : RankWorstToBestHeader)
                                        : NameSortedHeader;
    const long last = folder.SongCount() - 1;
    if (last < 0) return header;
    TextTable table = SortTableOf(folder, library);
    switch (sortState) {
        case 1: sorter.QuickSortStringsAscending(table, 0, last, NameField, SortTableFields); break;
        case 2: sorter.QuickSortStringsDescending(table, 0, last, NameField, SortTableFields); break;
        case 3: sorter.QuickSortNumericDecending(table, 0, last, RankField, SortTableFields); break;
        default: sorter.QuickSortNumericAscending(table, 0, last, RankField, SortTableFields); break;
    }
    // The sorted rows become the songs as the display refresh would leave them, in one
    // pass: "<position>.  <file name>", the rank as both icons, items whose record is gone
    // left out.
    std::vector<SongItem> sorted;
    sorted.reserve(static_cast<std::size_t>(last + 1));
    for (long row = 0; row <= last; ++row) {
        std::string& key = table.Cell(KeyField, row);
        const auto record = LiveRecordOfKey(key, library);
        if (!record) continue;
        SongItem& song = sorted.emplace_back();
        song.Unavailable = IsRecordUnavailable(library, *record);
        const std::string& name = table.Cell(NameField, row);
        song.Text.reserve(name.size() + 10);
        song.Text = std::to_string(sorted.size());
        song.Text += ".  ";
        song.Text += name;
        song.Image = song.SelectedImage = static_cast<int>(ReadWholeNumber(table.Cell(RankField, row)).value_or(2));
        song.Key = std::move(key);
    }
    tree.ReplaceSongs(folder, std::move(sorted));
    return header;
}
