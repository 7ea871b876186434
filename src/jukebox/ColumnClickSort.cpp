#include "jukebox/ColumnClickSort.h"

#include "explorer/JukeBoxTree.h"
#include "jukebox/FolderSongRefresh.h"
#include "jukebox/LibrarySongFields.h"
#include "library/SortCity.h"
#include "library/TextTable.h"
#include "library/clsMain.h"

namespace {

constexpr int SortTableFields = 12;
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
        table.Cell(RankField, position) = std::to_string(record ? RankNumber(library.Mp3Info(Rank, *record)) : 2);
    }
    return table;
}

int RankOfKey(const std::string& key, const clsMain& library) {
    const auto record = LiveRecordOfKey(key, library);
    return record ? RankNumber(library.Mp3Info(Rank, *record)) : 2;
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
    std::vector<SongItem> sorted(static_cast<std::size_t>(last + 1));
    for (long row = 0; row <= last; ++row) {
        SongItem& song = sorted[static_cast<std::size_t>(row)];
        song.Text = std::move(table.Cell(NameField, row));
        song.Key = std::move(table.Cell(KeyField, row));
        song.Image = song.SelectedImage = RankOfKey(song.Key, library);
    }
    tree.ReplaceSongs(folder, std::move(sorted));
    RefreshFolderSongs(tree, &folder, library);
    return header;
}
