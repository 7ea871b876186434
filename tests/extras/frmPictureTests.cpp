#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include "extras/BackgroundPicture.h"
#include "extras/BackgroundPictureTarget.h"
#include "extras/frmPicture.h"
#include "platform/QtFileDialogs.h"
#include "support/AppFixture.h"
#include "support/ScriptedFileDialogs.h"
#include "support/TestFiles.h"

namespace {

// A jukebox window as far as its background goes: it remembers every picture it was given.
struct RecordingWindow : BackgroundPictureTarget {
    struct Call {
        std::string Picture;
        bool Tiled;
        // Lets whole lists of calls be compared, so an extra or a missing call fails as surely as
        // a wrong picture.
        bool operator==(const Call&) const = default;
    };
    void SetBackgroundImage(const std::string& picturePath, bool tiled) override {
        Calls.push_back({picturePath, tiled});
    }
    std::vector<Call> Calls;
};

class frmPictureTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        OldPicture = Folder.Make("Pictures") + "old.jpg";
        // Relies on the Pictures folder made on the line before.
        NewPicture = Folder.Path() + "Pictures/new.JPEG";
        WriteBytes(OldPicture, "jpeg");
        WriteBytes(NewPicture, "jpeg");
        Settings.PictureLocation(OldPicture);
        Settings.IsThereAPicture(0);
        Settings.IsItTiled(1);
        // Puts the same state on disk, where PictureLines and the test of Cancel read it.
        Settings.Save(Application.SettingsFilePath);
    }

    std::unique_ptr<frmPicture> Open() {
        return std::make_unique<frmPicture>(Settings, Application.SettingsFilePath, Application.AppFolder, Files,
                                            [this] {
                                                return std::vector<BackgroundPictureTarget*>{&First, &Second};
                                            });
    }

    // Lines 8 to 10 of the settings file: show picture, tiled (numbers as the settings file
    // writes them, between blanks), picture path.
    std::vector<std::string> PictureLines() const {
        const std::string text = ReadBytes(Application.SettingsFilePath);
        std::vector<std::string> lines;
        std::size_t start = 0;
        // Only text closed by CR LF counts as a line: "a\r\nb" would give just "a". An empty line
        // is kept, which is how an empty picture path shows up.
        for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        return {lines.begin() + 7, lines.end()};
    }

    std::string OldPicture, NewPicture;
    ScriptedFileDialogs Files;
    RecordingWindow First, Second;
};

TEST_F(frmPictureTest, OpensWithTheStoredChoices) {
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle().toStdString(), "Picture");
    EXPECT_TRUE(dialog->CheckTilePicture->isChecked());
    EXPECT_FALSE(dialog->ChkNoPicture->isChecked());
    EXPECT_EQ(dialog->PictureLocationAtOpen(), OldPicture);
    EXPECT_EQ(dialog->cmdBrowse->text().toStdString(), "Browse . . .");
    EXPECT_EQ(dialog->CheckTilePicture->text().toStdString(), "Tile Picture");
    EXPECT_EQ(dialog->ChkNoPicture->text().toStdString(), "Show Picture");
}

TEST_F(frmPictureTest, BrowseCancelledThenOKShowsNoPictureAnywhere) {
    auto dialog = Open();
    // No answer is scripted here, which stands for a cancelled file dialog.
    QTest::mouseClick(dialog->cmdBrowse, Qt::LeftButton);
    ASSERT_EQ(Files.Opened.size(), 1u);
    EXPECT_EQ(Files.Opened[0].InitialFolder, Folder.Path() + "Pictures/");
    EXPECT_EQ(Files.Opened[0].Filter, "JPEG (*.jpg) |*.jpg");
    // SetUp stored 0 for this box, so it is Browse that ticks it, even though nothing was chosen.
    EXPECT_TRUE(dialog->ChkNoPicture->isChecked());

    QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Settings.PictureLocation(), "");
    // Show is now 1 but the path is empty, so the windows are told to show no picture. Tiling
    // keeps its stored 1.
    EXPECT_EQ(PictureLines(), (std::vector<std::string>{" 1 ", " 1 ", ""}));
    const std::vector<RecordingWindow::Call> none = {{"", true}};
    EXPECT_EQ(First.Calls, none);
    EXPECT_EQ(Second.Calls, none);
}

TEST_F(frmPictureTest, BrowseToAPictureThenCancelChangesNothing) {
    const std::string before = ReadBytes(Application.SettingsFilePath);
    auto dialog = Open();
    Files.Answers = {NewPicture};
    QTest::mouseClick(dialog->cmdBrowse, Qt::LeftButton);
    // The path changes in memory before OK is pressed, which is why Cancel has to put the old one
    // back and cannot simply close.
    EXPECT_EQ(Settings.PictureLocation(), NewPicture);

    QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(Settings.PictureLocation(), OldPicture);
    EXPECT_EQ(ReadBytes(Application.SettingsFilePath), before);
    EXPECT_TRUE(First.Calls.empty());

    // Escape is the same Cancel.
    auto again = Open();
    Files.Answers = {NewPicture};
    again->Browse();
    again->show();
    QTest::keyClick(again.get(), Qt::Key_Escape);
    EXPECT_EQ(Settings.PictureLocation(), OldPicture);
}

TEST_F(frmPictureTest, ShowPictureOffRemovesTheBackgroundButKeepsThePicture) {
    auto dialog = Open();
    // The show box is already clear, since SetUp stored 0, so tiling is the one choice changed
    // here.
    dialog->CheckTilePicture->setChecked(false);
    dialog->OK();
    EXPECT_EQ(PictureLines(), (std::vector<std::string>{" 0 ", " 0 ", OldPicture}));
    // The windows get an empty path while the settings keep OldPicture: hiding the picture does
    // not forget which one it was.
    EXPECT_EQ(First.Calls, (std::vector<RecordingWindow::Call>{{"", false}}));
}

TEST_F(frmPictureTest, AChosenPictureShowsTiledInEveryWindow) {
    auto dialog = Open();
    Files.Answers = {NewPicture};
    // Browse ticks the show box itself, so OK shows the picture without a click on that box.
    dialog->Browse();
    dialog->OK();
    EXPECT_EQ(PictureLines(), (std::vector<std::string>{" 1 ", " 1 ", NewPicture}));
    const std::vector<RecordingWindow::Call> shown = {{NewPicture, true}};
    EXPECT_EQ(First.Calls, shown);
    EXPECT_EQ(Second.Calls, shown);

    // The next Browse opens where that picture is; without one, in the Grouping folder.
    Open()->Browse();
    EXPECT_EQ(Files.Opened.back().InitialFolder, Folder.Path() + "Pictures/");
    // This file was never written. Its folder exists, yet Browse must fall back to Grouping
    // because the picture itself is gone.
    Settings.PictureLocation(Folder.Path() + "Pictures/deleted.jpg");
    Open()->Browse();
    EXPECT_EQ(Files.Opened.back().InitialFolder, Folder.Path() + "Grouping/");
}

TEST(QtFileDialogs, ThePictureFilterFindsJpegsInAnyLetterCase) {
    // The label before the bar stays, each letter of the extension becomes a pair of both cases,
    // and a second pattern for jpeg is added to the one for jpg.
    const QString filter = QtFileDialogs::QtNameFilter(PictureFileFilter);
    EXPECT_EQ(filter.toStdString(), "JPEG (*.jpg) (*.[jJ][pP][gG] *.[jJ][pP][eE][gG])");

    TempFolder folder;
    for (const char* name : {"a.jpg", "b.JPG", "c.Jpeg", "d.JPEG", "e.png", "f.jpg.txt", "jpg"})
        WriteBytes(folder.Path() + name, "x");
    // The patterns the dialog lists the folder with: those inside the last brackets.
    const QString patterns = filter.section('(', -1).chopped(1);
    const QDir listed(QString::fromStdString(folder.Path()));
    // Sorting by name gives a fixed order to compare with. "f.jpg.txt" ends in another extension
    // and "jpg" has no dot, so neither pattern takes them.
    const QStringList found = listed.entryList(patterns.split(' '), QDir::Files, QDir::Name);
    EXPECT_EQ(found, (QStringList{"a.jpg", "b.JPG", "c.Jpeg", "d.JPEG"}));
}

}  // namespace
