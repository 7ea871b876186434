#include "jukebox/FolderSongRefresh.h"

#include <charconv>

#include "explorer/JukeBoxTree.h"
#include "library/SongRecordQuestions.h"
#include "library/SongRecord.h"
#include "library/clsMain.h"

void RefreshFolderSongs(JukeBoxTree& tree, Folder* folder, const clsMain& library) {
    if (folder == nullptr) return;
    std::vector<SongItem> shown;
    shown.reserve(folder->Songs().size());
    char position[24];
    for (const SongItem& song : folder->Songs()) {
        const auto number = RecordOfKey(song.Key, library);
        if (!number) continue;
        // Present or unavailable, each asked once; a missing song is dropped.
        const bool unavailable = !IsRecordPresent(library, *number);
        if (unavailable && !IsRecordUnavailable(library, *number)) continue;
        // Of the old item only the key and the selection stay: its text is made anew, in
        // one allocation at most, rather than copied and then written over.
        SongItem& item = shown.emplace_back();
        item.Key = song.Key;
        item.Selected = song.Selected;
        const std::string_view digits(
            position,
            static_cast<std::size_t>(std::to_chars(position, position + sizeof position, shown.size()).ptr - position));
        const std::string& name = library.Mp3Info(FileName, *number);
        item.Text.reserve(digits.size() + 3 + name.size());
        item.Text.append(digits).append(".  ").append(name);
        item.Image = item.SelectedImage = RankOfRecord(library, *number);
        item.Unavailable = unavailable;
    }
    tree.ReplaceSongs(*folder, std::move(shown));
}

std::string SongToolTip(const SongItem& song, const clsMain& library) {
    const auto number = RecordOfKey(song.Key, library);
    if (!number) return {};
    return library.Mp3Info(FileName, *number) + "\n" + library.Mp3Info(Directory, *number);
}
