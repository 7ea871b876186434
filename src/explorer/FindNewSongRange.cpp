#include "explorer/FindNewSongRange.h"

#include <algorithm>

#include "explorer/JukeBoxTree.h"
#include "explorer/SpecialFolder.h"
#include "library/SongRecordQuestions.h"
#include "library/clsMain.h"

NewSongRange FindNewSongRange(const JukeBoxTree& tree, const clsMain& library) {
    const Folder* allSongs = tree.FindFolder(nullptr, AllSongsFolderName);
    if (allSongs == nullptr || allSongs->Level() != 0) return {};
    long highest = 0;
    for (const SongItem& song : allSongs->Songs()) highest = std::max(highest, RecordNumberOfKey(song.Key).value_or(0));
    const long last = library.UBoundOfMp3Array();
    if (highest < last) return {highest + 1, last};
    return {};
}
