#pragma once

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <memory>

#include "explorer/FolderTreeModel.h"
#include "explorer/FolderTreeView.h"
#include "explorer/PVExplorer.h"
#include "explorer/SongListModel.h"
#include "explorer/SongListView.h"
#include "jukebox/JukeBoxClosedFlags.h"
#include "jukebox/PlayRecording.h"
#include "jukebox/SampleJukeBox.h"
#include "jukebox/SongLibraryFixture.h"
#include "jukebox/frmMain.h"
#include "player/PlayRequests.h"
#include "player/PlayerInstallation.h"
#include "support/ScriptedDialogs.h"

// A jukebox window over a library of tagged test songs, shown on the screen with the sample
// jukebox in it, message boxes scripted and the player side recorded.
struct JukeBoxWindowFixture : PlayRequestFixture {
    JukeBoxClosedFlags ClosedFlags;
    int Saves = 0;
    int PictureDialogs = 0;
    std::vector<const Folder*> PlaylistsExported;
    // What a drop of files from another program does; nothing unless a test says.
    std::function<void(frmMain&, Folder&, const std::vector<std::string>&)> DropSongFiles;
    // Off for a window that goes into the frame before it is shown.
    bool ShowWindowOnItsOwn = true;
    std::unique_ptr<frmMain> Window;

    void SetUp() override {
        Temp.Make("Grouping/System");
        Application.Settings.CreateNewIniFile(Application.SettingsFilePath);
        Application.Settings.LocOfWinAmpExe("/opt/player/ovplayer");
        AddSong("Yesterday.mp3", SongTag{"Beatles", "1965", 17}, "1", "5");
        AddSong("Hotel.mp3", SongTag{"Eagles", "1976", 17}, "1", "7");
        AddSong("Africa.mp3", SongTag{"Toto", "1982", 13}, "1", "3");
        AddSong("Dreams.mp3", SongTag{"Fleetwood Mac", "1977", 17}, "1", "6");
        AddSong("untagged.mp3");
        Window = MakeWindow("1");
    }

    std::unique_ptr<frmMain> MakeWindow(const std::string& tag) {
        ClosedFlags.AddWindow(std::stol(tag));
        frmMainHooks hooks;
        hooks.SaveJukeBox = [this](frmMain&) { ++Saves; };
        hooks.ShowBackgroundPictureDialog = [this] { ++PictureDialogs; };
        hooks.ExportPlaylist = [this](const Folder& folder) { PlaylistsExported.push_back(&folder); };
        hooks.DropSongFiles = [this](frmMain& window, Folder& folder, const std::vector<std::string>& paths) {
            if (DropSongFiles) DropSongFiles(window, folder, paths);
        };
        hooks.ClosedFlags = &ClosedFlags;
        auto window = std::make_unique<frmMain>(Application, Play, Dialogs, hooks);
        window->Tag(tag);
        bool dirty = false;
        BuildSampleJukeBoxTree(window->Tree(), Library, dirty);
        window->IsFormDirty(dirty);
        window->setWindowTitle(SampleJukeBoxCaption);
        if (!ShowWindowOnItsOwn) return window;
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
        return window;
    }

    JukeBoxTree& Tree() { return Window->Tree(); }
    PVExplorer& Explorer() { return Window->PVExplorer1(); }
    FolderTreeView& FolderPane() { return *Explorer().FolderPane(); }
    SongListView& SongPane() { return *Explorer().SongPane(); }
    // The folder must exist, as the result is dereferenced unchecked.
    Folder& FolderNamed(const std::string& text) { return *Tree().FindFolder(nullptr, text); }

    // The texts the list pane shows, top to bottom.
    std::vector<std::string> ShownSongTexts() {
        std::vector<std::string> texts;
        const auto* model = Explorer().SongModel();
        for (int row = 0; row < model->rowCount(); ++row)
            texts.push_back(model->index(row, 0).data().toString().toStdString());
        return texts;
    }
    QString HeaderText() { return Explorer().SongModel()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(); }
    bool HeaderHasIcon() {
        return !Explorer().SongModel()->headerData(0, Qt::Horizontal, Qt::DecorationRole).value<QIcon>().isNull();
    }

    void ClickColumnHeader() {
        QHeaderView* header = SongPane().header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 20, header->height() / 2));
    }
    void ClickFolder(const Folder& folder, Qt::MouseButton button = Qt::LeftButton) {
        const QModelIndex index = Explorer().FolderModel()->IndexOf(&folder);
        FolderPane().scrollTo(index);
        QTest::mouseClick(FolderPane().viewport(), button, {}, FolderPane().visualRect(index).center());
    }
    // On the song's text, near the left where every name has some.
    QPoint SongPoint(int row) {
        const QRect song = SongPane().visualRect(Explorer().SongModel()->index(row, 0));
        return {song.left() + 60, song.center().y()};
    }
    void ClickSong(int row, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(SongPane().viewport(), button, modifiers, SongPoint(row));
    }
};
