#include "jukebox/ColumnClickSort.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "explorer/JukeBoxTree.h"
#include "library/SongRecordQuestions.h"
#include "library/SortCity.h"
#include "library/clsMain.h"

const char* SortFolderSongsForColumnClick(JukeBoxTree& tree, Folder& folder, const clsMain& library,
                                          const SortCity& sorter, int sortState) {
    const char* header =
        sortState >= 3 ? (sortState == 3 ? RankBestToWorstHeader : RankWorstToBestHeader) : NameSortedHeader;
    const std::size_t count = static_cast<std::size_t>(folder.SongCount());
    if (count == 0) return header;
    // Each song's record, name and rank, read once. The library's sort routines put them
    // in order (their partitioning decides where equal names end), from row 0 as the
    // table of the sort always had them; no row of texts is made or moved.
    std::vector<std::optional<long>> records(count);
    std::vector<std::string_view> names(count);
    std::vector<std::int32_t> ranks(count);
    std::vector<char> unavailable(count);
    for (std::size_t position = 0; position < count; ++position) {
        records[position] = LiveRecordOfKey(folder.Song(static_cast<int>(position)).Key, library);
        // A song whose record is gone sorts with an empty name and the worst rank.
        if (records[position]) names[position] = library.Mp3Info(FileName, *records[position]);
        ranks[position] = records[position] ? RankOfRecord(library, *records[position]) : 2;
        unavailable[position] = records[position] && IsRecordUnavailable(library, *records[position]);
    }
    std::vector<long> order;
    switch (sortState) {
        case 1: order = sorter.OrderOfTexts(names, 0, true); break;
        case 2: order = sorter.OrderOfTexts(names, 0, false); break;
        case 3: order = sorter.OrderOfNumbers(ranks, 0, false); break;
        default: order = sorter.OrderOfNumbers(ranks, 0, true); break;
    }
    // The songs as the display refresh would leave them, in one pass: "<position>.  <file
    // name>", the rank as both icons, items whose record is gone left out.
    std::vector<SongItem> sorted;
    sorted.reserve(count);
    for (const long from : order) {
        const std::size_t position = static_cast<std::size_t>(from);
        if (!records[position]) continue;
        SongItem& song = sorted.emplace_back();
        song.Unavailable = unavailable[position] != 0;
        const std::string_view name = names[position];
        // Made in one allocation: the number is written into the text's own room.
        char number[24];
        const auto written = std::to_chars(number, number + sizeof number, sorted.size());
        song.Text.reserve(static_cast<std::size_t>(written.ptr - number) + 3 + name.size());
        song.Text.append(number, written.ptr).append(".  ").append(name);
        song.Image = song.SelectedImage = ranks[position];
        song.Key = folder.Song(static_cast<int>(position)).Key;
    }
    tree.ReplaceSongs(folder, std::move(sorted));
    return header;
}
