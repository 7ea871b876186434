#include "jukebox/FolderSongRefresh.h"

#include "explorer/JukeBoxTree.h"
#include "library/SongRecordQuestions.h"
#include "library/SongRecord.h"
#include "library/clsMain.h"

void RefreshFolderSongs(JukeBoxTree& tree, Folder* folder, const clsMain& library) {
    if (folder == nullptr) return;
    std::vector<SongItem> shown;
    shown.reserve(folder->Songs().size());
    for (const SongItem& song : folder->Songs()) {
        const auto number = LiveRecordOfKey(song.Key, library);
        if (!number) continue;
        SongItem item = song;
        item.Text = std::to_string(shown.size() + 1);
        item.Text += ".  ";
        item.Text += library.Mp3Info(FileName, *number);
        item.Image = item.SelectedImage = RankOfRecord(library, *number);
        item.Unavailable = IsRecordUnavailable(library, *number);
        shown.push_back(std::move(item));
    }
    tree.ReplaceSongs(*folder, std::move(shown));
}

std::string SongToolTip(const SongItem& song, const clsMain& library) {
    const auto number = RecordOfKey(song.Key, library);
    if (!number) return {};
    return library.Mp3Info(FileName, *number) + "\n" + library.Mp3Info(Directory, *number);
}
