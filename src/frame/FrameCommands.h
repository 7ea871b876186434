#pragma once

#include <memory>
#include <string>

#include "frame/BringInNewSongs.h"
#include "frame/ExportPlaylistCommand.h"
#include "frame/ImportPlaylistCommand.h"
#include "frame/SongFileDrop.h"
#include "frame/FrameChildren.h"
#include "frame/JukeBoxFileCommands.h"
#include "frame/MusicFolderWatcher.h"
#include "jukebox/JukeBoxWindowRegistry.h"
#include "platform/QtFileDialogs.h"
#include "platform/QtOpenWindows.h"
#include "player/PlayRequests.h"
#include "player/PlayerInstallation.h"
#include "player/UnixSocketPlayerTransport.h"
#include "player/WinAMP_Control.h"
#include "player/frmMainWinampHost.h"
#include "scan/FolderTreeWalk.h"
#include "scan/PlayerSearchPlaces.h"
#include "startup/AppFolderRule.h"
#include "startup/frmSearching.h"

struct App;
class DriveListSource;
class JukeBoxSubWindow;
class ProgressWindow;
class UserDialogs;
class frmMDIForm1;
class frmMain;

// Everything the frame's menus and toolbar do, connected to the frame: the jukebox windows
// and their registry, the file commands, bringing in new songs, the player commands and
// the dialogs. It answers the commands' questions about the frame's child windows.
class FrameCommands : public FrameChildren {
public:
    struct Parts {
        UserDialogs& Dialogs;
        JukeBoxFileDialog& FileDialog;
        AppFolderRule Folders;
        std::shared_ptr<const DriveListSource> Drives;  // nullptr: the machine's mount table
        FolderTreeWalk::OtherFileSystemTest OtherFileSystem;
        PlayerSearchPlaces PlayerPlaces;  // where the player is looked for first; none by default
    };

    FrameCommands(App& app, frmMDIForm1& frame, Parts parts);
    ~FrameCommands() override;

    JukeBoxWindowRegistry& Registry() { return JukeBoxes; }
    JukeBoxFileCommands& FileCommands() { return Files; }
    BringInNewSongs& NewSongs() { return Bringing; }
    frmMainWinampHost& PlayerWindowHost() { return PlayerHost; }
    MusicFolderWatcher& MusicFolders() { return Watching; }

    // The library follows the music folders from here on, unless the user switched it off:
    // to be called once the start-up has loaded the library and opened the first jukebox.
    void StartWatchingMusicFolders() { Watching.StartWhenSwitchedOn(); }

    // The active child when it is a jukebox window; when the player window (or nothing) is
    // active, the jukebox window that was active last; nullptr when no jukebox window is open.
    frmMain* ActiveJukeBoxWindow();

    // An edit command: code and pane to the active jukebox window's ActOnPopUpClick, with its
    // selected folder; nothing without either.
    void EditCommand(long code, int pane);
    // Cut, Copy, Paste, Delete: the code by the pane that has the focus.
    void PaneCommand(long treeCode, long listCode);
    void Toolbar1_ButtonClick(int index);
    // Exit: false when a save question was cancelled, and then nothing has closed.
    bool Exit();
    void mnuClose_Click();
    // Edit Tags of the selected songs of `window` (the active jukebox window when none is
    // given); nothing without a selected song.
    void mnuEditTags_Click(frmMain* window = nullptr);
    // Songs, Keep Ranks In The Song Files: the person's choice, off by default. While it is
    // on, every rank given is written into the songs' files (SongRankInFile).
    bool KeepsRanksInSongFiles() const;
    void KeepRanksInSongFiles(bool keep);
    void WriteRanksIntoSongs(const std::vector<long>& records, int rank);
    void mnuFind_Click();
    void mnuAbout_Click();
    void mnuHelpp_Click();
    void mnuTip_Click();
    void mnuChangeBackgroup_Click();
    // Export Playlist of the active jukebox window's selected folder; nothing without either.
    void mnuExportPlaylist_Click();
    // Import Playlist into a new root folder of the active jukebox window; nothing without one.
    void mnuImportPlaylist_Click();

    // FrameChildren
    JukeBoxWindow* ActiveJukeBox() override;
    bool ActiveChildIsPlayerWindow() override;
    void MinimizePlayerWindow() override;
    std::vector<std::string> VisibleWindowCaptions() override;
    void ResetMousePointer() override;

private:
    std::unique_ptr<JukeBoxWindow> MakeJukeBoxWindow(long index);
    JukeBoxSubWindow* EntryOf(const frmMain* window);
    void ConnectMenus();
    // A transport command of the Songs menu or the toolbar, which the player window then shows.
    void SendPlayerCommand(int id);
    void EnableFrame(bool enabled);
    // Nothing but the user's own commands is under way: the watch of the music folders may
    // change the library.
    bool FrameIsIdle() const;
    void SearchForWinamp();
    void DropSongFiles(frmMain& window, Folder& folder, const std::vector<std::string>& paths);

    App& Application;
    frmMDIForm1& Frame;
    Parts Given;
    std::unique_ptr<ProgressWindow> Pump;
    frmSearching Searching;
    QtFileDialogs PictureFileDialog;
    QtOpenWindows OpenWindowList;
    UnixSocketPlayerTransport PlayerTransport;
    WinAMP_Control Player;
    frmMainWinampHost PlayerHost;
    PlayerInstallation Installation;
    PlayRequests Play;
    JukeBoxWindowRegistry JukeBoxes;
    JukeBoxFileCommands Files;
    BringInNewSongs Bringing;
    ExportPlaylistCommand Export;
    SongFileDrop Dropping;
    ImportPlaylistCommand Importing;
    MusicFolderWatcher Watching;
};
