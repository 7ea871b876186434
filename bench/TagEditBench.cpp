// The edit of one field of many songs: the album of 1,000 songs, each a file with both tags
// as taggers leave them, on the disk the program keeps its data on. Ours is the whole edit
// (each song read, made anew and put in place through a new file, flushed and renamed, its
// kept tags taken again); the baseline is TagLib saving the same change file by file, in
// place and without a flush.

#include <string>
#include <vector>

#include "BenchHarness.h"
#include "TaggedSongs.h"
#include "jukebox/SongTagEditing.h"
#include "library/clsMain.h"
#include "startup/App.h"
#include "support/LibraryRows.h"
#include "tags/TagLibPlainSave.h"

namespace {

constexpr int SongCount = 1000;
constexpr std::size_t AudioBytes = 64 * 1024;

void AlbumOfThousandSongs() {
    BenchFolder folder(LibraryFolderBase());
    BenchFolder appFolder(LibraryFolderBase());
    App application(appFolder.Path());
    clsMain& library = application.Library;
    std::vector<long> rows;
    std::vector<std::string> paths;
    for (int k = 0; k < SongCount; ++k) {
        const std::string name = "song" + std::to_string(k) + ".mp3";
        WritePlainFile(
            folder.Path() + name,
            SongWithBothTags("Title " + std::to_string(k), "Artist " + std::to_string(k % 50), "1999", 17, AudioBytes));
        rows.push_back(AppendLibraryRow(library, {folder.Path(), name, "1", std::to_string(k + 1), "2"}));
        paths.push_back(folder.Path() + name);
    }
    // Each turn writes another album than the turn before, so every save changes the files.
    int ourTurn = 0, theirTurn = 0;
    const BenchSide ours{[&] {
        SongTagChanges changes;
        changes.Album = "Album of our turn " + std::to_string(++ourTurn);
        ApplyTagEdit(library, rows, changes);
    }};
    const BenchSide baseline{[&] {
        const std::string album = "Album of their turn " + std::to_string(++theirTurn);
        for (const std::string& path : paths) SaveAlbumInPlaceWithTagLib(path, album);
    }};
    CompareInterleaved("Edit Tags, the album of 1,000 songs (64 KB of audio each, " + FileSystemNameOf(folder.Path()) +
                           ") vs TagLib saving it file by file",
                       ours, baseline, 1.5);
}

}  // namespace

const BenchSuite TagEdit("tag edit", AlbumOfThousandSongs);
