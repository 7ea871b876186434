#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>

#include "explorer/DropEffect.h"
#include "explorer/ExplorerIcons.h"
#include "explorer/SongListColumns.h"
#include "jukebox/ColumnClickSort.h"
#include "jukebox/JukeBoxWindowFixture.h"
#include "platform/ShownFile.h"
#include "support/HugeFile.h"
#include "support/NonRegularFiles.h"
#include "support/TestFiles.h"

namespace {

using frmMainTest = JukeBoxWindowFixture;

// Icons are compared by their pixels at 16 by 16, because QIcon has no equality of its own. Two
// missing icons both give a null image and so compare equal.
QImage ImageOf(const QVariant& icon) { return icon.value<QIcon>().pixmap(16, 16).toImage(); }

// Presses Escape in whatever popup menu opens next.
void DismissNextPopup() {
    // Has to be called before the click that opens the menu: an open menu holds that click's call
    // until it closes, so the key can come only from a timer running meanwhile.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, Qt::Key_Escape);
            timer->stop();
            // The lambda runs inside the timer's own signal, so the timer may be destroyed only
            // after control is back in the event loop.
            timer->deleteLater();
        }
    });
    // Looks for a popup each 20 ms, since the moment at which the menu opens is not known here.
    timer->start(20);
}

TEST_F(frmMainTest, TheSampleOpensWithAllSongsDisplayedAsNumberedTextsWithRankIcons) {
    EXPECT_EQ(Tree().selectednode(), &FolderNamed("All Songs"));
    EXPECT_EQ(ShownSongTexts(), (std::vector<std::string>{"1.  Yesterday.mp3", "2.  Hotel.mp3", "3.  Africa.mp3",
                                                          "4.  Dreams.mp3", "5.  untagged.mp3"}));
    // Model rows count from 0 and records from 1, so row 1 is record 2. The image number equals
    // the rank: record 3 has rank 3, and row 2 shows image 3.
    const auto* model = Explorer().SongModel();
    EXPECT_EQ(ImageOf(model->index(1, 0).data(Qt::DecorationRole)), ImageOf(ExplorerImage(7)));
    EXPECT_EQ(ImageOf(model->index(2, 0).data(Qt::DecorationRole)), ImageOf(ExplorerImage(3)));
    EXPECT_EQ(model->index(1, 1).data().toString(), "2");
    // Column 1 still answers with data although the pane hides its section.
    EXPECT_TRUE(SongPane().header()->isSectionHidden(1));
    EXPECT_EQ(HeaderText().toStdString(), NameColumnHeader);
    EXPECT_FALSE(HeaderHasIcon());
    EXPECT_EQ(FolderPane().currentIndex().data().toString(), "All Songs");
    EXPECT_TRUE(Window->IsFormDirty());  // the grouping filed the songs
    EXPECT_FALSE(Window->windowIcon().isNull());
}

// Clicks alternate the direction: the fifth leaves the names ascending, the sixth turns them round
// under the same caption. Leaving the folder forgets this, so the first click after coming back
// sorts ascending again.
TEST_F(frmMainTest, FiveColumnClicksEndInNameOrderAndAnotherFolderResetsTheHeader) {
    // The order ignores letter case: by plain character codes "Yesterday" would come before
    // "untagged", because capitals precede small letters. The numbers are given anew after the
    // sort, so Africa changes from 3 to 1.
    const std::vector<std::string> byName = {"1.  Africa.mp3", "2.  Dreams.mp3", "3.  Hotel.mp3", "4.  untagged.mp3",
                                             "5.  Yesterday.mp3"};
    for (int click = 0; click < 5; ++click) ClickColumnHeader();
    EXPECT_EQ(ShownSongTexts(), byName);
    EXPECT_EQ(HeaderText().toStdString(), NameSortedHeader);
    EXPECT_EQ(Tree().Columns()[0].HeaderIcon, 0);
    EXPECT_EQ(ImageOf(Explorer().SongModel()->headerData(0, Qt::Horizontal, Qt::DecorationRole)), ImageOf(SortIcon(0)));

    ClickColumnHeader();
    EXPECT_EQ(HeaderText().toStdString(), NameSortedHeader);
    EXPECT_EQ(ShownSongTexts().front(), "1.  Yesterday.mp3");  // descending now

    // Showing another folder gives the songs of the folder just left their Key as Text again,
    // which undoes the captions the sort had made.
    ClickFolder(FolderNamed("Artist"));
    EXPECT_EQ(Tree().selectednode(), &FolderNamed("Artist"));
    EXPECT_EQ(FolderNamed("All Songs").Song(0).Text, FolderNamed("All Songs").Song(0).Key);  // back to numbers
    ClickFolder(FolderNamed("All Songs"));
    EXPECT_EQ(HeaderText().toStdString(), NameColumnHeader);
    EXPECT_FALSE(HeaderHasIcon());
    ClickColumnHeader();
    EXPECT_EQ(ShownSongTexts(), byName);
    EXPECT_EQ(HeaderText().toStdString(), NameSortedHeader);
}

TEST_F(frmMainTest, AColumnClickOnAnEmptyFolderChangesOnlyTheIcon) {
    ClickFolder(FolderNamed("Dad's"));
    // Cleared after the folder click, so that the check below sees the effect of the column click
    // alone.
    Window->IsFormDirty(false);
    ClickColumnHeader();
    EXPECT_EQ(HeaderText().toStdString(), NameColumnHeader);
    EXPECT_TRUE(HeaderHasIcon());
    EXPECT_FALSE(Window->IsFormDirty());
}

// Opening the menu is enough to mark the form dirty, even when no item is chosen.
TEST_F(frmMainTest, ARightClickInTheListDismissedWithEscapeMarksDirtyAndRunsNothing) {
    Window->IsFormDirty(false);
    ClickSong(1);
    const auto before = ShownSongTexts();
    // Armed before the right click, which returns only once the menu has closed.
    DismissNextPopup();
    ClickSong(1, {}, Qt::RightButton);  // the real menu, closed by the key
    EXPECT_TRUE(Window->IsFormDirty());
    EXPECT_EQ(ShownSongTexts(), before);
    EXPECT_TRUE(Host.Calls.empty());
    EXPECT_TRUE(Dialogs.Messages.empty());
}

TEST_F(frmMainTest, DeletingAUserFolderAsksOnceAndRemovesItsWholeBranch) {
    Folder& mood = FolderNamed("By Mood");
    // Gives the branch a third level and a song, so that the deletion has to reach below the
    // direct children.
    Tree().AddChild(*mood.Child(0), "Deeper");
    Tree().AddSong(*mood.Child(0), "1", 2, 2, "1");
    const int before = Tree().FolderCount();
    // The answer is queued first, because the right click below runs through menu, question and
    // deletion before it returns.
    Dialogs.Answers = {MessageAnswer::Yes};
    // Stands in for the user's choice of item 9, Delete, in the folder menu.
    Window->mcPopMenu().Chooser = [](const PopupMenu&) { return 9; };
    ClickFolder(mood, Qt::RightButton);
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Text, DeleteFolderQuestion);
    EXPECT_EQ(Dialogs.Messages[0].Buttons, MessageButtons::YesNoCancel);
    // Looked up by name, since the reference mood must not be used once its folder has been
    // deleted.
    EXPECT_EQ(Tree().FindFolder(nullptr, "By Mood"), nullptr);
    EXPECT_EQ(Tree().FindFolder(nullptr, "Deeper"), nullptr);
    // The count was taken after "Deeper" was added, so the ten are By Mood, Deeper and eight other
    // folders beneath By Mood.
    EXPECT_EQ(Tree().FolderCount(), before - 10);
    EXPECT_EQ(Tree().selectednode(), nullptr);
    EXPECT_TRUE(ShownSongTexts().empty());

    // No and Cancel have the same result here: the folder stays.
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Cancel}) {
        Dialogs.Answers = {answer};
        Window->ActOnPopUpClick(9, 1, &FolderNamed("Seasonal"));
        EXPECT_NE(Tree().FindFolder(nullptr, "Seasonal"), nullptr);
    }
}

TEST_F(frmMainTest, SpecialFoldersAreNotDeletedAndNothingIsAsked) {
    // One special folder from the top and one decade, so the refusal is checked at both levels.
    // The single message is a notice with only an OK button, not a question.
    for (const char* name : {"Decades", "50's"}) {
        Dialogs.Messages.clear();
        Window->ActOnPopUpClick(9, 1, &FolderNamed(name));
        ASSERT_EQ(Dialogs.Messages.size(), 1u) << name;
        EXPECT_EQ(Dialogs.Messages[0].Text, SpecialNodeMessage);
        EXPECT_EQ(Dialogs.Messages[0].Buttons, MessageButtons::OK);
        EXPECT_NE(Tree().FindFolder(nullptr, name), nullptr);
    }
    Dialogs.Messages.clear();
    Tree().SelectFolder(&FolderNamed("Artist"));
    Window->ActOnPopUpClick(6, 1, Tree().selectednode());  // a cut is refused the same way
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Text, SpecialNodeMessage);
    EXPECT_NE(Tree().FindFolder(nullptr, "Artist"), nullptr);
}

TEST_F(frmMainTest, SongsAreNotCutOrDeletedFromAllSongsButCopied) {
    ClickSong(0);
    ClickSong(2, Qt::ControlModifier);
    Folder& allSongs = FolderNamed("All Songs");
    // Items 4 and 7 of the song list menu are Cut and Delete; both are refused with the same text,
    // and the five songs remain.
    for (const long code : {4, 7}) {
        Dialogs.Messages.clear();
        Window->ActOnPopUpClick(code, 2, &allSongs);
        ASSERT_EQ(Dialogs.Messages.size(), 1u);
        EXPECT_EQ(Dialogs.Messages[0].Text, AllSongsCutMessage);
        EXPECT_EQ(allSongs.SongCount(), 5);
    }
    // Item 5, Copy, is allowed in All Songs and puts the two selected songs on the clipboard.
    Window->ActOnPopUpClick(5, 2, &allSongs);
    ASSERT_EQ(Tree().Clipboard().Songs.size(), 2u);

    ClickFolder(FolderNamed("Dad's"));
    Window->ActOnPopUpClick(6, 2, Tree().selectednode());
    // Pasted songs are numbered by their place in the new folder: Africa was 3 in All Songs and is
    // 2 here, then 1 after Yesterday is cut.
    EXPECT_EQ(ShownSongTexts(), (std::vector<std::string>{"1.  Yesterday.mp3", "2.  Africa.mp3"}));
    ClickSong(0);
    Window->ActOnPopUpClick(4, 2, Tree().selectednode());  // from a user folder it works
    EXPECT_EQ(ShownSongTexts(), std::vector<std::string>{"1.  Africa.mp3"});
}

// Delete pressed in the list pane, as the frame's Edit, Delete takes it, again and again.
TEST_F(frmMainTest, AfterADeleteTheSongInItsPlaceIsCurrentAndTheKeysGoOnFromThere) {
    Folder& dads = FolderNamed("Dad's");
    for (const char* key : {"1", "2", "3", "4", "5"}) Tree().AddSong(dads, key, 2, 2, key);
    QAction editDelete;
    editDelete.setShortcut(Qt::Key_Delete);
    QObject::connect(&editDelete, &QAction::triggered,
                     [this] { Window->ActOnPopUpClick(7, 2, Tree().selectednode()); });
    Window->addAction(&editDelete);
    Window->NodePopMenu().Chooser = [](const PopupMenu&) { return 7; };
    ClickFolder(dads);
    ClickSong(1);
    using Texts = std::vector<std::string>;
    const auto expectCurrent = [this, &dads](int row) {
        EXPECT_EQ(SongPane().currentIndex().row(), row);
        EXPECT_EQ(dads.SelectedSongCount(), 1);
        EXPECT_TRUE(dads.Song(row).Selected);
        EXPECT_TRUE(SongPane().selectionModel()->isRowSelected(row, {}));
    };

    QTest::keyClick(&SongPane(), Qt::Key_Delete);
    EXPECT_EQ(ShownSongTexts(), (Texts{"1.  Yesterday.mp3", "2.  Africa.mp3", "3.  Dreams.mp3", "4.  untagged.mp3"}));
    expectCurrent(1);
    QTest::keyClick(&SongPane(), Qt::Key_Down);
    expectCurrent(2);
    QTest::keyClick(&SongPane(), Qt::Key_Delete);
    EXPECT_EQ(ShownSongTexts(), (Texts{"1.  Yesterday.mp3", "2.  Africa.mp3", "3.  untagged.mp3"}));
    expectCurrent(2);
    // The keyboard's menu, on the song now current: its Delete takes the last song, and the
    // one before it is current.
    QTest::keyClick(&SongPane(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(ShownSongTexts(), (Texts{"1.  Yesterday.mp3", "2.  Africa.mp3"}));
    expectCurrent(1);
    QTest::keyClick(&SongPane(), Qt::Key_Delete);
    QTest::keyClick(&SongPane(), Qt::Key_Delete);
    EXPECT_TRUE(ShownSongTexts().empty());
    ASSERT_EQ(Tree().Clipboard().Songs.size(), 1u);
    EXPECT_EQ(Tree().Clipboard().Songs[0].Key, "1");
}

TEST_F(frmMainTest, RankingTheSelectedSongsStoresTheRankAndShowsItsIcon) {
    ClickSong(0);
    ClickSong(1, Qt::ControlModifier);
    ClickSong(3, Qt::ControlModifier);
    // Item 14 is the last of the rank items and stores 2, the worst rank.
    Window->NodePopMenu().Chooser = [](const PopupMenu&) { return 14; };
    // A right click on a row that is already selected keeps the whole selection, so the command
    // reaches three songs and not just row 3.
    ClickSong(3, {}, Qt::RightButton);
    // Rows 0, 1 and 3 are records 1, 2 and 4. Record 3 was not selected and keeps its rank.
    for (const long record : {1, 2, 4}) EXPECT_EQ(Library.Mp3Info(Rank, record), "2");
    EXPECT_EQ(Library.Mp3Info(Rank, 3), "3");
    for (const int row : {0, 1, 3})
        EXPECT_EQ(ImageOf(Explorer().SongModel()->index(row, 0).data(Qt::DecorationRole)), ImageOf(ExplorerImage(2)));
    // Taken after the ranking, as the state the file must still have when a rank command finds
    // nothing selected.
    const std::string saved = ReadBytes(Library.RecordsFilePath());

    SongPane().clearSelection();
    // Shows that clearing the pane's selection also reaches the folder's songs; otherwise the next
    // command would still have songs to rank.
    ASSERT_EQ(FolderNamed("All Songs").SelectedSongCount(), 0);
    Library.Mp3Info(Rank, 3, "6");  // changed in memory only: a save would write it
    Window->ActOnPopUpClick(9, 2, &FolderNamed("All Songs"));
    EXPECT_EQ(ReadBytes(Library.RecordsFilePath()), saved);
}

TEST_F(frmMainTest, SpecialFoldersAreCopiedByADragAndUserFoldersMove) {
    PVExplorer& explorer = Explorer();
    Folder& mood = FolderNamed("By Mood");
    Folder& userGenre = Tree().AddChild(*mood.Child(0), "Genre");
    Tree().AddSong(userGenre, "2", 7, 7, "2");
    for (const char* name : {"Artist", "70's"}) {
        Folder& dragged = FolderNamed(name);
        explorer.BeginFolderDrag(dragged);
        // The effect goes in as the wish and comes back as the decision: hovering turns Move into
        // Copy for a special folder. FolderDrop is given that result, so FolderDragOver has to be
        // called first.
        int effect = DropEffectMove;
        ASSERT_TRUE(explorer.FolderDragOver(explorer, &FolderNamed("Dad's"), effect));
        EXPECT_EQ(effect, DropEffectCopy) << name;
        ASSERT_TRUE(explorer.FolderDrop(explorer, &FolderNamed("Dad's"), effect));
        explorer.EndFolderDrag();
        EXPECT_NE(Tree().FindFolder(nullptr, name)->Parent(), &FolderNamed("Dad's")) << name << " stays";
    }
    // Both copies arrived, one for each special folder dragged.
    EXPECT_EQ(FolderNamed("Dad's").ChildCount(), 2);

    explorer.BeginFolderDrag(userGenre);
    int effect = DropEffectMove;
    ASSERT_TRUE(explorer.FolderDragOver(explorer, nullptr, effect));
    // Hovering over the root area is accepted but the drop is refused. The drag is not ended by
    // this, so the same one goes on to Seasonal below.
    EXPECT_FALSE(explorer.FolderDrop(explorer, nullptr, effect));  // onto the empty root area
    // Levels count from 0 at the root: By Mood is 0, its child 1 and userGenre 2, so the folder
    // has not moved.
    EXPECT_EQ(userGenre.Level(), 2);
    ASSERT_TRUE(explorer.FolderDragOver(explorer, &FolderNamed("Seasonal"), effect));
    EXPECT_EQ(effect, DropEffectMove);
    ASSERT_TRUE(explorer.FolderDrop(explorer, &FolderNamed("Seasonal"), effect));
    explorer.EndFolderDrag();
    // The same folder object now hangs under Seasonal, with its song and the song's image 7, and
    // its former parent is left without children.
    EXPECT_EQ(userGenre.Parent(), &FolderNamed("Seasonal"));
    EXPECT_EQ(userGenre.Song(0).Image, 7);
    EXPECT_EQ(mood.Child(0)->ChildCount(), 0);

    explorer.BeginFolderDrag(mood);  // not into its own branch
    effect = DropEffectMove;
    // A folder dropped into its own branch would become its own ancestor, so hovering there is
    // already refused.
    EXPECT_FALSE(explorer.FolderDragOver(explorer, mood.Child(1), effect));
    explorer.EndFolderDrag();
}

TEST_F(frmMainTest, ADragToAnotherJukeBoxWindowCopies) {
    std::unique_ptr<frmMain> other = MakeWindow("2");
    PVExplorer& target = other->PVExplorer1();
    Folder& seasonal = FolderNamed("Seasonal");
    Explorer().BeginFolderDrag(seasonal);
    int effect = DropEffectCopy;
    // The target is asked and is told the source explorer, which is how a drag between two windows
    // differs from one within a window.
    ASSERT_TRUE(target.FolderDragOver(Explorer(), other->Tree().FindFolder(nullptr, "Dad's"), effect));
    EXPECT_EQ(other->Rules().DraggedFolderText, "Seasonal");
    ASSERT_TRUE(target.FolderDrop(Explorer(), other->Tree().FindFolder(nullptr, "Dad's"), effect));
    Explorer().EndFolderDrag();
    EXPECT_EQ(seasonal.Parent(), nullptr);
    // Searched from Dad's downwards, so that a Seasonal elsewhere in the other window's tree
    // cannot be taken for the copy.
    const Folder* copy = other->Tree().FindFolder(other->Tree().FindFolder(nullptr, "Dad's"), "Seasonal");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ChildCount(), 4);
    EXPECT_TRUE(other->IsFormDirty());
}

TEST_F(frmMainTest, ClosingAsksTheSampleOrTheGenericQuestionAndSavesOnYes) {
    // The new window is already dirty, so closing it asks without any edit made here.
    Dialogs.Answers = {MessageAnswer::Yes};
    Window->close();
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Text, SampleSaveQuestion);
    EXPECT_EQ(Dialogs.Messages[0].Buttons, MessageButtons::YesNo);
    EXPECT_EQ(Saves, 1);
    EXPECT_TRUE(ClosedFlags.IsClosed(1));

    std::unique_ptr<frmMain> other = MakeWindow("2");
    // With this title the window gets the general question, which ends in the title, and not the
    // one for the sample.
    other->setWindowTitle("JukeBox2");
    Dialogs.Messages.clear();
    Dialogs.Answers = {MessageAnswer::No};
    other->close();
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Text, "Do you want to save changes to JukeBox2");
    // Still the one save from the first window: No closes the window and sets its flag without
    // saving.
    EXPECT_EQ(Saves, 1);
    EXPECT_TRUE(ClosedFlags.IsClosed(2));

    std::unique_ptr<frmMain> clean = MakeWindow("3");
    // A form that is not dirty closes without a question.
    clean->IsFormDirty(false);
    Dialogs.Messages.clear();
    clean->close();
    EXPECT_TRUE(Dialogs.Messages.empty());
}

TEST_F(frmMainTest, EnterPlaysTheSelectedSongsInListOrderAndDoubleClickPlaysOne) {
    // Row 3 is clicked before row 1, yet the play list holds 2 and then 4: the order in the list
    // counts, not the order of the clicks.
    ClickSong(3);
    ClickSong(1, Qt::ControlModifier);
    QTest::keyClick(&SongPane(), Qt::Key_Return);
    EXPECT_EQ(PlayListEntries(Application.PlayList), (std::vector<long>{2, 4}));
    EXPECT_EQ(Host.Calls, (std::vector<std::string>{"show", "focus"}));

    Host.Calls.clear();
    QTest::mouseDClick(SongPane().viewport(), Qt::LeftButton, {}, SongPoint(2));
    EXPECT_EQ(PlayListEntries(Application.PlayList), std::vector<long>{3});
    // A double click shows the player but does not give it the focus, unlike Enter.
    EXPECT_EQ(Host.Calls, std::vector<std::string>{"show"});

    Host.Calls.clear();
    // Item 1 plays the whole folder from either menu, whatever is selected.
    Window->ActOnPopUpClick(1, 1, &FolderNamed("All Songs"));
    EXPECT_EQ(PlayListEntries(Application.PlayList), (std::vector<long>{1, 2, 3, 4, 5}));
    Window->ActOnPopUpClick(1, 2, &FolderNamed("Dad's"));  // no songs: nothing plays
    // These are the calls of the All Songs playback alone; the empty folder added none.
    EXPECT_EQ(Host.Calls, (std::vector<std::string>{"show", "focus"}));
}

TEST_F(frmMainTest, LabelEditsOfSpecialFoldersAreRefusedAndUserFoldersSortAndStaySelected) {
    ClickFolder(FolderNamed("All Songs"));
    QTest::keyClick(&FolderPane(), Qt::Key_F2);
    // An open label editor would be a QLineEdit holding the focus. For a special folder none
    // opens, and no message explains it.
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    EXPECT_TRUE(Window->IsFormDirty());
    EXPECT_TRUE(Dialogs.Messages.empty());

    // Held by reference because the name changes below, after which a search for "Dad's" would not
    // find this folder.
    Folder& dads = FolderNamed("Dad's");
    ClickFolder(dads);
    Window->IsFormDirty(false);
    QTest::keyClick(&FolderPane(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText("Aardvark");
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor hands its text over in a queued call
    EXPECT_EQ(dads.Text(), "Aardvark");
    // "Aardvark" sorts before "All Songs", so the renamed folder moves to the first root place,
    // and the selection has to follow the folder and not its old position.
    EXPECT_EQ(Tree().Root(0), &dads);  // the folders were sorted
    EXPECT_EQ(Tree().selectednode(), &dads);
    EXPECT_EQ(FolderPane().currentIndex().data().toString(), "Aardvark");
    EXPECT_TRUE(Window->IsFormDirty());
}

TEST_F(frmMainTest, ARenameToTheSameNameSortsNothingAndChangesNothing) {
    Folder& dads = FolderNamed("Dad's");
    ClickFolder(dads);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        Window->IsFormDirty(false);
        QTest::keyClick(&FolderPane(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), "Dad's");
        QTest::keyClick(editor, key);
        QCoreApplication::processEvents();
        EXPECT_EQ(dads.Text(), "Dad's");
        EXPECT_EQ(Tree().Root(2)->Text(), "Year") << "the folders were sorted";
        EXPECT_EQ(Tree().selectednode(), &dads);
        EXPECT_FALSE(Window->IsFormDirty()) << key;
    }
}

// A folder whose new name is being typed (F2) when a command takes it out of the tree.
struct FolderNameBeingTyped : JukeBoxWindowFixture {
    void StartTyping(Folder& folder, const char* text) {
        ClickFolder(folder);
        QTest::keyClick(&FolderPane(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
    }
    // The editor is gone for good, not only hidden, and the panes show what the tree holds.
    void ExpectNoEditorAndAUsableTree() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(FolderPane().findChildren<QLineEdit*>().isEmpty());
        Folder& dads = FolderNamed("Dad's");
        ClickFolder(dads);
        EXPECT_EQ(Tree().selectednode(), &dads);
        EXPECT_EQ(Explorer().DisplayedFolder(), &dads);
        ClickFolder(FolderNamed("All Songs"));
        EXPECT_EQ(ShownSongTexts().size(), 5u);
    }
};

// What was typed goes with the folder: the edit is closed, not taken, before the folder goes.
TEST_F(FolderNameBeingTyped, DeletingOrCuttingTheFolderClosesTheEditorFirst) {
    StartTyping(FolderNamed("Seasonal"), "Winter");
    Dialogs.Answers = {MessageAnswer::Yes};
    Window->ActOnPopUpClick(9, 1, Tree().selectednode());
    EXPECT_EQ(Tree().FindFolder(nullptr, "Seasonal"), nullptr);
    EXPECT_EQ(Tree().FindFolder(nullptr, "Winter"), nullptr);
    EXPECT_EQ(Tree().selectednode(), nullptr);
    ExpectNoEditorAndAUsableTree();

    StartTyping(FolderNamed("By Mood"), "Moods");
    Window->ActOnPopUpClick(6, 1, Tree().selectednode());
    ASSERT_NE(Tree().Clipboard().FolderTree, nullptr);
    EXPECT_EQ(Tree().Clipboard().FolderTree->Text(), "By Mood");
    EXPECT_EQ(Tree().FindFolder(nullptr, "By Mood"), nullptr);
    EXPECT_EQ(Tree().selectednode(), nullptr);
    // Nothing selected: the paste puts the cut folder back as a root.
    Window->ActOnPopUpClick(8, 1, &FolderNamed("All Songs"));
    ASSERT_NE(Tree().FindFolder(nullptr, "By Mood"), nullptr);
    EXPECT_EQ(FolderNamed("By Mood").Level(), 0);
    EXPECT_EQ(FolderNamed("By Mood").ChildCount(), 8);
    // A copy takes the clipboard's place, and the cut folder with it.
    ClickFolder(FolderNamed("Dad's"));
    Window->ActOnPopUpClick(7, 1, Tree().selectednode());
    ExpectNoEditorAndAUsableTree();
}

// A paste into the folder being renamed leaves the edit open; Enter then gives the name.
TEST_F(FolderNameBeingTyped, APasteIntoTheFolderKeepsTheEditAndEnterRenamesIt) {
    Tree().SelectFolder(&FolderNamed("Seasonal"));
    Window->ActOnPopUpClick(7, 1, Tree().selectednode());
    StartTyping(FolderNamed("Dad's"), "Mum's");
    Window->ActOnPopUpClick(8, 1, Tree().selectednode());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    Folder& mums = FolderNamed("Mum's");
    EXPECT_EQ(Tree().selectednode(), &mums);
    ASSERT_EQ(mums.ChildCount(), 1);
    EXPECT_EQ(mums.Child(0)->Text(), "Seasonal");
    Tree().AddRoot("Dad's");
    ExpectNoEditorAndAUsableTree();
}

// A folder dragged, or renamed and dragged, that a command takes away: the drag has nothing
// left to drop, and a move of the folder being renamed closes its editor.
TEST_F(FolderNameBeingTyped, AFolderDraggedAwayOrTakenAwayWhileDraggedLeavesNothingBehind) {
    PVExplorer& explorer = Explorer();
    for (const long code : {9L, 6L}) {
        Folder& seasonal = FolderNamed(code == 9 ? "Seasonal" : "By Mood");
        Tree().SelectFolder(&seasonal);
        explorer.BeginFolderDrag(seasonal);
        Dialogs.Answers = {MessageAnswer::Yes};
        Window->ActOnPopUpClick(code, 1, &seasonal);
        EXPECT_EQ(explorer.FolderBeingDragged(), nullptr) << code;
        int effect = DropEffectMove;
        EXPECT_FALSE(explorer.FolderDragOver(explorer, &FolderNamed("Dad's"), effect)) << code;
        EXPECT_FALSE(explorer.FolderDrop(explorer, &FolderNamed("Dad's"), effect)) << code;
        explorer.EndFolderDrag();
        EXPECT_EQ(FolderNamed("Dad's").ChildCount(), 0) << code;
    }

    Folder& friends = FolderNamed("Best friend's favorites");
    StartTyping(friends, "Pals");
    explorer.BeginFolderDrag(friends);
    int effect = DropEffectMove;
    ASSERT_TRUE(explorer.FolderDragOver(explorer, &FolderNamed("Dad's"), effect));
    ASSERT_TRUE(explorer.FolderDrop(explorer, &FolderNamed("Dad's"), effect));
    explorer.EndFolderDrag();
    EXPECT_EQ(friends.Parent(), &FolderNamed("Dad's"));
    EXPECT_EQ(friends.Text(), "Best friend's favorites");
    ExpectNoEditorAndAUsableTree();
}

TEST_F(frmMainTest, NewFolderIsSelectedAndItsNameIsBeingTyped) {
    ClickFolder(FolderNamed("Seasonal"));
    // Item 4 adds a folder beneath the selected one, selects it and opens its label editor in the
    // same call.
    Window->ActOnPopUpClick(4, 1, Tree().selectednode());
    Folder* added = Tree().selectednode();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Text(), "New Folder");
    EXPECT_EQ(added->Parent(), &FolderNamed("Seasonal"));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "New Folder");
    // Closes the editor before the next command opens another; the name stays "New Folder".
    QTest::keyClick(editor, Qt::Key_Escape);

    // Item 5 adds to the root whichever folder is passed. The new folder stands last there, so
    // adding does not sort.
    Window->ActOnPopUpClick(5, 1, added);
    EXPECT_EQ(Tree().Root(Tree().RootCount() - 1), Tree().selectednode());
    EXPECT_EQ(Tree().selectednode()->Text(), "New Folder");
}

TEST_F(frmMainTest, AReportedSongIsSelectedAndBroughtIntoViewWhenItsFolderIsShown) {
    Folder& dads = FolderNamed("Dad's");
    // The keys run through records 1 to 5 again and again. Position 70 has 70 % 5 + 1 = 1, hence
    // Yesterday, shown with the number 71.
    for (int k = 0; k < 80; ++k) Tree().AddSong(dads, std::to_string(k % 5 + 1), 2, 2, std::to_string(k % 5 + 1));
    // Reported while another folder is shown; the position, counted from 0, has to be kept until
    // Dad's is opened.
    Explorer().ReportSongPosition(70);
    ClickFolder(dads);
    EXPECT_TRUE(dads.Song(70).Selected);
    EXPECT_EQ(dads.SelectedSongCount(), 1);
    const QModelIndex row = Explorer().SongModel()->index(70, 0);
    EXPECT_TRUE(SongPane().selectionModel()->isSelected(row));
    EXPECT_TRUE(SongPane().viewport()->rect().intersects(SongPane().visualRect(row)));
    EXPECT_EQ(ShownSongTexts()[70], "71.  Yesterday.mp3");
}

TEST_F(frmMainTest, ACutFolderPastedIntoAnotherComesBackWithItsBranchAndTheFoldersSorted) {
    Tree().SelectFolder(&FolderNamed("Seasonal"));
    Window->ActOnPopUpClick(6, 1, Tree().selectednode());
    EXPECT_EQ(Tree().FindFolder(nullptr, "Seasonal"), nullptr);
    ClickFolder(FolderNamed("By Mood"));
    // Cleared after the cut and the click, so that the flag checked below comes from the paste.
    Window->IsFormDirty(false);
    Window->ActOnPopUpClick(8, 1, Tree().selectednode());
    Folder& seasonal = FolderNamed("Seasonal");
    EXPECT_EQ(seasonal.Parent(), &FolderNamed("By Mood"));
    EXPECT_EQ(seasonal.ChildCount(), 4);
    EXPECT_EQ(seasonal.PositionAmongSiblings(), 5);  // after "Sad", before "Smokey"
    // The paste sorts the top level as well as the folder that received the branch.
    EXPECT_EQ(Tree().Root(0)->Text(), "All Songs");
    EXPECT_EQ(Tree().Root(1)->Text(), "Artist");
    EXPECT_EQ(Tree().Root(2)->Text(), "Best friend's favorites");
    EXPECT_TRUE(Window->IsFormDirty());
    // The selection stays on the folder pasted into and does not go to the pasted one.
    EXPECT_EQ(Tree().selectednode(), &FolderNamed("By Mood"));
    EXPECT_EQ(FolderPane().currentIndex().data().toString(), "By Mood");
}

TEST_F(frmMainTest, ThePopupMenusNumberTheirItemsInOrderOfAdding) {
    PopupMenu& list = Window->NodePopMenu();
    ASSERT_EQ(list.ItemCount(), 17);
    EXPECT_EQ(list.Caption(1), "Play All Songs in Folder");
    EXPECT_EQ(list.Caption(3), "-");
    EXPECT_EQ(list.Caption(4), "Cu&t");
    EXPECT_EQ(list.Key(4), "Cut");
    EXPECT_EQ(list.Caption(9), "Rank it - Best");
    EXPECT_EQ(list.Caption(10), "");
    EXPECT_FALSE(list.Action(12)->icon().isNull());
    EXPECT_EQ(list.Caption(14), ".  .  .   to worst");
    EXPECT_EQ(list.Caption(16), "Change Background Picture . . .");
    // Edit Tags is shown after Play Selected Songs, and numbered last so the codes stay.
    EXPECT_EQ(list.Caption(17), "Edit Tags . . .");
    EXPECT_EQ(list.Menu().actions().at(2), list.Action(17));

    PopupMenu& tree = Window->mcPopMenu();
    ASSERT_EQ(tree.ItemCount(), 13);
    EXPECT_EQ(tree.Caption(3), "New Folder");
    ASSERT_NE(tree.Action(3)->menu(), nullptr);
    EXPECT_EQ(tree.Action(3)->menu()->actions(), (QList<QAction*>{tree.Action(4), tree.Action(5)}));
    EXPECT_EQ(tree.Caption(5), "Add Folder to Root");
    EXPECT_EQ(tree.Caption(11), "Sort Nodes");
    EXPECT_EQ(tree.Caption(13), "Export Playlist . . .");
    EXPECT_EQ(tree.Menu().actions().size(), 11);

    // Item 16 opens the picture dialog; the separators and codes out of range do nothing.
    for (const long code : {3, 8, 15, 17, 0, -1}) Window->ActOnPopUpClick(code, 2, &FolderNamed("All Songs"));
    for (const long code : {2, 3, 10, 12, 14}) Window->ActOnPopUpClick(code, 1, &FolderNamed("All Songs"));
    EXPECT_EQ(PictureDialogs, 0);
    EXPECT_TRUE(PlaylistsExported.empty());
    Window->ActOnPopUpClick(16, 2, &FolderNamed("All Songs"));
    EXPECT_EQ(PictureDialogs, 1);
    // Tree item 13 exports the folder as a playlist.
    Window->ActOnPopUpClick(13, 1, &FolderNamed("Artist"));
    EXPECT_EQ(PlaylistsExported, std::vector<const Folder*>{&FolderNamed("Artist")});
    EXPECT_TRUE(Host.Calls.empty());
    EXPECT_TRUE(Dialogs.Messages.empty());
    EXPECT_EQ(FolderNamed("All Songs").SongCount(), 5);
}

TEST_F(frmMainTest, TheMenuKeyAndShiftF10OpenThePanesMenu) {
    std::vector<int> shown;
    Window->NodePopMenu().Chooser = [&](const PopupMenu&) {
        shown.push_back(2);
        return 0;
    };
    Window->mcPopMenu().Chooser = [&](const PopupMenu&) {
        shown.push_back(1);
        return 0;
    };
    ClickSong(0);
    QTest::keyClick(&SongPane(), Qt::Key_Menu);
    QTest::keyClick(&SongPane(), Qt::Key_F10, Qt::ShiftModifier);
    ClickFolder(FolderNamed("Artist"));
    QTest::keyClick(&FolderPane(), Qt::Key_Menu);
    EXPECT_EQ(shown, (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(Window->CurrentPaneWFocus(), "1");
}

TEST_F(frmMainTest, TheExplorerFillsTheWindowButKeepsItsSizeInATinyDimension) {
    Window->resize(500, 300);
    EXPECT_EQ(Explorer().size(), QSize(500, 300));
    Window->resize(30, 200);
    // Each dimension is judged alone: a width of 30 is too small and the explorer keeps 500, while
    // the height follows to 200. In the next step the height of 40 is ignored and the width
    // becomes 300.
    EXPECT_EQ(Explorer().size(), QSize(500, 200));
    Window->resize(300, 40);
    EXPECT_EQ(Explorer().size(), QSize(300, 200));
}

TEST_F(frmMainTest, TheBackgroundPictureComesFromTheSettings) {
    const std::string picture = Temp.Path() + "back.png";
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(QString::fromStdString(picture)));
    // The settings have to be in place before MakeWindow, because the window takes its picture
    // from them as it is made.
    Application.Settings.IsThereAPicture(1);
    Application.Settings.IsItTiled(1);
    Application.Settings.PictureLocation(picture);
    std::unique_ptr<frmMain> window = MakeWindow("2");
    // The tree keeps the path behind a prefix that is "file:" and two backslashes once the escapes
    // are resolved.
    EXPECT_EQ(window->Tree().BackgroundImagePath(), "file:\\\\" + picture);
    EXPECT_EQ(window->PVExplorer1().SongPane()->BackgroundPicture().size(), QSize(8, 8));
    EXPECT_TRUE(window->PVExplorer1().SongPane()->BackgroundIsTiled());

    // The settings still say that there is a picture, but its file does not exist: the window
    // opens with an empty path and no picture.
    Application.Settings.PictureLocation(Temp.Path() + "gone.png");
    std::unique_ptr<frmMain> without = MakeWindow("3");
    EXPECT_EQ(without->Tree().BackgroundImagePath(), "");
    EXPECT_TRUE(without->PVExplorer1().SongPane()->BackgroundPicture().isNull());
}

// A FIFO, a device or a folder named as the picture, or a file too large for one: the window
// loads without waiting and shows no picture, whether the name comes from the settings or is
// handed to the list itself.
TEST_F(frmMainTest, APictureThatIsNoPictureFileIsNeitherOpenedNorShown) {
    const NonRegularFiles others(Temp.Path());
    std::vector<std::string> pictures = others.Paths();
    pictures.push_back(Temp.Path() + "huge.jpg");
    ASSERT_TRUE(MakeHugeFile(pictures.back(), MaxPictureFileBytes + 1));
    Application.Settings.IsThereAPicture(1);
    int number = 2;
    for (const std::string& picture : pictures) {
        Application.Settings.PictureLocation(picture);
        std::unique_ptr<frmMain> window = MakeWindow(std::to_string(number++));
        EXPECT_EQ(window->Tree().BackgroundImagePath(), "") << picture;
        window->Tree().SetBackgroundImage("file:\\\\" + picture, false);
        EXPECT_TRUE(window->PVExplorer1().SongPane()->BackgroundPicture().isNull()) << picture;
    }
    EXPECT_FALSE(others.SomeoneWaitedOnTheFifo());
}

}  // namespace

namespace {

TEST_F(frmMainTest, ALongSongNameShowsWholeInItsToolTipAndTheKeyboardMenuOpensAtTheSong) {
    const std::string name = std::string(160, 'x') + ".mp3";
    Library.Mp3Info(FileName, 2, name);
    ClickFolder(FolderNamed("Artist"));
    ClickFolder(FolderNamed("All Songs"));
    const QModelIndex hotel = Explorer().SongModel()->index(1, 0);
    // The name and folder come first, whatever the song's tags add below them.
    const std::string tip = hotel.data(Qt::ToolTipRole).toString().toStdString();
    EXPECT_EQ(tip.substr(0, tip.find('\n', name.size() + 1)), name + "\n" + Library.Mp3Info(Directory, 2));

    Window->NodePopMenu().Chooser = [](const PopupMenu&) { return 0; };
    ClickSong(1);
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers{}},
                                         std::pair{Qt::Key_F10, Qt::KeyboardModifiers{Qt::ShiftModifier}}}) {
        Window->NodePopMenu().ShownAt = {};
        QTest::keyClick(&SongPane(), key, modifiers);
        const QPoint at = SongPane().viewport()->mapFromGlobal(Window->NodePopMenu().ShownAt);
        EXPECT_TRUE(SongPane().viewport()->rect().contains(at)) << at.x() << "," << at.y();
        const QRect row = SongPane().visualRect(hotel);
        EXPECT_GE(at.y(), row.top());
        EXPECT_LE(at.y(), row.bottom());
        EXPECT_LT(at.x(), 60);
    }
}

}  // namespace
