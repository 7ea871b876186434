// The maintenance operations of the song library: missing files, new songs of the known
// folders, duplicates, numbering and the folder list.

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "library/clsMain.h"
#include "library/SongDrives.h"
#include "library/SongRecordQuestions.h"
#include "platform/AtomicFile.h"
#include "platform/Failure.h"
#include "platform/FileStatus.h"
#include "platform/FolderListing.h"
#include "platform/NumberText.h"
#include "platform/PathHelpers.h"
#include "library/clsINI.h"

namespace {

// Only an absolute folder text is listed. The folder list also holds the "0" of missing
// songs, and listing "0" followed by the song pattern would bring in files of whatever
// folder the program happens to run in; a line without its closing separator would list
// the parent folder's files whose names merely begin with it; and a NUL would cut the text
// short and list some other folder under this one's name.
bool IsAbsoluteFolderPath(std::string_view line) {
    return !line.empty() && line.front() == PathSeparator && line.back() == PathSeparator &&
           line.find('\0') == std::string_view::npos;
}

}  // namespace

void clsMain::CheckToSeeIfFilesAreMissingAndMakeFalse() {
    std::optional<SongDrives> drives;
    if (MountedDrives) drives.emplace(MountedDrives(), SongDrives::ReadKnown(SongDrivesFilePath()));
    // The songs of one folder lie side by side: the folder's disk is asked about once.
    const std::string* lastFolder = nullptr;
    bool lastFolderOnAbsentDisk = false;
    const auto onAbsentDisk = [&](const std::string& folder) {
        if (lastFolder == nullptr || *lastFolder != folder) {
            const std::string& root = drives->DriveOf(folder);
            lastFolderOnAbsentDisk = !root.empty() && !drives->IsMounted(root);
            lastFolder = &folder;
        }
        return lastFolderOnAbsentDisk;
    };
    std::string path;  // one buffer for every song: one stat each, no allocation each
    for (long row = 1; row <= Table.RowCount(); ++row) {
        if (Table.Cell(Present, row) == "1" || IsRecordUnavailable(*this, row)) {
            const std::string& folder = Table.Cell(Directory, row);
            path.assign(folder).append(Table.Cell(FileName, row));
            // A NUL would cut the path short and test some other file.
            if (path.find('\0') == std::string::npos && FileExists(path)) {
                Table.Cell(Present, row) = "1";
                continue;
            }
            if (drives && onAbsentDisk(folder)) {
                Table.Cell(Present, row) = "0";
                continue;
            }
        }
        Table.Cell(Present, row) = "0";
        Table.Cell(Directory, row) = "0";
        Table.Cell(FileName, row) = "0";
    }
    if (drives) RememberSongDrives(*drives);
}

std::string clsMain::SongDrivesFilePath() const {
    const std::string& folderList = Settings.FileContainingTargetDirectories();
    return folderList.substr(0, folderList.find_last_of(PathSeparator) + 1) + "DrivesOfSongs.lmz";
}

void clsMain::RememberSongDrives(const SongDrives& drives) {
    const std::vector<std::string> known = SongDrives::ReadKnown(SongDrivesFilePath());
    std::vector<std::string> roots;
    const std::string* lastFolder = nullptr;
    for (long row = 1; row <= Table.RowCount(); ++row) {
        if (Table.Cell(Present, row) != "1" && !IsRecordUnavailable(*this, row)) continue;
        const std::string& folder = Table.Cell(Directory, row);
        if (lastFolder != nullptr && *lastFolder == folder) continue;
        lastFolder = &folder;
        const std::string& root = drives.DriveOf(folder);
        if (!root.empty() && (roots.empty() || roots.back() != root)) roots.push_back(root);
    }
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    if (roots != known) SongDrives::WriteKnown(SongDrivesFilePath(), roots);
}

long clsMain::AppendNewSong(const std::string& folder, std::string_view name) {
    const long row = Table.RowCount() + 1;
    Table.ResizeRows(row);
    Table.Cell(Directory, row) = folder;
    Table.Cell(FileName, row) = name;
    Table.Cell(Present, row) = "1";
    Table.Cell(RecordNumber, row) = std::to_string(row);
    Table.Cell(Rank, row) = "2";
    return row;
}

void clsMain::AddFolderSongs(const std::string& folder) {
    // A folder that is gone, or that cannot be listed, has no songs to add: the remaining
    // folders are still listed and the new rows still go through the duplicate removal.
    ListFolderEntries(folder, FolderLinkRule::Follow, [&](const ListedFolderEntry& entry) {
        if (entry.Name.front() != '.' && MatchesSongPattern(entry.Name) && entry.IsFile())
            AppendNewSong(folder, entry.Name);
        return true;
    });
}

void clsMain::AddAnyAdditionalMp3FromTheNormalDirectories() {
    const long oldRowCount = Table.RowCount();
    if (Settings.NumerOfRecordsInTheMain() >= 1) {
        std::string content;
        if (!ReadRegularFile(Settings.FileContainingTargetDirectories(), content)) throw RaisedFailure(53, "File not found");
        // Lines end with CR LF and are taken unchanged: a lone CR or LF can be part of a
        // folder's name.
        // Each known song normally comes again: room for twice the rows saves regrowing the
        // whole table while the folders are listed.
        Table.ReserveRows(2 * oldRowCount);
        const std::string_view text(content);
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find("\r\n", start);
            if (end == std::string_view::npos) end = text.size();
            const std::string_view line = text.substr(start, end - start);
            if (IsAbsoluteFolderPath(line)) AddFolderSongs(std::string(line));
            start = end + 2;
        }
        DeleteIdenticalFileNamesAndPaths(oldRowCount);
        return;
    }
    if (ScanForMp3Files) ScanForMp3Files();
    if (!Mp3MainHasSomeMembers()) return;
    Sort(true, true, FileName);
    DeleteIdenticalFileNamesAndPaths(0);
    RenumberBasedOnArrayNumber();
    Save();
    LoadMain();
    WriteOutMp3DirectoryLocations();
}

void clsMain::DeleteIdenticalFileNamesAndPaths(long oldRowCount) {
    // One sort by name puts the rows of each file name side by side, in the order that
    // decides between equal record numbers; one pass over those runs finds every
    // duplicate, so no pass is ever repeated; one sort by record number puts the table back.
    if (Sort(true, true, FileName)) {
        std::vector<bool> removed(static_cast<std::size_t>(Table.RowCount() + 1), false);
        long removedCount = 0;
        for (long first = 1; first <= Table.RowCount();) {
            long end = first + 1;
            while (end <= Table.RowCount() && Table.Cell(FileName, end) == Table.Cell(FileName, first)) ++end;
            if (end - first > 1) removedCount += MarkCopiesOfTheSameSong(first, end, removed);
            first = end;
        }
        if (removedCount > 0) RemoveRows(removed);
    }
    Sort(true, false, RecordNumber);
    if (Table.RowCount() <= oldRowCount) return;
    for (long row = oldRowCount + 1; row <= Table.RowCount(); ++row) Table.Cell(RecordNumber, row) = std::to_string(row);
    Save();
}

long clsMain::MarkCopiesOfTheSameSong(long first, long end, std::vector<bool>& removed) const {
    // The present rows of one file name. Rows of the same folder are the same file; rows of
    // different folders are copies of one song when their files have the same size, and
    // different songs of the same name ("01 - Intro.mp3" of two albums) otherwise. Files
    // whose size cannot be read (gone since they were listed, or in a folder that may be
    // listed but not searched) cannot be told apart: the name alone decides between them,
    // as it always did.
    std::vector<long> rows;
    for (long row = first; row < end; ++row) {
        if (Table.Cell(Present, row) == "1") rows.push_back(row);
    }
    if (rows.size() < 2) return 0;
    const std::string& name = Table.Cell(FileName, rows.front());
    const bool oneFolder = std::all_of(rows.begin(), rows.end(), [&](long row) {
        return Table.Cell(Directory, row) == Table.Cell(Directory, rows.front());
    });
    // The song each row is, as the first row (in sorted order) that is the same song.
    std::vector<std::size_t> songOf(rows.size());
    std::vector<std::optional<std::uint64_t>> sizes(rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        songOf[k] = k;
        const std::string& folder = Table.Cell(Directory, rows[k]);
        for (std::size_t earlier = 0; earlier < k; ++earlier) {
            if (Table.Cell(Directory, rows[earlier]) == folder) {
                songOf[k] = songOf[earlier];
                sizes[k] = sizes[earlier];
                break;
            }
        }
        if (oneFolder || songOf[k] != k) continue;
        const std::string path = folder + name;
        if (path.find('\0') == std::string::npos) sizes[k] = RegularFileSize(path);
        for (std::size_t earlier = 0; earlier < k; ++earlier) {
            if (sizes[earlier] == sizes[k]) {
                songOf[k] = songOf[earlier];
                break;
            }
        }
    }
    // Of the rows of one song, the lowest record number stays; of equal numbers, the row
    // sorted first.
    long marked = 0;
    for (std::size_t song = 0; song < rows.size(); ++song) {
        if (songOf[song] != song) continue;
        std::size_t keep = song;
        for (std::size_t k = song + 1; k < rows.size(); ++k) {
            if (songOf[k] == song &&
                ToInt32(Table.Cell(RecordNumber, rows[k])) < ToInt32(Table.Cell(RecordNumber, rows[keep])))
                keep = k;
        }
        for (std::size_t k = song; k < rows.size(); ++k) {
            if (songOf[k] != song || k == keep) continue;
            removed[static_cast<std::size_t>(rows[k])] = true;
            ++marked;
        }
    }
    return marked;
}

void clsMain::RemoveRows(const std::vector<bool>& removed) {
    // The rows that stay move up in their order; the others go to the end and are cut off.
    std::vector<long> origin;
    origin.reserve(static_cast<std::size_t>(Table.RowCount()));
    for (long row = 1; row <= Table.RowCount(); ++row) {
        if (!removed[static_cast<std::size_t>(row)]) origin.push_back(row);
    }
    const long kept = static_cast<long>(origin.size());
    for (long row = 1; row <= Table.RowCount(); ++row) {
        if (removed[static_cast<std::size_t>(row)]) origin.push_back(row);
    }
    Table.ReorderRows(1, origin, SongFieldCount);
    Table.ResizeRows(kept);
}

void clsMain::RenumberBasedOnArrayNumber() {
    for (long row = 1; row <= Table.RowCount(); ++row) Table.Cell(RecordNumber, row) = std::to_string(row);
}

void clsMain::WriteOutMp3DirectoryLocations() {
    Save();
    Sort(true, true, Directory);
    std::string lines;
    const std::string* previous = nullptr;
    for (long row = 1; row <= Table.RowCount(); ++row) {
        const std::string& folder = Table.Cell(Directory, row);
        // The first line is compared with the empty text, so an empty Directory never
        // becomes a line of its own at the top. A folder whose name holds a CR or an LF
        // cannot be a line: it would come back as other folders. It is left out, and only
        // the search of the whole computer looks in it for new songs.
        const bool fitsALine = folder.find_first_of("\r\n") == std::string::npos;
        if (fitsALine && (previous == nullptr ? !folder.empty() : folder != *previous)) lines.append(folder).append("\r\n");
        previous = &folder;
    }
    ReplaceFileAtomically(Settings.FileContainingTargetDirectories(), lines);
    try {
        Sort(true, false, RecordNumber);
    } catch (const RaisedFailure&) {
        // A record number that is no number leaves the table sorted by folder; the caller
        // is not told, as with every other failure after the save.
    }
    // The songs just found are remembered with their drives, so that a start without
    // their disk knows them for unavailable rather than gone.
    if (MountedDrives) RememberSongDrives(SongDrives(MountedDrives(), SongDrives::ReadKnown(SongDrivesFilePath())));
}
