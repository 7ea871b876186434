#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "explorer/JukeBoxTree.h"
#include "jukebox/JukeBoxWindowModel.h"
#include "jukebox/JukeBoxWindowView.h"
#include "jukebox/PopupMenu.h"

struct App;
class JukeBoxClosedFlags;
class PVExplorer;
class PlayRequests;
class SongPlayList;
class UserDialogs;
class clsMain;

// What a jukebox window reaches outside itself, given by whoever makes it: the frame's
// save command (which saves the active jukebox window), the background picture dialog, the
// playlist export, the song files dropped in, and the registry's closed flags. Any of them may be missing; that part
// then does nothing.
struct frmMainHooks {
    std::function<void(class frmMain&)> SaveJukeBox;
    std::function<void()> ShowBackgroundPictureDialog;
    std::function<void(const Folder&)> ExportPlaylist;
    // Files and folders dropped from another program on a folder of this window.
    std::function<void(class frmMain&, Folder&, const std::vector<std::string>&)> DropSongFiles;
    // The list menu's Edit Tags, for the window's selected songs (the frame's command).
    std::function<void(class frmMain&)> EditTags;
    // Ranks given to songs (JukeBoxWindowModel::RanksChanged).
    std::function<void(const std::vector<long>& records, int rank)> RanksChanged;
    JukeBoxClosedFlags* ClosedFlags = nullptr;
};

// The jukebox window: one jukebox in an explorer (folder tree and song list) with the two
// popup menus. It owns the tree; its rules live in JukeBoxWindowModel, and this window
// forwards the explorer's notifications to them and shows what they decide.
class frmMain : public QWidget, private JukeBoxWindowView {
    Q_OBJECT

public:
    frmMain(App& app, PlayRequests& play, UserDialogs& dialogs, frmMainHooks hooks = {}, QWidget* parent = nullptr);
    ~frmMain() override;

    JukeBoxTree& Tree() { return JukeBox; }
    ::PVExplorer& PVExplorer1() const { return *Explorer; }
    JukeBoxWindowModel& Rules() { return Model; }
    // Lets the explorer show the jukebox; a window is filled first, then attached and shown.
    // Showing the window attaches it when nobody did.
    void AttachExplorer();

    std::string CurrentPaneWFocus() const { return Model.CurrentPaneWFocusText(); }
    void CurrentPaneWFocus(const std::string& pane) { Model.CurrentPaneWFocusText(pane); }
    const std::string& FileLocation() const { return Model.FileLocation; }
    void FileLocation(std::string folder) { Model.FileLocation = std::move(folder); }
    bool IsFormDirty() const { return Model.IsFormDirty; }
    void IsFormDirty(bool dirty) { Model.IsFormDirty = dirty; }
    // The decimal text of the window's index in the registry.
    const std::string& Tag() const { return WindowTag; }
    void Tag(std::string tag) { WindowTag = std::move(tag); }

    void ActOnPopUpClick(long code, int pane, Folder* folder) { Model.ActOnPopUpClick(code, pane, folder); }
    bool OkToDelete(const Folder& folder) { return Model.OkToDelete(folder); }

    // Exit asks every changed window before any closes: false when the user cancelled. The
    // answer is kept for this window's close that follows, which then asks nothing.
    bool AskToSaveBeforeExit();
    // The exit did not happen: a later close asks again.
    void ForgetExitAnswer() { ExitAnswerGiven.reset(); }

    // The library's kept tags of some songs changed (read from their files, or edited): the
    // song list shows the new values in its tag columns and filters by them. Whoever keeps
    // tags calls it on every open jukebox window afterwards.
    void ShowKeptTagsChanged();

    PopupMenu& NodePopMenu() { return ListMenu; }
    PopupMenu& mcPopMenu() { return TreeMenu; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load(App& app);
    void ConnectExplorer();
    void ConnectSongFileDrags(const clsMain& library);
    void ShowPopupMenu(int pane, int button, int x, int y);
    void SongDoubleClicked(int position);
    void BecomeActiveJukeBox();

    void DisplayResults(Folder* folder) override;
    void BeginEditingNewFolder(Folder& folder) override;
    void RefreshExplorer() override;
    void ShowBackgroundPictureDialog() override;
    void ExportPlaylist(const Folder& folder) override;
    void ShowTagColumnSort(int tagColumn, bool ascending) override;

    JukeBoxTree JukeBox;
    UserDialogs& Dialogs;
    SongPlayList& PlayList;
    int PlayingSongListener = 0;
    frmMainHooks Hooks;
    JukeBoxWindowModel Model;
    PopupMenu ListMenu;
    PopupMenu TreeMenu;
    ::PVExplorer* Explorer;
    std::string WindowTag;
    std::optional<bool> ExitAnswerGiven;  // whether to save, as answered at Exit
};
