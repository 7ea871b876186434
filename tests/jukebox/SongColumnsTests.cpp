#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include "library/SongRecordQuestions.h"
#include "platform/FileTail.h"
#include "explorer/SongColumnLayout.h"
#include "explorer/SongListColumns.h"
#include "explorer/TagColumns.h"
#include "extras/ProgramSettingsNames.h"
#include "jukebox/ColumnClickSort.h"
#include "jukebox/JukeBoxWindowFixture.h"

namespace {

// The sample jukebox's five songs with tags kept for four of them (the fifth kept empty), "All Songs" shown, and
// the per-user settings in a folder of the test's own.
struct SongColumnsTest : JukeBoxWindowFixture {
    QTemporaryDir Config;

    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Config.path());
        QCoreApplication::setOrganizationName(ProgramOrganizationName);
        QCoreApplication::setApplicationName(ProgramApplicationName);
        JukeBoxWindowFixture::SetUp();
        Keep(1, {"Yesterday", "The Beatles", "Help!", 13, "1965", "Pop", 125});
        Keep(2, {"Hotel California", "Eagles", "Hotel California", 1, "1976", "Rock", 391});
        Keep(3, {"Africa", "Toto", "Toto IV", 10, "1982", "Rock", 295});
        // Read from its file by the filing, "Dreams.mp3" is kept empty: a song without tags.
        Keep(4, {});
        Keep(5, {"Jóga", "Björk", "Homogenic", 2, "1997", "Electronic", 305});
        Window->ShowKeptTagsChanged();
    }
    void TearDown() override {
        Window.reset();
        QCoreApplication::setOrganizationName({});
        QCoreApplication::setApplicationName({});
    }
    // Kept as read from the song's file as it is, so that showing its folder reads nothing again.
    void Keep(long record, const KeptSongTags& tags) {
        const auto now = SizeAndChangeOfFile(SongPathOfRecord(Library, record));
        Library.KeepTags(record, tags, now ? SongFileState{now->Size, now->ChangedNanoseconds} : SongFileState{});
    }

    int ColumnOf(TagColumn column) { return Explorer().SongModel()->FirstTagColumn() + static_cast<int>(column); }
    QString Cell(int row, TagColumn column) {
        return Explorer().SongModel()->index(row, ColumnOf(column)).data().toString();
    }
    std::vector<std::string> Shown(TagColumn column) {
        std::vector<std::string> texts;
        for (int row = 0; row < Explorer().SongModel()->rowCount(); ++row)
            texts.push_back(Cell(row, column).toStdString());
        return texts;
    }
    void ClickHeaderOf(int column) {
        QHeaderView* header = SongPane().header();
        SongPane().scrollTo(Explorer().SongModel()->index(0, column));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
    }
    QAction* MenuAction(QMenu& menu, const QString& text) {
        for (QAction* action : menu.actions()) {
            if (action->text() == text) return action;
        }
        return nullptr;
    }
    QLineEdit& Filter() { return *Explorer().FilterField(); }
    void Type(const QString& text) {
        Filter().clear();
        QTest::keyClicks(&Filter(), text);
    }
};

using Strings = std::vector<std::string>;

}  // namespace

TEST_F(SongColumnsTest, TheTagColumnsShowWhatTheLibraryKeepsWithArtistAlbumAndLengthByDefault) {
    const QHeaderView& header = *SongPane().header();
    EXPECT_EQ(HeaderText().toStdString(), NameColumnHeader);
    EXPECT_TRUE(header.isSectionHidden(1));
    for (int k = 0; k < TagColumnCount; ++k) {
        const auto column = static_cast<TagColumn>(k);
        EXPECT_EQ(Explorer().SongModel()->headerData(ColumnOf(column), Qt::Horizontal, Qt::DisplayRole).toString(),
                  TagColumnHeader(column));
        EXPECT_EQ(header.isSectionHidden(ColumnOf(column)), !TagColumnShownByDefault(column)) << k;
    }
    EXPECT_EQ(Shown(TagColumn::Artist), (Strings{"The Beatles", "Eagles", "Toto", "", "Björk"}));
    EXPECT_EQ(Shown(TagColumn::Length), (Strings{"2:05", "6:31", "4:55", "", "5:05"}));
    EXPECT_EQ(Shown(TagColumn::Track), (Strings{"13", "1", "10", "", "2"}));
    EXPECT_EQ(ShownSongTexts(),
              (Strings{"1.  Yesterday.mp3", "2.  Hotel.mp3", "3.  Africa.mp3", "4.  Dreams.mp3", "5.  untagged.mp3"}));

    // Tags kept anew show once the window is told.
    Keep(4, {"Dreams", "Fleetwood Mac", "Rumours", 2, "1977", "Rock", 257});
    Window->ShowKeptTagsChanged();
    EXPECT_EQ(Cell(3, TagColumn::Album), "Rumours");
    const QString tip = Explorer().SongModel()->index(3, ColumnOf(TagColumn::Artist)).data(Qt::ToolTipRole).toString();
    EXPECT_EQ(tip.toStdString(), "Dreams.mp3\n" + Library.Mp3Info(Directory, 4) +
                                     "\nTitle: Dreams\nArtist: Fleetwood Mac\nAlbum: Rumours");
}

TEST_F(SongColumnsTest, AHeaderClickSortsTheFolderByThatColumnBothWaysAndNameGoesBackToItsCycle) {
    const int artist = ColumnOf(TagColumn::Artist);
    Window->IsFormDirty(false);
    ClickHeaderOf(artist);
    EXPECT_EQ(ShownSongTexts(),
              (Strings{"1.  untagged.mp3", "2.  Hotel.mp3", "3.  Yesterday.mp3", "4.  Africa.mp3", "5.  Dreams.mp3"}));
    EXPECT_TRUE(Window->IsFormDirty());
    EXPECT_FALSE(Explorer().SongModel()->headerData(artist, Qt::Horizontal, Qt::DecorationRole).isNull());
    ClickHeaderOf(artist);
    EXPECT_EQ(Shown(TagColumn::Artist), (Strings{"Toto", "The Beatles", "Eagles", "Björk", ""}));
    // The folder holds that order: another folder and back show it so.
    ClickFolder(FolderNamed("Artist"));
    ClickFolder(FolderNamed("All Songs"));
    EXPECT_EQ(Shown(TagColumn::Artist), (Strings{"Toto", "The Beatles", "Eagles", "Björk", ""}));
    EXPECT_TRUE(Explorer().SongModel()->headerData(artist, Qt::Horizontal, Qt::DecorationRole).isNull());

    ClickHeaderOf(ColumnOf(TagColumn::Length));
    ClickColumnHeader();
    EXPECT_EQ(HeaderText().toStdString(), NameSortedHeader);
    EXPECT_EQ(ShownSongTexts(),
              (Strings{"1.  Africa.mp3", "2.  Dreams.mp3", "3.  Hotel.mp3", "4.  untagged.mp3", "5.  Yesterday.mp3"}));
}

TEST_F(SongColumnsTest, TheHeaderMenuShowsAndHidesColumnsAndTheChoiceOutlivesTheWindow) {
    QHeaderView& header = *SongPane().header();
    std::unique_ptr<QMenu> menu(SongPane().MakeColumnMenu(nullptr));
    ASSERT_EQ(menu->actions().size(), 1 + TagColumnCount);
    QAction* name = MenuAction(*menu, "Name");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->isChecked());
    EXPECT_FALSE(name->isEnabled());
    EXPECT_FALSE(MenuAction(*menu, "Key"));
    EXPECT_TRUE(MenuAction(*menu, "Artist")->isChecked());
    EXPECT_FALSE(MenuAction(*menu, "Year")->isChecked());

    MenuAction(*menu, "Year")->trigger();
    MenuAction(*menu, "Album")->trigger();
    EXPECT_FALSE(header.isSectionHidden(ColumnOf(TagColumn::Year)));
    EXPECT_TRUE(header.isSectionHidden(ColumnOf(TagColumn::Album)));
    // The real menu, from a right click on the header: Genre shows.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [this, timer] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            timer->stop();
            timer->deleteLater();
            MenuAction(*popup, "Genre")->trigger();
            popup->close();
        }
    });
    timer->start(20);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(20, header.height() / 2));
    QApplication::sendEvent(header.viewport(), &rightClick);
    EXPECT_FALSE(header.isSectionHidden(ColumnOf(TagColumn::Genre)));
    header.resizeSection(ColumnOf(TagColumn::Year), 77);
    header.moveSection(header.visualIndex(ColumnOf(TagColumn::Year)), 0);
    QCoreApplication::processEvents();

    // A new window takes the same columns, in the same order and widths.
    const std::unique_ptr<frmMain> second = MakeWindow("2");
    const QHeaderView& other = *second->PVExplorer1().SongPane()->header();
    const SongListModel& model = *second->PVExplorer1().SongModel();
    const int year = model.FirstTagColumn() + static_cast<int>(TagColumn::Year);
    EXPECT_EQ(other.visualIndex(year), 0);
    EXPECT_EQ(other.sectionSize(year), 77);
    EXPECT_TRUE(other.isSectionHidden(model.FirstTagColumn() + static_cast<int>(TagColumn::Album)));
    EXPECT_FALSE(other.isSectionHidden(model.FirstTagColumn() + static_cast<int>(TagColumn::Genre)));
    EXPECT_TRUE(other.isSectionHidden(1));

    // And so does the program's next start, which reads the settings file.
    second.get()->close();
    const QSettings file(Config.path() + "/Ovrane/Ovrane.conf", QSettings::IniFormat);
    const SongColumnLayout kept =
        ReadSongColumnLayout(file.value(PVExplorer::SongColumnsSettingKey).toString().toStdString());
    EXPECT_EQ(kept, SongPane().ColumnLayout());
    EXPECT_EQ(kept.Entries.front().Tag, TagColumn::Year);
    EXPECT_FALSE(kept.Entries.front().IsName);
}

TEST_F(SongColumnsTest, TheFilterShowsTheSongsThatHoldEveryWordAndLeavesTheFolderAsItIs) {
    EXPECT_EQ(Filter().accessibleName(), "Filter");
    EXPECT_EQ(Filter().placeholderText(), "Filter songs");
    const Folder& allSongs = FolderNamed("All Songs");
    const std::vector<SongItem> before = allSongs.Songs();
    Window->IsFormDirty(false);

    Type("bjork");
    EXPECT_EQ(ShownSongTexts(), Strings{"5.  untagged.mp3"});  // its place in the folder
    Type("HOTEL eagles");
    EXPECT_EQ(ShownSongTexts(), Strings{"2.  Hotel.mp3"});
    Type("e");
    EXPECT_EQ(ShownSongTexts(), (Strings{"1.  Yesterday.mp3", "2.  Hotel.mp3", "4.  Dreams.mp3", "5.  untagged.mp3"}));
    Type("rock");  // genres are not looked in
    EXPECT_TRUE(ShownSongTexts().empty());
    Type("toto");
    EXPECT_EQ(ShownSongTexts(), Strings{"3.  Africa.mp3"});
    EXPECT_FALSE(Window->IsFormDirty());
    ASSERT_EQ(allSongs.SongCount(), static_cast<int>(before.size()));
    for (int k = 0; k < allSongs.SongCount(); ++k) EXPECT_EQ(allSongs.Song(k).Key, before[std::size_t(k)].Key);

    // Another folder keeps the filter; Escape clears it and every song shows.
    Folder& decades = FolderNamed("Decades");
    ClickFolder(*decades.Child(0));
    EXPECT_EQ(Filter().text(), "toto");
    for (const std::string& text : ShownSongTexts()) EXPECT_NE(text.find("Africa"), std::string::npos) << text;
    ClickFolder(allSongs);
    EXPECT_EQ(ShownSongTexts(), Strings{"3.  Africa.mp3"});
    Filter().setFocus();
    QTest::keyClick(&Filter(), Qt::Key_Escape);
    EXPECT_EQ(Filter().text(), "");
    EXPECT_EQ(ShownSongTexts().size(), 5u);

    // A song asked for that the filter hides (Find Song) shows: the filter gives way.
    Type("toto");
    Tree().EnsureVisible(0);
    EXPECT_EQ(Filter().text(), "");
    EXPECT_EQ(ShownSongTexts().size(), 5u);

    // Ctrl+K from the song list puts the keys in the filter.
    SongPane().setFocus();
    QTest::keyClick(&SongPane(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(Filter().hasFocus());
}

TEST_F(SongColumnsTest, PlayCommandsPlayTheWholeFolderOrWhatIsSelectedOfWhatTheFilterShows) {
    ClickSong(0);
    ClickSong(2, Qt::ShiftModifier);  // songs 1 to 3
    Type("eagles");
    EXPECT_EQ(ShownSongTexts(), Strings{"2.  Hotel.mp3"});
    // What the filter hides is no longer selected.
    EXPECT_EQ(FolderNamed("All Songs").SelectedSongCount(), 1);
    Window->ActOnPopUpClick(2, 2, Tree().selectednode());
    EXPECT_EQ(PlayListEntries(Application.PlayList), std::vector<long>{2});
    Window->ActOnPopUpClick(1, 2, Tree().selectednode());
    EXPECT_EQ(PlayListEntries(Application.PlayList), (std::vector<long>{1, 2, 3, 4, 5}));
    // A double click plays the song of the row, not the folder's song at that place.
    Host.Calls.clear();
    QTest::mouseDClick(SongPane().viewport(), Qt::LeftButton, {}, SongPoint(0));
    EXPECT_EQ(PlayListEntries(Application.PlayList), std::vector<long>{2});
}

TEST_F(SongColumnsTest, AScreenReaderHearsEachHeaderEachCellAndTheRankInWords) {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&SongPane());
    ASSERT_NE(list, nullptr);
    QAccessibleTableInterface* table = list->tableInterface();
    ASSERT_NE(table, nullptr);
    const SongListModel& model = *Explorer().SongModel();
    const int artist = ColumnOf(TagColumn::Artist);
    QAccessibleInterface* name = table->cellAt(1, 0);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(QAccessible::Name), "2.  Hotel.mp3");
    EXPECT_EQ(name->text(QAccessible::Description), "Rank 7");
    EXPECT_EQ(model.index(2, 0).data(Qt::AccessibleDescriptionRole).toString(), "Rank 3");
    QAccessibleInterface* cell = table->cellAt(1, artist);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "Eagles");
    const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers[0]->text(QAccessible::Name), "Artist");
    EXPECT_EQ(table->cellAt(1, 0)->tableCellInterface()->columnHeaderCells()[0]->text(QAccessible::Name),
              NameColumnHeader);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&Filter())->text(QAccessible::Name), "Filter");
}
