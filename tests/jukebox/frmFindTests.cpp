#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "explorer/ExplorerIcons.h"
#include "jukebox/JukeBoxWindowFixture.h"
#include "jukebox/frmFind.h"

namespace {

QImage ImageOf(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }

// The Find Song dialog over the sample jukebox window, driven with the mouse and the keys.
struct frmFindTest : JukeBoxWindowFixture {
    frmMain* Active = nullptr;
    std::unique_ptr<frmFind> Find;

    void SetUp() override {
        JukeBoxWindowFixture::SetUp();
        Active = Window.get();
        Find = std::make_unique<frmFind>(Library, Dialogs, [this] { return Active; });
        Find->show();
        (void)QTest::qWaitForWindowExposed(Find.get());
    }

    void Type(const QString& text) { QTest::keyClicks(Find->txtFind, text); }
    void PressFindNext() { QTest::mouseClick(Find->cmdFindNext, Qt::LeftButton); }

    // A song the library has and no folder of the jukebox holds yet.
    std::string AddUnfiledSong(const std::string& fileName) { return std::to_string(AddSong(fileName)); }

    // What the jukebox window shows: "folder:row" of the selected folder (with its parent)
    // and the one selected row of the list pane, "-" for no row.
    static std::string Shown(frmMain& window) {
        const Folder* folder = window.Tree().selectednode();
        if (folder == nullptr) return "no folder";
        std::string name = folder->Text();
        if (folder->Parent() != nullptr) name = folder->Parent()->Text() + "/" + name;
        PVExplorer& explorer = window.PVExplorer1();
        EXPECT_EQ(explorer.FolderPane()->currentIndex().data().toString().toStdString(), folder->Text());
        EXPECT_EQ(explorer.DisplayedFolder(), folder);
        const QModelIndexList rows = explorer.SongPane()->selectionModel()->selectedRows();
        if (rows.isEmpty()) return name + ":-";
        EXPECT_EQ(rows.size(), 1);
        EXPECT_EQ(folder->SelectedSongCount(), 1);
        return name + ":" + std::to_string(rows.front().row());
    }
    std::string Shown() { return Shown(*Window); }

    // Presses Find Next until the "Can't find" message comes (or `most` times), and gives
    // what each press showed: the found song, or the message's text.
    std::vector<std::string> PressUntilNotFound(int most = 12) {
        std::vector<std::string> seen;
        for (int press = 0; press < most; ++press) {
            const std::size_t messages = Dialogs.Messages.size();
            PressFindNext();
            if (Dialogs.Messages.size() == messages) {
                seen.push_back(Shown());
                continue;
            }
            seen.push_back(Dialogs.Messages.back().Text);
            break;
        }
        return seen;
    }
};

TEST_F(frmFindTest, OpensCentredWithItsCaptionControlsAndTheJukeBoxIcon) {
    EXPECT_EQ(Find->windowTitle(), "Find Song");
    EXPECT_EQ(Find->lblFind->text(), "Find:");
    EXPECT_EQ(Find->lblFind->buddy(), Find->txtFind);
    EXPECT_EQ(Find->cmdFindNext->text(), "&Find Next");
    EXPECT_EQ(Find->cmdCancel->text(), "Cancel");
    EXPECT_TRUE(Find->cmdFindNext->isDefault());
    EXPECT_TRUE(Find->txtFind->text().isEmpty());
    EXPECT_EQ(Find->focusWidget(), Find->txtFind);
    EXPECT_TRUE(Find->isModal());
    EXPECT_EQ(ImageOf(Find->windowIcon()), ImageOf(JukeBoxWindowIcon()));
    EXPECT_FALSE(Find->windowIcon().isNull());

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(Find->pos(),
              screen.topLeft() + QPoint((screen.width() - Find->width()) / 2, (screen.height() - Find->height()) / 2));
    // The controls lie inside the dialog without overlapping.
    for (QWidget* control :
         std::initializer_list<QWidget*>{Find->lblFind, Find->txtFind, Find->cmdFindNext, Find->cmdCancel})
        EXPECT_TRUE(Find->rect().contains(control->geometry())) << control->metaObject()->className();
    EXPECT_FALSE(Find->txtFind->geometry().intersects(Find->cmdFindNext->geometry()));
    EXPECT_FALSE(Find->cmdFindNext->geometry().intersects(Find->cmdCancel->geometry()));
    EXPECT_GE(Find->txtFind->width(), 200);
}

TEST_F(frmFindTest, CapitalsFindTheFirstSongOfTheSelectedFolderAndEachPressTheNext) {
    Type("MP3");
    PressFindNext();
    EXPECT_EQ(Shown(), "All Songs:0");
    EXPECT_EQ(Find->Search().LastLookedFor(), "mp3");
    PressFindNext();
    EXPECT_EQ(Shown(), "All Songs:1");
    PressFindNext();
    EXPECT_EQ(Shown(), "All Songs:2");
    EXPECT_TRUE(Dialogs.Messages.empty());
}

// Each text pressed through to the message, from "All Songs" selected at the start: the
// search goes through the folders in the order the tree shows them, wraps around, still
// finds a match at the first song of the start folder and ends at the first song there that
// does not match.
TEST_F(frmFindTest, FindNextRepeatedlyWrapsAroundAndEndsWithTheMessage) {
    const std::string zebra = AddUnfiledSong("Zebra Crossing.mp3");
    Folder& last = Tree().AddRoot("Zz Last");
    Tree().AddSong(last, zebra, 2, 2, zebra);
    struct Case {
        const char* Text;
        std::vector<std::string> Presses;
    };
    const std::vector<Case> cases = {
        {"africa",
         {"All Songs:2", "Artist/Toto:0", "Year/1982:0", "Genre/Pop:0", "Decades/80's:0", "Can't find 'africa'"}},
        {"YESTERDAY",
         {"All Songs:0", "Artist/Beatles:0", "Year/1965:0", "Genre/Rock:0", "Decades/60's:0", "All Songs:0",
          "Can't find 'yesterday'"}},
        // Only one song matches, in the last folder: found once, then the message.
        {"zebra", {"Zz Last:0", "Can't find 'zebra'"}},
        {"no such song", {"Can't find 'no such song'"}},
    };
    for (const Case& c : cases) {
        Tree().SelectFolder(&FolderNamed("All Songs"));
        Find->txtFind->clear();
        Type(c.Text);
        EXPECT_EQ(PressUntilNotFound(), c.Presses) << c.Text;
        EXPECT_EQ(Dialogs.Messages.back().Buttons, MessageButtons::OK);
        EXPECT_EQ(Dialogs.Messages.back().Title, ApplicationTitle);
        EXPECT_TRUE(Find->Search().FirstRun()) << c.Text;
        EXPECT_FALSE(Find->Search().LookingForTheLastNode()) << c.Text;
        EXPECT_TRUE(Find->isVisible());
    }
    // After the message the next press starts again from the selected folder, which the
    // last match selected.
    Find->txtFind->clear();
    Type("zebra");
    EXPECT_EQ(PressUntilNotFound(), (std::vector<std::string>{"Zz Last:0", "Can't find 'zebra'"}));
    EXPECT_EQ(Shown(), "Zz Last:-");
    PressFindNext();
    EXPECT_EQ(Shown(), "Zz Last:0");
    EXPECT_EQ(Find->Search().StartFolderIndex(), Tree().IndexOfFolder(last));
}

TEST_F(frmFindTest, AnEmptyTextFindsTheNextSongOnEachPress) {
    std::vector<std::string> seen;
    for (int press = 0; press < 7; ++press) {
        PressFindNext();
        seen.push_back(Shown());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"All Songs:0", "All Songs:1", "All Songs:2", "All Songs:3", "All Songs:4",
                                              "Artist/Beatles:0", "Artist/Eagles:0"}));
    EXPECT_TRUE(Dialogs.Messages.empty());
}

TEST_F(frmFindTest, ChangingTheTextAfterAMatchStartsAfreshAtTheFolderOfThatMatch) {
    Type("dreams");
    PressFindNext();
    EXPECT_EQ(Shown(), "All Songs:3");
    PressFindNext();
    EXPECT_EQ(Shown(), "Artist/Fleetwood Mac:0");
    QTest::keyClick(Find->txtFind, Qt::Key_Backspace);
    EXPECT_TRUE(Find->Search().FirstRun());
    // Going on would have found the song in "Year/1977"; starting afresh finds it again here.
    PressFindNext();
    EXPECT_EQ(Shown(), "Artist/Fleetwood Mac:0");
    EXPECT_EQ(Find->Search().StartFolderIndex(), Tree().IndexOfFolder(FolderNamed("Fleetwood Mac")));
    EXPECT_EQ(Find->Search().LastLookedFor(), "dream");
}

TEST_F(frmFindTest, AFoundSongFarDownItsFolderIsSelectedAndScrolledIntoView) {
    const std::string zebra = AddUnfiledSong("Zebra Crossing.mp3");
    Folder& dads = FolderNamed("Dad's");
    for (int k = 0; k < 80; ++k) Tree().AddSong(dads, k == 70 ? zebra : "4", 2, 2, k == 70 ? zebra : "4");
    Type("crossing");
    PressFindNext();
    EXPECT_EQ(Shown(), "Dad's:70");
    EXPECT_TRUE(dads.Song(70).Selected);
    SongListView& list = SongPane();
    const QModelIndex row = Explorer().SongModel()->index(70, 0);
    EXPECT_TRUE(list.viewport()->rect().intersects(list.visualRect(row)));
    EXPECT_EQ(ShownSongTexts()[70], "71.  Zebra Crossing.mp3");
    EXPECT_TRUE(FolderPane().viewport()->rect().intersects(FolderPane().visualRect(FolderPane().currentIndex())));
}

TEST_F(frmFindTest, EnterIsFindNextWhereverTheFocusIsAndEscapeCloses) {
    Type("hotel");
    QTest::keyClick(Find->txtFind, Qt::Key_Return);
    EXPECT_EQ(Shown(), "All Songs:1");
    Find->cmdCancel->setFocus();
    QTest::keyClick(Find->cmdCancel, Qt::Key_Return);
    EXPECT_EQ(Shown(), "Artist/Eagles:0");
    Find->cmdFindNext->setFocus();
    QTest::keyClick(Find->cmdFindNext, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Shown(), "Year/1976:0");
    EXPECT_TRUE(Find->isVisible());

    QTest::keyClick(Find->txtFind, Qt::Key_Escape);
    EXPECT_FALSE(Find->isVisible());
    EXPECT_EQ(Find->result(), QDialog::Rejected);
    EXPECT_TRUE(Find->Search().FirstRun());
    EXPECT_EQ(Shown(), "Year/1976:0");  // the last match stays selected

    Find->show();
    QTest::mouseClick(Find->cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(Find->isVisible());
}

TEST_F(frmFindTest, ItSearchesTheWindowTheFrameNamesActiveAndNothingWhenThereIsNone) {
    std::unique_ptr<frmMain> other = MakeWindow("2");
    Active = other.get();
    Type("hotel");
    PressFindNext();
    EXPECT_EQ(Shown(*other), "All Songs:1");
    EXPECT_EQ(Shown(), "All Songs:-");

    Active = nullptr;
    PressFindNext();
    EXPECT_EQ(Shown(*other), "All Songs:1");
    EXPECT_TRUE(Dialogs.Messages.empty());
}

TEST_F(frmFindTest, TheFramesEntryShowsTheDialogModallyUntilItIsClosed) {
    Find.reset();
    bool driven = false;
    // Drives the dialog once it is up; gives up (and closes whatever is modal) after a while
    // rather than leave the test waiting.
    QTimer driver;
    int ticks = 0;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<frmFind*>(modal);
        if (dialog == nullptr) {
            if (++ticks > 250 && modal != nullptr) modal->close();
            return;
        }
        driver.stop();
        EXPECT_EQ(dialog->parentWidget(), Window.get());
        QTest::keyClicks(dialog->txtFind, "africa");
        QTest::keyClick(dialog->txtFind, Qt::Key_Return);
        driven = true;
        QTest::keyClick(dialog->txtFind, Qt::Key_Escape);
    });
    driver.start(20);
    const frmFind::ActiveJukeBoxWindow active = [this] { return Window.get(); };
    ShowFindSongDialog(Library, Dialogs, active, Window.get());
    EXPECT_TRUE(driven);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(Shown(), "All Songs:2");
}

}  // namespace
