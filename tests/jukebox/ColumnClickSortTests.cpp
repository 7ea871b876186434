#include <gtest/gtest.h>

#include <random>

#include "explorer/JukeBoxTree.h"
#include "jukebox/ColumnClickSort.h"
#include "library/SongRecordQuestions.h"
#include "library/SortCity.h"
#include "library/TextTable.h"
#include "startup/App.h"
#include "support/LibraryRows.h"
#include "support/TempFolder.h"

namespace {

// The folder's song items as the library's table sort leaves rows numbered from 0 that hold
// each song's name, key and rank: the order a column click gives, ties included.
std::vector<std::string> KeysInTableOrder(const Folder& folder, const clsMain& library, const SortCity& sorter,
                                          int sortState) {
    TextTable table(5, 0);
    table.ResizeRows(folder.SongCount());
    for (int position = 0; position < folder.SongCount(); ++position) {
        const auto record = LiveRecordOfKey(folder.Song(position).Key, library);
        const bool live = record.has_value();
        table.Cell(2, position) = live ? library.Mp3Info(FileName, *record) : "";
        table.Cell(4, position) = folder.Song(position).Key;
        table.Cell(5, position) = std::to_string(live ? RankOfRecord(library, *record) : 2);
        if (!live) table.Cell(3, position) = "dead";
    }
    const long last = folder.SongCount() - 1;
    switch (sortState) {
        case 1: sorter.QuickSortStringsAscending(table, 0, last, 2, 5); break;
        case 2: sorter.QuickSortStringsDescending(table, 0, last, 2, 5); break;
        case 3: sorter.QuickSortNumericDecending(table, 0, last, 5, 5); break;
        default: sorter.QuickSortNumericAscending(table, 0, last, 5, 5); break;
    }
    std::vector<std::string> keys;
    for (long row = 0; row <= last; ++row) {
        if (table.Cell(3, row).empty()) keys.push_back(table.Cell(4, row));
    }
    return keys;
}

}  // namespace

// Names alike but for case, equal names and equal ranks, ranks that are no number, songs
// whose disk is not there, and items whose record is missing or gone: each click step orders them as the table sort
// does, numbers the texts anew and shows each rank as its icon.
TEST(ColumnClickSort, EachStepOrdersTheSongsAsTheTableSortDoes) {
    std::mt19937 random(5);
    const std::vector<std::string> names{"b.mp3", "B.mp3", "a.mp3", "Ä.mp3", "ä.mp3", "c.mp3", "", "a.MP3"};
    const std::vector<std::string> ranks{"2", "3", "7", "5", "x", "4"};
    for (int trial = 0; trial < 40; ++trial) {
        TempFolder temp;
        App app(temp.Path());
        const int songCount = 1 + static_cast<int>(random() % 60);
        for (int record = 1; record <= songCount; ++record) {
            // Some missing ("0" throughout), some unavailable (Present "0" with the path kept).
            const int state = static_cast<int>(random() % 10);
            const bool missing = state == 0;
            AppendLibraryRow(app.Library,
                             {missing ? "0" : "/m/", missing ? "0" : names[random() % names.size()],
                              state <= 1 ? "0" : "1", std::to_string(record), ranks[random() % ranks.size()]});
        }
        JukeBoxTree tree;
        Folder& folder = tree.AddRoot("Songs");
        std::vector<SongItem> items;
        for (int k = 0; k < songCount + 3; ++k) {
            SongItem item;
            item.Key = item.Text =
                std::to_string(1 + static_cast<int>(random() % (songCount + 2)));  // some name no record
            items.push_back(item);
        }
        tree.ReplaceSongs(folder, std::move(items));
        for (int sortState = 1; sortState <= 4; ++sortState) {
            SCOPED_TRACE("trial " + std::to_string(trial) + ", step " + std::to_string(sortState));
            const std::vector<std::string> expected = KeysInTableOrder(folder, app.Library, app.Sorter, sortState);
            SortFolderSongsForColumnClick(tree, folder, app.Library, app.Sorter, sortState);
            ASSERT_EQ(folder.SongCount(), static_cast<int>(expected.size()));
            for (int position = 0; position < folder.SongCount(); ++position) {
                const SongItem& song = folder.Song(position);
                ASSERT_EQ(song.Key, expected[static_cast<std::size_t>(position)]);
                const long record = std::stol(song.Key);
                EXPECT_EQ(song.Text, std::to_string(position + 1) + ".  " + app.Library.Mp3Info(FileName, record));
                EXPECT_EQ(song.Image, RankOfRecord(app.Library, record));
                EXPECT_EQ(song.SelectedImage, song.Image);
                EXPECT_EQ(song.Unavailable, IsRecordUnavailable(app.Library, record));
            }
        }
    }
}
