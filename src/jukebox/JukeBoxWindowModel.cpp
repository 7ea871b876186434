#include "jukebox/JukeBoxWindowModel.h"

#include <algorithm>

#include "explorer/JukeBoxTree.h"
#include "explorer/SongListColumns.h"
#include "explorer/SpecialFolder.h"
#include "jukebox/ColumnClickSort.h"
#include "jukebox/FolderSongRefresh.h"
#include "jukebox/JukeBoxWindowView.h"
#include "jukebox/KeptTagsUpkeep.h"
#include "jukebox/SampleJukeBox.h"
#include "jukebox/TagColumnSort.h"
#include "library/clsMain.h"
#include "library/SongRecordQuestions.h"
#include "platform/UserDialogs.h"
#include "player/PlayRequests.h"
#include "player/SongPlayList.h"

namespace {

constexpr int NameColumn = 0;
constexpr int SortIcons = 0;

std::vector<std::string> KeysOf(const Folder& folder, bool selectedOnly) {
    std::vector<std::string> keys;
    for (const SongItem& song : folder.Songs()) {
        if (!selectedOnly || song.Selected) keys.push_back(song.Key);
    }
    return keys;
}

bool IsInside(const Folder* folder, const Folder& ancestor) {
    for (; folder != nullptr; folder = folder->Parent()) {
        if (folder == &ancestor) return true;
    }
    return false;
}

}  // namespace

JukeBoxWindowModel::JukeBoxWindowModel(JukeBoxTree& tree, clsMain& library, const SortCity& sorter,
                                       SongPlayList& playList, PlayRequests& play, UserDialogs& dialogs,
                                       JukeBoxWindowView& view)
    : Tree(tree), Library(library), Sorter(sorter), PlayList(playList), Play(play), Dialogs(dialogs), View(view) {
    Tree.AddObserver(*this);
}

JukeBoxWindowModel::~JukeBoxWindowModel() { Tree.RemoveObserver(*this); }

void JukeBoxWindowModel::CurrentPaneWFocusText(const std::string& text) {
    try {
        CurrentPaneWFocus = std::stoi(text);
    } catch (const std::exception&) {
        CurrentPaneWFocus = 0;
    }
}

void JukeBoxWindowModel::FolderAboutToBeRemoved(Folder& folder) {
    if (IsInside(PreviousFolder, folder)) PreviousFolder = nullptr;
}

void JukeBoxWindowModel::ResetSongTextsToNumbers(Folder* folder) {
    if (folder == nullptr) return;
    // One replacement of the whole list: a large folder left behind must not cost one
    // notification per song. Each song is made anew rather than copied and cut down, so
    // the short number text does not keep the room the long display text had: the folder
    // left behind holds less, and the next display of it frees nothing song by song.
    std::vector<SongItem> songs;
    songs.reserve(folder->Songs().size());
    for (const SongItem& shown : folder->Songs()) {
        SongItem& song = songs.emplace_back();
        song.Text = shown.Key;
        song.Image = shown.Image;
        song.SelectedImage = shown.SelectedImage;
        song.Key = shown.Key;
        song.Selected = shown.Selected;
    }
    Tree.ReplaceSongs(*folder, std::move(songs));
}

void JukeBoxWindowModel::OnFolderSelected(Folder* folder) {
    // The list shows the new folder before the one left behind gets its numbers back: the
    // list then no longer shows that folder, so the list is reset once, not twice.
    if (folder != nullptr) View.DisplayResults(folder);
    ResetSongTextsToNumbers(PreviousFolder);
    if (!Tree.Columns().empty()) {
        Tree.SetColumnHeaderText(NameColumn, NameColumnHeader);
        Tree.SetColumnHeaderIcon(NameColumn, -1);
    }
    SortState = 0;
    ForgetTagSort();
}

void JukeBoxWindowModel::ForgetTagSort() {
    if (TagSortColumn < 0) return;
    TagSortColumn = -1;
    TagSortAscending = true;
    View.ShowTagColumnSort(-1, true);
}

void JukeBoxWindowModel::OnSongsDisplayed(Folder* folder) {
    // A song another tagger changed since its tags were read is read again when a folder
    // that holds it is shown (its file's size and time are asked, one stat a song), unless
    // the start-up that shows it has just asked every song's.
    if (folder != nullptr && !Library.SongFilesJustChecked())
        ReadTagsOfChangedSongs(Library, LiveRecordsOf(*folder, Library));
    RefreshFolderSongs(Tree, folder, Library);
    if (!PendingSongPositionIsSet) return;
    PendingSongPositionIsSet = false;
    Folder* selected = Tree.selectednode();
    if (selected == nullptr || PendingSongPosition < 0 || PendingSongPosition >= selected->SongCount()) return;
    const int position = static_cast<int>(PendingSongPosition);
    Tree.EnsureVisible(position);
    Tree.SetSongSelected(*selected, position, true);
}

void JukeBoxWindowModel::OnSongPositionReported(long position) {
    PendingSongPosition = position;
    PendingSongPositionIsSet = true;
}

void JukeBoxWindowModel::OnColumnClick() {
    if (Tree.Columns().empty()) return;
    ForgetTagSort();
    Tree.SetHeaderImageList(SortIcons);
    if (SortState == 0) SortState = 1;
    Tree.SetColumnHeaderIcon(NameColumn, SortState - 1);
    Folder* folder = Tree.selectednode();
    if (folder == nullptr || folder->SongCount() == 0) return;
    Tree.SetColumnHeaderText(NameColumn, SortFolderSongsForColumnClick(Tree, *folder, Library, Sorter, SortState));
    Tree.SetColumnHeaderIcon(NameColumn, SortState - 1);
    SortState = SortState == 4 ? 1 : SortState + 1;
    // Window events may run in here and reach this window again; nothing but the dirty
    // flag is done after it.
    View.RefreshExplorer();
    IsFormDirty = true;
}

void JukeBoxWindowModel::OnTagColumnClick(int tagColumn) {
    if (tagColumn < 0 || tagColumn >= TagColumnCount || Tree.Columns().empty()) return;
    const bool ascending = tagColumn == TagSortColumn ? !TagSortAscending : true;
    Folder* folder = Tree.selectednode();
    if (folder == nullptr || folder->SongCount() == 0) return;
    // The folder leaves the name column's order: that column's header says so again, and
    // its next click begins the cycle with names ascending.
    Tree.SetColumnHeaderText(NameColumn, NameColumnHeader);
    Tree.SetColumnHeaderIcon(NameColumn, -1);
    SortState = 0;
    TagSortColumn = tagColumn;
    TagSortAscending = ascending;
    SortFolderSongsByTagColumn(Tree, *folder, Library, static_cast<TagColumn>(tagColumn), ascending);
    View.ShowTagColumnSort(tagColumn, ascending);
    View.RefreshExplorer();
    IsFormDirty = true;
}

void JukeBoxWindowModel::OnKeyPressed(int pane, int keyCode) {
    if (keyCode == 13 && pane == 2 && Tree.selectednode() != nullptr) ActOnPopUpClick(2, 2, Tree.selectednode());
}

void JukeBoxWindowModel::OnSongDoubleClicked(const std::string& key) { Play.PlayOneSong(key); }

void JukeBoxWindowModel::OnLabelAboutToBeEdited(Folder& folder, bool& cancel) {
    // A user folder's new name marks the jukebox changed when it comes (the tree tells of
    // the rename); typing the same name again, or Escape, changes nothing.
    if (!SpecialFolder(folder)) return;
    cancel = true;
    IsFormDirty = true;
}

void JukeBoxWindowModel::OnLabelEdited(Folder* folder) {
    Tree.SortFolders();
    if (folder != nullptr) Tree.SelectFolder(folder);
}

void JukeBoxWindowModel::OnFolderAboutToBeCut(Folder& folder, bool& cancel) {
    if (SpecialFolder(folder)) {
        Dialogs.ShowMessage(SpecialNodeMessage);
        cancel = true;
    }
    IsFormDirty = true;
}

void JukeBoxWindowModel::OnSongsAboutToBeCut(bool& cancel) {
    const Folder* folder = Tree.selectednode();
    if (folder != nullptr && folder->Level() == 0 && folder->Text() == AllSongsFolderName) {
        Dialogs.ShowMessage(AllSongsCutMessage);
        cancel = true;
    }
    IsFormDirty = true;
}

void JukeBoxWindowModel::OnFolderDragStarted(const Folder& folder) {
    DraggedFolderText = folder.Text();
    DraggedFolderLevel = std::to_string(folder.Level());
    DraggedFolderParentText = folder.Parent() == nullptr ? std::string() : folder.Parent()->Text();
}

void JukeBoxWindowModel::OnDragOverFolder(const Folder* /*target*/, int& dropEffect, bool& accept) {
    accept = true;
    const bool specialRoot = DraggedFolderLevel == "0" && IsSpecialRootFolderName(DraggedFolderText);
    const bool decade = DraggedFolderLevel == "1" && DraggedFolderParentText == DecadesFolderName &&
                        IsDecadeFolderName(DraggedFolderText);
    // A special folder is refilled by the grouping and must stay where the grouping finds it.
    if (specialRoot || decade) dropEffect = DropEffectCopy;
    IsFormDirty = true;
}

void JukeBoxWindowModel::OnDropAboutToHappen(int pane, const Folder* target, bool& cancel) {
    IsFormDirty = true;
    if (pane != 1 || target != nullptr) return;
    const Folder* allSongs = Tree.FindFolder(nullptr, AllSongsFolderName);
    if (allSongs != nullptr && allSongs->Level() == 0 && IsSpecialRootFolderName(DraggedFolderText)) cancel = true;
}

bool JukeBoxWindowModel::OkToDelete(const Folder& folder) {
    if (!SpecialFolder(folder)) return true;
    Dialogs.ShowMessage(SpecialNodeMessage);
    return false;
}

void JukeBoxWindowModel::ActOnPopUpClick(long code, int pane, Folder* folder) {
    if (folder == nullptr) return;
    if (pane == 1) ActOnTreePane(code, *folder);
    if (pane == 2) ActOnListPane(code, *folder);
}

void JukeBoxWindowModel::ActOnTreePane(long code, Folder& folder) {
    switch (code) {
        case 1: Play.PlayAllSongsInFolder(KeysOf(folder, false)); break;
        case 4:
        case 5: {
            Folder& added = code == 4 ? Tree.AddNewFolderInside(folder) : Tree.AddRoot("New Folder");
            Tree.SelectFolder(&added);
            View.BeginEditingNewFolder(added);
            break;
        }
        case 6: Tree.CutFolder(); break;
        case 7: Tree.CopyFolder(); break;
        case 8:
            // A person who copied songs, then clicked the folder they belong in, pastes with
            // the folders focused: with no folder to paste, the songs go into that folder.
            if (Tree.Clipboard().FolderTree == nullptr && !Tree.Clipboard().Songs.empty())
                PasteSongsIntoSelectedFolder();
            else if (Tree.PasteFolder() != nullptr)
                Tree.SortFolders();
            break;
        case 9:
            if (!OkToDelete(folder)) return;
            if (Dialogs.ShowMessage(DeleteFolderQuestion, MessageButtons::YesNoCancel, ApplicationTitle,
                                    MessageIcon::Question) == MessageAnswer::Yes)
                Tree.RemoveFolder(folder);
            break;
        case 11: Tree.SortFolders(); break;
        case 13: View.ExportPlaylist(folder); break;
        default: break;  // 2, 3, 10, 12 and anything else: no command
    }
}

void JukeBoxWindowModel::ActOnListPane(long code, Folder& folder) {
    std::vector<std::string> selectedKeys;
    std::vector<long> selectedRecords;
    if (folder.SelectedSongCount() > 0) {
        selectedKeys = KeysOf(folder, true);
        selectedRecords = RecordNumbersOfKeys(selectedKeys);
        PlayList.Replace(selectedRecords);
    }
    switch (code) {
        case 1: Play.PlayAllSongsInFolder(KeysOf(folder, false)); break;
        case 2: Play.PlaySelectedSongs(selectedKeys); break;
        case 4:
        case 7:  // a delete keeps the songs on the clipboard, as a cut does
            CutSelectedSongs(folder);
            break;
        case 5: Tree.CopySongs(); break;
        case 6: PasteSongsIntoSelectedFolder(); break;
        case 9:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
            if (!selectedRecords.empty()) RankSelectedSongs(folder, selectedRecords, static_cast<int>(16 - code));
            break;
        case 16: View.ShowBackgroundPictureDialog(); break;
        default: break;  // 3, 8, 15 and anything else: no command
    }
}

void JukeBoxWindowModel::CutSelectedSongs(Folder& folder) {
    const int first = Tree.SelectedItem();
    if (!Tree.CutSongs()) return;
    RefreshFolderSongs(Tree, &folder, Library);
    // The song that took the place of the first one cut (the last song when the cut took
    // the end of the list) is the current and selected one, so the keys go on from there:
    // Down, the keyboard's menu, another Delete.
    const int count = folder.SongCount();
    if (first < 0 || count == 0 || Tree.selectednode() != &folder) return;
    const int position = std::min(first, count - 1);
    Tree.EnsureVisible(position);
    Tree.SetSongSelected(folder, position, true);
}

void JukeBoxWindowModel::PasteSongsIntoSelectedFolder() {
    // The pasted songs carry the texts of where they came from; the list shows its own.
    if (Tree.PasteSongs() > 0) RefreshFolderSongs(Tree, Tree.selectednode(), Library);
}

void JukeBoxWindowModel::RankSelectedSongs(Folder& folder, const std::vector<long>& records, int value) {
    const std::string rank = std::to_string(value);
    // A key that is no record of the library (an item the next display drops) must not grow
    // the library to reach it.
    for (const long record : records) {
        if (record >= 1 && record <= Library.UBoundOfMp3Array()) Library.Mp3Info(Rank, record, rank);
    }
    for (int position = 0; position < folder.SongCount(); ++position) {
        if (folder.Song(position).Selected) Tree.SetSongImages(folder, position, value, value);
    }
    Library.Save();
    if (RanksChanged) RanksChanged(records, value);
}

std::string JukeBoxWindowModel::SaveQuestion(const std::string& caption) const {
    return caption == SampleJukeBoxCaption ? std::string(SampleSaveQuestion) : GenericSaveQuestion + caption;
}

bool JukeBoxWindowModel::AskToSaveOnClose(const std::string& caption) {
    if (!IsFormDirty) return false;
    return Dialogs.ShowMessage(SaveQuestion(caption), MessageButtons::YesNo, ApplicationTitle, MessageIcon::Question) ==
           MessageAnswer::Yes;
}

JukeBoxWindowModel::ExitAnswer JukeBoxWindowModel::AskToSaveOnExit(const std::string& caption) {
    if (!IsFormDirty) return ExitAnswer::Discard;
    switch (Dialogs.ShowMessage(SaveQuestion(caption), MessageButtons::YesNoCancel, ApplicationTitle,
                                MessageIcon::Question)) {
        case MessageAnswer::Yes: return ExitAnswer::Save;
        case MessageAnswer::No: return ExitAnswer::Discard;
        default: return ExitAnswer::Cancel;  // Cancel, or the box closed without an answer
    }
}
