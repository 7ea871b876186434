#pragma once

#include <functional>
#include <string>
#include <vector>

#include "explorer/DropEffect.h"
#include "explorer/JukeBoxTreeObserver.h"

class Folder;
class JukeBoxTree;
class JukeBoxWindowView;
class PlayRequests;
class SongPlayList;
class SortCity;
class UserDialogs;
class clsMain;

// The messages and questions of the jukebox window.
inline constexpr const char* SpecialNodeMessage =
    "This is a special node that can not be cut.  It can be copied if you wish.";
inline constexpr const char* AllSongsCutMessage =
    "Can not cut a song from 'All Songs.'  You can copy a song if you wish.";
inline constexpr const char* DeleteFolderQuestion =
    "Are you sure you want to delete this folder and all it's contents?";
inline constexpr const char* SampleSaveQuestion =
    "You should save this initial Jukebox to speed up the program.  Do you want to save this Jukebox?";
inline constexpr const char* GenericSaveQuestion = "Do you want to save changes to ";
inline constexpr const char* LoadErrorMessage = "There was an error.  ";

// The rules of one jukebox window, without the window: its state, what it does on each
// notification of its explorer, the popup commands (ActOnPopUpClick) and the close
// question. The Qt window forwards to it; everything here is tested without a display.
//
// It watches the tree itself only to forget a folder that goes away; everything else comes
// from the window, in the order the explorer raises it.
class JukeBoxWindowModel : public JukeBoxTreeObserver {
public:
    JukeBoxWindowModel(JukeBoxTree& tree, clsMain& library, const SortCity& sorter, SongPlayList& playList,
                       PlayRequests& play, UserDialogs& dialogs, JukeBoxWindowView& view);
    ~JukeBoxWindowModel() override;
    JukeBoxWindowModel(const JukeBoxWindowModel&) = delete;
    JukeBoxWindowModel& operator=(const JukeBoxWindowModel&) = delete;

    // --- The window's state ------------------------------------------------------------------
    int CurrentPaneWFocus = 0;  // 1 tree pane, 2 list pane, 0 until a pane had the focus
    std::string FileLocation;   // folder of the jukebox file with its separator; "" never saved
    bool IsFormDirty = false;
    int SortState = 0;  // 0 = the folder shown was not sorted yet, then 1..4
    // The tag column (TagColumns.h) the folder shown was last sorted by, -1 for none, and
    // whether that sort was ascending: the next click on it goes the other way.
    int TagSortColumn = -1;
    bool TagSortAscending = true;
    long PendingSongPosition = 0;
    bool PendingSongPositionIsSet = false;
    Folder* PreviousFolder = nullptr;
    std::string DraggedFolderText;
    std::string DraggedFolderLevel;
    std::string DraggedFolderParentText;
    // Told of every rank given to songs (their records, the rank), after the library took it:
    // the frame keeps the ranks in the songs' files when the person asked for that.
    std::function<void(const std::vector<long>& records, int rank)> RanksChanged;

    // The decimal text of CurrentPaneWFocus, as the frame reads and writes it.
    std::string CurrentPaneWFocusText() const { return std::to_string(CurrentPaneWFocus); }
    void CurrentPaneWFocusText(const std::string& text);

    // --- Notifications of the explorer (the window forwards each one) ------------------------
    void OnPaneGotFocus(int pane) { CurrentPaneWFocus = pane; }
    void OnSelectedFolderAboutToChange(Folder* oldFolder) { PreviousFolder = oldFolder; }
    void OnFolderSelected(Folder* folder);
    void OnSongsDisplayed(Folder* folder);
    void OnSongPositionReported(long position);
    void OnColumnClick();
    // A click on a tag column's header: ascending first, then the other way on each click
    // of the same column; the name column's cycle starts again at its next click.
    void OnTagColumnClick(int tagColumn);
    // Enter (13) in the list pane plays the selected songs.
    void OnKeyPressed(int pane, int keyCode);
    void OnSongDoubleClicked(const std::string& key);
    void OnLabelAboutToBeEdited(Folder& folder, bool& cancel);
    void OnLabelEdited(Folder* folder);
    void OnFolderAboutToBeCut(Folder& folder, bool& cancel);
    void OnSongsAboutToBeCut(bool& cancel);
    void OnContentChanged() { IsFormDirty = true; }
    void OnFolderDragStarted(const Folder& folder);
    void OnDragOverFolder(const Folder* target, int& dropEffect, bool& accept);
    void OnDropAboutToHappen(int pane, const Folder* target, bool& cancel);
    // The list pane's menu was shown: the window counts as changed whatever is chosen.
    void OnListMenuShown() { IsFormDirty = true; }

    // --- Commands ----------------------------------------------------------------------------
    // `code` is the item number of the pane's popup menu (pane 1 tree, 2 list); `folder` the
    // selected folder. Codes without a command, and a folder of none, do nothing.
    void ActOnPopUpClick(long code, int pane, Folder* folder);
    // False, after the special-node message, for a special folder.
    bool OkToDelete(const Folder& folder);

    // The question before the window closes, when it has changes: true when the user wants
    // them saved. No question, and false, when there is nothing to save.
    bool AskToSaveOnClose(const std::string& caption);

    // The same question at Exit, asked of every changed window before any closes, with a
    // Cancel that ends the exit. Discard, without a question, when there is nothing to save.
    enum class ExitAnswer { Save, Discard, Cancel };
    ExitAnswer AskToSaveOnExit(const std::string& caption);

private:
    void FolderAboutToBeRemoved(Folder& folder) override;
    void TreeAboutToBeReset() override { PreviousFolder = nullptr; }

    void ForgetTagSort();
    std::string SaveQuestion(const std::string& caption) const;
    void ResetSongTextsToNumbers(Folder* folder);
    void ActOnTreePane(long code, Folder& folder);
    void ActOnListPane(long code, Folder& folder);
    void CutSelectedSongs(Folder& folder);
    void PasteSongsIntoSelectedFolder();
    void RankSelectedSongs(Folder& folder, const std::vector<long>& records, int value);

    JukeBoxTree& Tree;
    clsMain& Library;
    const SortCity& Sorter;
    SongPlayList& PlayList;
    PlayRequests& Play;
    UserDialogs& Dialogs;
    JukeBoxWindowView& View;
};
