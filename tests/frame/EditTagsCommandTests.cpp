#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>

#include "explorer/JukeBoxTree.h"
#include "explorer/PVExplorer.h"
#include "explorer/SongListModel.h"
#include "extras/ProgramSettingsNames.h"
#include "extras/frmTip.h"
#include "frame/FrameCommands.h"
#include "frame/JukeBoxSubWindow.h"
#include "frame/frmMDIForm1.h"
#include "jukebox/frmEditTags.h"
#include "jukebox/frmMain.h"
#include "library/SongRecordQuestions.h"
#include "program/Main.h"
#include "program/QtStartupWindows.h"
#include "support/AssembledProgram.h"
#include "support/EditedTags.h"
#include "support/OutsideTaggers.h"
#include "support/PlainJukeBoxWindow.h"
#include "support/StartupFixture.h"

namespace {

struct PrivateUserSettings : testing::Environment {
    QTemporaryDir Folder;
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Folder.path());
        QSettings(ProgramOrganizationName, ProgramApplicationName).setValue(ShowTipsAtStartupKey, "0");
    }
};
const auto* const UserSettings = testing::AddGlobalTestEnvironment(new PrivateUserSettings);

// The program started over three songs tagged by mutagen, one of them read-only.
struct EditingProgram {
    StartupMachine Machine;
    std::vector<std::string> Songs;
    AssembledProgram Program{Machine};
    App& Application = Program.Application;
    ScriptedDialogs& Dialogs = Program.Dialogs;
    FrameCommands& Commands = Program.Commands;

    EditingProgram() {
        for (const char* name : {"Music/a.mp3", "Music/b.mp3", "Music/locked.mp3"}) {
            Songs.push_back(Machine.AddSong(name));
            OutsideTaggers::TagWithMutagen(Songs.back(), 3, 2, {"TPE1=0:Old Band", "TALB=0:Old Record"});
        }
        ::chmod(Songs.back().c_str(), 0444);
        EXPECT_TRUE(Program.Start());
    }

    frmMain& Window() { return *dynamic_cast<JukeBoxSubWindow*>(Commands.Registry().Window(1))->Window(); }
    Folder* Named(const char* text, Folder* from = nullptr) { return Window().Tree().FindFolder(from, text); }
};

// When the dialog comes up, types `text` into the artist field and presses the button.
void AnswerTheDialog(const QString& text, const char* button) {
    QTimer::singleShot(0, [text, button] {
        auto* dialog = qobject_cast<frmEditTags*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no Edit Tags dialog";
        QLineEdit* artist = dialog->FieldEditor(TagEditField::Artist);
        artist->selectAll();
        QTest::keyClicks(artist, text);
        dialog->findChild<QPushButton*>(button)->click();
    });
}

}  // namespace

// Songs, Edit Tags over every song of "All Songs": the two that can be written take the new
// artist in both tags and move to its folder, the old artist's folder goes, the read-only
// song is named in the one message and keeps its folder; Cancel writes nothing.
TEST(EditTagsCommand, TheSelectedSongsTakeTheNewArtistAndTheJukeboxFollows) {
    EditingProgram program;
    Folder* allSongs = program.Named("All Songs");
    ASSERT_NE(allSongs, nullptr);
    program.Window().Tree().SelectFolder(allSongs);
    for (int position = 0; position < allSongs->SongCount(); ++position)
        program.Window().Tree().SetSongSelected(*allSongs, position, true);
    ASSERT_EQ(allSongs->SongCount(), 3);
    const std::string before = ReadBytes(program.Songs[0]);

    AnswerTheDialog("Someone", "cmdCancel");
    program.Commands.mnuEditTags_Click();
    EXPECT_EQ(ReadBytes(program.Songs[0]), before);
    EXPECT_TRUE(program.Dialogs.Messages.empty());

    program.Window().IsFormDirty(false);
    // The list shows the new values at once: its cells are told they changed.
    QSignalSpy cellsChanged(program.Window().PVExplorer1().SongModel(), &QAbstractItemModel::dataChanged);
    AnswerTheDialog("New Band", "cmdOK");
    program.Commands.mnuEditTags_Click();
    EXPECT_FALSE(cellsChanged.isEmpty());
    const auto read = EditedTags::ReadOutside(program.Songs, program.Machine.AppFolder + "read.txt");
    ASSERT_EQ(read.size(), 3u);
    for (int k = 0; k < 2; ++k) {
        auto tags = read[static_cast<std::size_t>(k)];
        EXPECT_EQ(tags["TPE1"], "New Band");
        EXPECT_EQ(tags["TALB"], "Old Record");
        EXPECT_EQ(tags["v1"].substr(0, 20), "|New Band|Old Record");
    }
    auto locked = read[2];
    EXPECT_EQ(locked["TPE1"], "Old Band");
    ASSERT_EQ(program.Dialogs.Messages.size(), 1u);
    EXPECT_EQ(program.Dialogs.Messages[0].Text,
              "1 of 3 songs could not be changed: locked.mp3 (the file is read-only)");

    Folder* artist = program.Named("Artist");
    ASSERT_NE(artist, nullptr);
    ASSERT_NE(program.Window().Tree().FindFolder(artist, "New Band"), nullptr);
    EXPECT_EQ(program.Window().Tree().FindFolder(artist, "New Band")->SongCount(), 2);
    ASSERT_NE(program.Window().Tree().FindFolder(artist, "Old Band"), nullptr);
    EXPECT_EQ(program.Window().Tree().FindFolder(artist, "Old Band")->SongCount(), 1);
    EXPECT_TRUE(program.Window().IsFormDirty());
    EXPECT_EQ(allSongs->SongCount(), 3);
    const clsMain& library = program.Application.Library;
    for (long row = 1; row <= library.UBoundOfMp3Array(); ++row) {
        SCOPED_TRACE(SongPathOfRecord(library, row));
        const bool edited = SongPathOfRecord(library, row) != program.Songs[2];
        // The song left out keeps what the filing read of its file.
        EXPECT_EQ(library.KeptTagsOf(row).Artist, edited ? "New Band" : "Old Band");
    }
}
