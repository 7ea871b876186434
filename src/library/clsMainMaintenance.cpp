// The maintenance operations of the song library: missing files, new songs of the known
// folders, duplicates, numbering and the folder list.

#include <string_view>

#include "library/clsMain.h"
#include "platform/AtomicFile.h"
#include "platform/Failure.h"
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
    std::string path;  // one buffer for every song: one stat each, no allocation each
    for (long row = 1; row <= Table.RowCount(); ++row) {
        if (Table.Cell(Present, row) == "1") {
            path.assign(Table.Cell(Directory, row)).append(Table.Cell(FileName, row));
            // A NUL would cut the path short and test some other file.
            if (path.find('\0') == std::string::npos && FileExists(path)) continue;
        }
        Table.Cell(Present, row) = "0";
        Table.Cell(Directory, row) = "0";
        Table.Cell(FileName, row) = "0";
    }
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
    for (;;) {
        Sort(true, true, FileName);
        for (long row = 2; row <= Table.RowCount(); ++row) {
            std::string& name = Table.Cell(FileName, row);
            std::string& previousName = Table.Cell(FileName, row - 1);
            if (name != previousName || Table.Cell(Present, row) != "1" || Table.Cell(Present, row - 1) != "1") continue;
            if (ToInt32(Table.Cell(RecordNumber, row - 1)) <= ToInt32(Table.Cell(RecordNumber, row))) {
                name.clear();
            } else {
                previousName.clear();
            }
        }
        Sort(false, true, FileName);  // the emptied names come last
        const long rows = Table.RowCount();
        if (rows == 0 || !Table.Cell(FileName, rows).empty()) break;
        long firstEmpty = 1;
        while (!Table.Cell(FileName, firstEmpty).empty()) ++firstEmpty;
        Table.ResizeRows(firstEmpty - 1);
    }
    Sort(true, false, RecordNumber);
    if (Table.RowCount() <= oldRowCount) return;
    for (long row = oldRowCount + 1; row <= Table.RowCount(); ++row) Table.Cell(RecordNumber, row) = std::to_string(row);
    Save();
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
}
