#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QTreeView>

#include "explorer/FolderTreeModel.h"
#include "explorer/JukeBoxTree.h"
#include "jukebox/CategoryGrouping.h"
#include "jukebox/SongLibraryFixture.h"

// The tree pane follows the folders the filing makes, in place among those there were or
// placed at one go at the end, as the model checker of the toolkit sees it: every row where
// the tree has it, and a folder the user looks at still the same folder afterwards.
TEST_F(SongLibraryFixture, TheTreePaneFollowsTheFoldersTheFilingMakesInTheirPlaces) {
    JukeBoxTree tree;
    for (const char* name : {"All Songs", "Artist", "Year", "Genre", "New"}) tree.AddRoot(name);
    Folder& decades = tree.AddRoot("Decades");
    for (const char* name : {"20's", "30's", "40's", "50's", "60's", "70's", "80's", "90's", "00's"})
        tree.AddChild(decades, name);
    Folder& artist = *tree.FindFolder(nullptr, "Artist");
    Folder& zappa = tree.AddChild(artist, "Zappa");
    tree.AddChild(artist, "Abba");  // out of order: each new artist goes in place at once
    Folder& year = *tree.FindFolder(nullptr, "Year");
    tree.AddChild(year, "1975");  // in order: each new year goes in place at once, found by halving
    // "Genre" has no children, so they are in order: its new ones are placed at the end.

    FolderTreeModel model(tree);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTreeView view;
    view.setModel(&model);
    view.expandAll();
    const QPersistentModelIndex watched(model.IndexOf(&zappa));

    const char* const artists[] = {"Madonna", "Bee Gees", "Zappa", "ZZ Top", "Air", "Queen", "Abba & Friends"};
    const char* const years[] = {"1983", "1905", "2015", "1999", "1975", "2021", "1962"};
    for (int k = 0; k < 7; ++k)
        AddSong("s" + std::to_string(k) + ".mp3", SongTag{artists[k], years[k], (k * 37) % 192});
    bool dirty = false;
    GroupNewSongs(Library, {JukeBoxWindowEntry{"", dirty, tree}}, 1, true, "");

    const auto rowsOf = [&](const Folder& parent) {
        std::string rows;
        const QModelIndex at = model.IndexOf(&parent);
        for (int row = 0; row < model.rowCount(at); ++row)
            rows += (row ? "|" : "") + model.index(row, 0, at).data().toString().toStdString();
        return rows;
    };
    EXPECT_EQ(rowsOf(artist), "Air|Bee Gees|Madonna|Queen|Zappa|Abba|ZZ Top");
    EXPECT_EQ(rowsOf(year), "1905|1962|1975|1983|1999|2015|2021");
    EXPECT_EQ(rowsOf(decades), "1900's|20's|2010's|2020's|30's|40's|50's|60's|70's|80's|90's|00's");
    EXPECT_EQ(rowsOf(*tree.FindFolder(nullptr, "Genre")),
              "Abstract|Acid Jazz|Blues|Fusion|Neue Deutsche Welle|Slow Jam|Sound Clip");
    ASSERT_TRUE(watched.isValid());
    EXPECT_EQ(model.FolderOf(watched), &zappa);
    for (int row = 0; row < artist.ChildCount(); ++row)
        EXPECT_EQ(model.IndexOf(artist.Child(row)).row(), row) << artist.Child(row)->Text();
    EXPECT_EQ(QModelIndex(watched), model.IndexOf(&zappa));
}
