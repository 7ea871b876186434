#include "SaveContent.h"

#include "library/SongRecord.h"

namespace SaveContent {

namespace {

std::string FolderOf(long row, int version) {
    // Row 1000 lies in Artist 3, Album 12 for version 0 and Album 22 for version 1; the added 10
    // makes every row's folder differ between versions.
    return "/music/Artist " + std::to_string(row % 997) + "/Album " + std::to_string(row % 13 + 10 * version) + "/";
}
std::string NameOf(long row, int version) {
    return "Track " + std::to_string(row) + (version == 0 ? " - first take.mp3" : " - the remastered edition.mp3");
}
// Ranks run from 2 to 7 and differ between versions for each row: row 5 gets 7, then 2.
std::string RankOf(long row, int version) { return std::to_string(2 + (row + version) % 6); }

}  // namespace

long LibraryRows(int version) { return version == 0 ? 30'000 : 30'700; }

void FillLibrary(clsMain& library, int version) {
    const long rows = LibraryRows(version);
    // Rows start at 1, so the last index equals the row count, which LibraryIs compares with the
    // table's upper bound.
    for (long row = 1; row <= rows; ++row) {
        library.Mp3Info(Directory, row, FolderOf(row, version));
        library.Mp3Info(FileName, row, NameOf(row, version));
        library.Mp3Info(Present, row, "1");
        library.Mp3Info(RecordNumber, row, std::to_string(row));
        library.Mp3Info(Rank, row, RankOf(row, version));
    }
}

bool LibraryIs(const clsMain& library, int version) {
    if (library.UBoundOfMp3Array() != LibraryRows(version)) return false;
    for (long row = 1; row <= LibraryRows(version); ++row) {
        if (library.Mp3Info(Directory, row) != FolderOf(row, version) ||
            library.Mp3Info(FileName, row) != NameOf(row, version) || library.Mp3Info(Present, row) != "1" ||
            library.Mp3Info(RecordNumber, row) != std::to_string(row) ||
            library.Mp3Info(Rank, row) != RankOf(row, version)) {
            return false;
        }
    }
    return true;
}

void FillJukeBox(JukeBoxTree& tree, int version) {
    Folder& all = tree.AddRoot("All Songs");
    for (long row = 1; row <= LibraryRows(version); ++row)
        tree.AddSong(all, NameOf(row, version), 2, 2, std::to_string(row));
    Folder& artists = tree.AddRoot("Artist");
    for (int artist = 0; artist < 300 + 20 * version; ++artist) {
        Folder& folder = tree.AddChild(artists, "Artist " + std::to_string(artist));
        for (long row = artist + 1; row <= LibraryRows(version); row += 997) {
            tree.AddSong(folder, NameOf(row, version), 3, 3, std::to_string(row));
        }
    }
}

}  // namespace SaveContent
