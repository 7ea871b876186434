// The song lists, the song clipboard and the list pane's appearance of JukeBoxTree.
#include <algorithm>

#include "explorer/JukeBoxTree.h"

namespace {

// Used by AppendSongs on the incoming batch alone, so the folder's running SelectedSongs is
// adjusted by addition and the songs already in the list are not scanned again.
int SelectedIn(const std::vector<SongItem>& songs) {
    int count = 0;
    for (const SongItem& song : songs) count += song.Selected ? 1 : 0;
    return count;
}

// What a new list holds against the old one, found in one pass over the new list: a
// replacement of 100,000 songs walks them once, not once for the records and once more
// for the selection.
struct Replacement {
    // True when both lists hold the same keys in the same order; differing texts, images or
    // selection leave it true.
    bool SameRecords = true;
    int SelectedSongs = 0;
};

// Lists of unequal length settle SameRecords before the loop, and the test of that flag then keeps
// old[i] from being read past its end. Old keys 7, 9 against new keys 9, 7 give false, while 7, 9
// with new texts gives true. The loop runs on after a mismatch because the selected songs still
// have to be counted.
Replacement Compare(const std::vector<SongItem>& old, const std::vector<SongItem>& songs) {
    Replacement found;
    found.SameRecords = old.size() == songs.size();
    for (std::size_t i = 0; i < songs.size(); ++i) {
        found.SelectedSongs += songs[i].Selected ? 1 : 0;
        if (found.SameRecords && old[i].Key != songs[i].Key) found.SameRecords = false;
    }
    return found;
}

}  // namespace

// A batch of one, so a single song sends the same notifications as a large one. In a folder of 3
// songs the new one lands at position 3, which is returned.
int JukeBoxTree::AddSong(Folder& folder, std::string text, int image, int selectedImage, std::string key) {
    std::vector<SongItem> one(1);
    one[0].Text = std::move(text);
    one[0].Image = image;
    one[0].SelectedImage = selectedImage;
    one[0].Key = std::move(key);
    AppendSongs(folder, std::move(one));
    return folder.SongCount() - 1;
}

void JukeBoxTree::AppendSongs(Folder& folder, std::vector<SongItem> songs) {
    if (songs.empty()) return;
    const int first = folder.SongCount();
    const int count = static_cast<int>(songs.size());
    const int selected = SelectedIn(songs);
    Tell([&](JukeBoxTreeObserver& o) { o.SongsAboutToBeInserted(folder, first, count); });
    folder.SelectedSongs += selected;
    auto& list = folder.MadeSongs();
    if (list.empty()) {
        list = std::move(songs);
    } else {
        list.insert(list.end(), std::make_move_iterator(songs.begin()), std::make_move_iterator(songs.end()));
    }
    Tell([&](JukeBoxTreeObserver& o) { o.SongsInserted(folder, first, count); });
    Tell([](JukeBoxTreeObserver& o) { o.ContentChanged(); });
}

void JukeBoxTree::RemoveSong(Folder& folder, int position) {
    if (position < 0 || position >= folder.SongCount()) return;
    Tell([&](JukeBoxTreeObserver& o) { o.SongsAboutToBeRemoved(folder, position, 1); });
    if (folder.Song(position).Selected) --folder.SelectedSongs;
    std::vector<SongItem>& songs = folder.MadeSongs();
    songs.erase(songs.begin() + position);
    Tell([&](JukeBoxTreeObserver& o) { o.SongsRemoved(folder, position, 1); });
    Tell([](JukeBoxTreeObserver& o) { o.ContentChanged(); });
}

void JukeBoxTree::RemoveAllSongs(Folder& folder) {
    if (folder.SongCount() == 0) return;
    ReplaceSongs(folder, {});
}

void JukeBoxTree::ReplaceSongs(Folder& folder, std::vector<SongItem> songs) {
    const Replacement replacement = Compare(folder.MadeSongs(), songs);
    Tell([&](JukeBoxTreeObserver& o) { o.SongListAboutToBeReset(folder); });
    folder.SongList = std::move(songs);
    folder.SelectedSongs = replacement.SelectedSongs;
    Tell([&](JukeBoxTreeObserver& o) { o.SongListReset(folder); });
    if (!replacement.SameRecords) Tell([](JukeBoxTreeObserver& o) { o.ContentChanged(); });
}

void JukeBoxTree::SetSongText(Folder& folder, int position, std::string text) {
    folder.MadeSongs().at(static_cast<std::size_t>(position)).Text = std::move(text);
    Tell([&](JukeBoxTreeObserver& o) { o.SongChanged(folder, position); });
}

void JukeBoxTree::SetSongImages(Folder& folder, int position, int image, int selectedImage) {
    SongItem& song = folder.MadeSongs().at(static_cast<std::size_t>(position));
    song.Image = image;
    song.SelectedImage = selectedImage;
    Tell([&](JukeBoxTreeObserver& o) { o.SongChanged(folder, position); });
}

void JukeBoxTree::SetSongKey(Folder& folder, int position, std::string key) {
    folder.MadeSongs().at(static_cast<std::size_t>(position)).Key = std::move(key);
    Tell([&](JukeBoxTreeObserver& o) { o.SongChanged(folder, position); });
    Tell([](JukeBoxTreeObserver& o) { o.ContentChanged(); });
}

void JukeBoxTree::SetSongSelected(Folder& folder, int position, bool selected) {
    SongItem& song = folder.MadeSongs().at(static_cast<std::size_t>(position));
    if (song.Selected == selected) return;
    song.Selected = selected;
    folder.SelectedSongs += selected ? 1 : -1;
    Tell([&](JukeBoxTreeObserver& o) { o.SongChanged(folder, position); });
}

// Gives the first selected position when several songs are selected, and -1 for none. The count
// test spares a scan of the list when nothing is selected.
int JukeBoxTree::SelectedItem() const {
    if (SelectedFolder == nullptr || SelectedFolder->SelectedSongCount() == 0) return -1;
    const auto& songs = SelectedFolder->Songs();
    const auto found = std::find_if(songs.begin(), songs.end(), [](const SongItem& song) { return song.Selected; });
    return found == songs.end() ? -1 : static_cast<int>(found - songs.begin());
}

void JukeBoxTree::EnsureVisible(int position) {
    if (SelectedFolder == nullptr || position < 0 || position >= SelectedFolder->SongCount()) return;
    Tell([&](JukeBoxTreeObserver& o) { o.SongVisibilityRequested(*SelectedFolder, position); });
}

bool JukeBoxTree::CutSongs() {
    if (SelectedFolder == nullptr) return false;
    bool cancel = false;
    Tell([&](JukeBoxTreeObserver& o) { o.SongsAboutToBeCut(cancel); });
    // Everything is tested again after the notification, because an observer may have changed the
    // selected folder or its songs while answering.
    if (cancel || SelectedFolder == nullptr || SelectedFolder->SelectedSongCount() == 0) return false;
    // The copy must come first, as the selected songs are dropped from the list below. With songs
    // A, B, C, D and B, C selected, the clipboard gets B, C and the list keeps A, D.
    CopySongs();
    std::vector<SongItem> kept;
    kept.reserve(SelectedFolder->Songs().size());
    for (const SongItem& song : SelectedFolder->Songs()) {
        if (!song.Selected) kept.push_back(song);
    }
    ReplaceSongs(*SelectedFolder, std::move(kept));
    return true;
}

bool JukeBoxTree::CopySongs() {
    if (SelectedFolder == nullptr || SelectedFolder->SelectedSongCount() == 0) return false;
    // Cleared only after the guard above, so a copy with nothing selected leaves the previous
    // clipboard in place.
    Clipboards.Songs.clear();
    for (const SongItem& song : SelectedFolder->Songs()) {
        if (song.Selected) Clipboards.Songs.push_back(song);
    }
    // Clipboard songs are held unselected, so a paste adds nothing to the folder's count of
    // selected songs.
    for (SongItem& song : Clipboards.Songs) song.Selected = false;
    return true;
}

int JukeBoxTree::PasteSongs() {
    if (SelectedFolder == nullptr) return 0;
    const int count = static_cast<int>(Clipboards.Songs.size());
    // The parameter is taken by value, so the clipboard keeps its songs and the same ones can be
    // pasted again.
    AppendSongs(*SelectedFolder, Clipboards.Songs);
    return count;
}

int JukeBoxTree::AddColumn(std::string headerText, int width, int formatValue) {
    ListColumn column;
    column.HeaderText = std::move(headerText);
    column.Width = width;
    column.FormatValue = formatValue;
    ListColumns.push_back(std::move(column));
    Tell([](JukeBoxTreeObserver& o) { o.ColumnsChanged(); });
    return static_cast<int>(ListColumns.size()) - 1;
}

void JukeBoxTree::SetColumnHeaderText(int column, std::string text) {
    ListColumns.at(static_cast<std::size_t>(column)).HeaderText = std::move(text);
    Tell([](JukeBoxTreeObserver& o) { o.ColumnsChanged(); });
}

void JukeBoxTree::SetColumnHeaderIcon(int column, int icon) {
    ListColumns.at(static_cast<std::size_t>(column)).HeaderIcon = icon;
    Tell([](JukeBoxTreeObserver& o) { o.ColumnsChanged(); });
}

void JukeBoxTree::SetColumnHidden(int column, bool hidden) {
    ListColumns.at(static_cast<std::size_t>(column)).Hidden = hidden;
    Tell([](JukeBoxTreeObserver& o) { o.ColumnsChanged(); });
}

void JukeBoxTree::SetHeaderImageList(int imageList) {
    HeaderImages = imageList;
    Tell([](JukeBoxTreeObserver& o) { o.ColumnsChanged(); });
}

void JukeBoxTree::SetBackgroundImage(std::string picturePath, bool tiled) {
    // Path and tiling are both stored before the one notification, so observers never read a new
    // path with the old tiling.
    BackgroundPath = std::move(picturePath);
    BackgroundTiled = tiled;
    Tell([](JukeBoxTreeObserver& o) { o.BackgroundImageChanged(); });
}
