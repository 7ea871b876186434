#include "jukebox/FolderSongRefresh.h"

#include <charconv>
#include <utility>

#include "explorer/JukeBoxTree.h"
#include "library/SongRecordQuestions.h"
#include "library/SongRecord.h"
#include "library/clsMain.h"

void RefreshFolderSongs(JukeBoxTree& tree, Folder* folder, const clsMain& library) {
    if (folder == nullptr) return;
    const std::vector<SongItem>& songs = folder->Songs();
    // A list that is already as the refresh makes it (a folder refreshed by the filing of
    // new songs and then displayed) is left alone: nothing is made, and the views are not
    // told to start over for the same items. Only from the first item that differs on is a
    // new list made, beginning with copies of the items before it.
    bool unchanged = true;
    std::vector<SongItem> shown;
    std::string text;
    char position[24];
    std::size_t live = 0;
    const auto startNewList = [&](std::size_t upTo) {
        unchanged = false;
        shown.reserve(songs.size());
        shown.assign(songs.begin(), songs.begin() + static_cast<std::ptrdiff_t>(upTo));
    };
    for (std::size_t k = 0; k < songs.size(); ++k) {
        const SongItem& song = songs[k];
        const auto number = RecordOfKey(song.Key, library);
        // Present or unavailable, each asked once; a missing song is dropped.
        const bool unavailable = number && !IsRecordPresent(library, *number);
        if (!number || (unavailable && !IsRecordUnavailable(library, *number))) {
            if (unchanged) startNewList(k);
            continue;
        }
        ++live;
        const std::string_view digits(
            position,
            static_cast<std::size_t>(std::to_chars(position, position + sizeof position, live).ptr - position));
        text.clear();
        text.append(digits).append(".  ").append(library.Mp3Text(FileName, *number));
        const int rank = RankOfRecord(library, *number);
        if (unchanged) {
            if (song.Text == text && song.Image == rank && song.SelectedImage == rank &&
                song.Unavailable == unavailable)
                continue;
            startNewList(k);
        }
        // Of the old item only the key and the selection stay: its text is made anew, in
        // one allocation at most, rather than copied and then written over.
        SongItem& item = shown.emplace_back();
        item.Key = song.Key;
        item.Selected = song.Selected;
        item.Text = text;
        item.Image = item.SelectedImage = rank;
        item.Unavailable = unavailable;
    }
    if (unchanged) return;
    tree.ReplaceSongs(*folder, std::move(shown));
}

std::string SongToolTip(const SongItem& song, const clsMain& library) {
    const auto number = RecordOfKey(song.Key, library);
    if (!number) return {};
    std::string tip = library.Mp3Info(FileName, *number) + "\n" + library.Mp3Info(Directory, *number);
    // What the tags say of the song, under where it lies; only what they say.
    const KeptSongTags tags = library.KeptTagsOf(*number);
    for (const auto& [label, value] :
         {std::pair{"Title: ", &tags.Title}, std::pair{"Artist: ", &tags.Artist}, std::pair{"Album: ", &tags.Album}}) {
        if (!value->empty()) tip.append("\n").append(label).append(*value);
    }
    return tip;
}
