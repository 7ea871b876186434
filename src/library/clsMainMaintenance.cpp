// The maintenance operations of the song library: missing files, new songs of the known
// folders, duplicates, numbering and the folder list.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <numeric>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/NameHash.h"
#include "library/clsMain.h"
#include "library/SongDrives.h"
#include "library/SongRecordQuestions.h"
#include "platform/AtomicFile.h"
#include "platform/Failure.h"
#include "platform/FileStatus.h"
#include "platform/NumberText.h"
#include "platform/PathHelpers.h"
#include "platform/TextCase.h"
#include "library/clsINI.h"

namespace {

// Whether no two of `texts` have the same lower-case form. The forms lie side by side in
// one buffer and are looked up in an open-addressed table: a library's names cost no
// allocation each.
bool AllDifferentWithoutRegardToCase(const std::vector<std::string_view>& texts) {
    std::size_t bytes = 0;
    for (const std::string_view text : texts) bytes += text.size();
    // Most lower-case forms are as long as their texts: room for all of them is made once.
    std::string folded;
    folded.reserve(bytes);
    std::vector<std::size_t> ends;
    ends.reserve(texts.size());
    for (const std::string_view text : texts) {
        AppendLowerCaseForm(folded, text);
        ends.push_back(folded.size());
    }
    const auto key = [&](std::size_t k) {
        const std::size_t start = k == 0 ? 0 : ends[k - 1];
        return std::string_view(folded.data() + start, ends[k] - start);
    };
    std::size_t slotCount = 16;
    while (slotCount < 2 * texts.size()) slotCount *= 2;
    std::vector<std::uint32_t> slots(slotCount, 0);  // a text's place + 1, or 0
    const std::size_t mask = slotCount - 1;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const std::string_view form = key(k);
        std::size_t slot = NameHash(form) & mask;
        for (; slots[slot] != 0; slot = (slot + 1) & mask) {
            if (key(slots[slot] - 1) == form) return false;
        }
        slots[slot] = static_cast<std::uint32_t>(k + 1);
    }
    return true;
}

// Whether the name sort holds `a` and `b` for equal: their lower-case forms are the same.
// Neighbours in that sort mostly share a beginning and then differ in a plain letter, so
// they are compared byte by byte, and folded only from where a byte that is no ASCII
// differs (from just after the last ASCII byte, where both texts start a character).
bool SameWithoutRegardToCase(std::string_view a, std::string_view b) {
    std::size_t foldFrom = 0;
    for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) {
        const bool ascii = static_cast<unsigned char>(a[k]) < 0x80 && static_cast<unsigned char>(b[k]) < 0x80;
        if (a[k] != b[k]) {
            if (!ascii) return LowerCaseForm(a.substr(foldFrom)) == LowerCaseForm(b.substr(foldFrom));
            if (AsciiLowerCase(a[k]) != AsciiLowerCase(b[k])) return false;
        }
        if (ascii) foldFrom = k + 1;
    }
    // Every byte alike, or alike but for the case of a plain letter.
    if (a.size() == b.size()) return true;
    return LowerCaseForm(a.substr(foldFrom)) == LowerCaseForm(b.substr(foldFrom));
}

}  // namespace

bool clsMain::ReadFolderList(std::string& content) const {
    return ReadRegularFile(Settings.FileContainingTargetDirectories(), content);
}

KnownFolderListings clsMain::ListKnownFolders() const {
    std::string content;
    return ReadFolderList(content) ? KnownFolderListings(content) : KnownFolderListings();
}

std::vector<bool> clsMain::PresentSongs(const KnownFolderListings& listings,
                                        std::vector<bool>* listedSongsFound) const {
    std::vector<bool> present(static_cast<std::size_t>(Table.RowCount()), false);
    if (listedSongsFound != nullptr) listedSongsFound->assign(listings.EntryCount(), false);
    // The songs of a folder mostly lie side by side: the folder of the row before is
    // looked up again only when the next row names another.
    bool askedAny = false;
    std::string_view folderAsked;
    const KnownFolderListings::Listing* listing = nullptr;
    std::string path;
    for (long row = 1; row <= Table.RowCount(); ++row) {
        // An unavailable song is looked for too: its disk may be back.
        if (Table.Text(Present, row) != "1" && !IsRecordUnavailable(*this, row)) continue;
        const std::string_view folder = Table.Text(Directory, row);
        const std::string_view name = Table.Text(FileName, row);
        if (!askedAny || folder != folderAsked) {
            askedAny = true;
            folderAsked = folder;
            listing = listings.SearchableListingOf(folder);
        }
        const long entry = listing != nullptr ? listings.EntryOf(*listing, name) : -1;
        if (entry >= 0) {
            present[static_cast<std::size_t>(row - 1)] = true;
            if (listedSongsFound != nullptr) (*listedSongsFound)[static_cast<std::size_t>(entry)] = true;
            continue;
        }
        // Not in the listing of its folder: a song of a folder the list does not name, a
        // name that is no song's, or one that a file system without regard to case finds
        // under another spelling. Asked on its own; a NUL would cut the path short and test
        // some other file.
        path.assign(folder).append(name);
        present[static_cast<std::size_t>(row - 1)] = path.find('\0') == std::string::npos && FileExists(path);
    }
    return present;
}

void clsMain::MarkMissingSongs(const KnownFolderListings& listings, std::vector<bool>* listedSongsFound) {
    std::optional<SongDrives> drives;
    if (MountedDrives) drives.emplace(MountedDrives(), SongDrives::ReadKnown(SongDrivesFilePath()));
    // The songs of one folder lie side by side: the folder's disk is asked about once.
    // The folder is remembered as a copy: the cells change as the rows are marked.
    bool askedAny = false;
    std::string lastFolder;
    bool lastFolderOnAbsentDisk = false;
    const auto onAbsentDisk = [&](std::string_view folder) {
        if (!askedAny || lastFolder != folder) {
            const std::string& root = drives->DriveOf(folder);
            lastFolderOnAbsentDisk = !root.empty() && !drives->IsMounted(root);
            lastFolder = folder;
            askedAny = true;
        }
        return lastFolderOnAbsentDisk;
    };
    const std::vector<bool> present = PresentSongs(listings, listedSongsFound);
    for (long row = 1; row <= Table.RowCount(); ++row) {
        if (present[static_cast<std::size_t>(row - 1)]) {
            Table.SetText(Present, row, "1");
            continue;
        }
        const bool looked = Table.Text(Present, row) == "1" || IsRecordUnavailable(*this, row);
        if (looked && drives && onAbsentDisk(Table.Text(Directory, row))) {
            Table.SetText(Present, row, "0");  // unavailable: the path stays
            continue;
        }
        Table.SetText(Present, row, "0");
        Table.SetText(Directory, row, "0");
        Table.SetText(FileName, row, "0");
    }
    if (drives) RememberSongDrives(*drives);
}

void clsMain::CheckToSeeIfFilesAreMissingAndMakeFalse() { MarkMissingSongs(ListKnownFolders()); }

void clsMain::CheckForMissingFilesAndAddNewSongsOfTheKnownFolders() {
    std::string content;
    const bool readable = ReadFolderList(content);
    const KnownFolderListings listings = readable ? KnownFolderListings(content) : KnownFolderListings();
    std::vector<bool> listedSongsFound;
    MarkMissingSongs(listings, &listedSongsFound);
    if (Settings.NumerOfRecordsInTheMain() < 1) {
        AddAnyAdditionalMp3FromTheNormalDirectories();
        return;
    }
    if (!readable) throw RaisedFailure(53, "File not found");
    if (!AddOnlyTheNewSongsOfTheKnownFolders(listings, listedSongsFound)) AddSongsOfTheKnownFolders(listings);
}

bool clsMain::AddOnlyTheNewSongsOfTheKnownFolders(const KnownFolderListings& listings,
                                                  const std::vector<bool>& listedSongsFound) {
    // Every song of a known folder is appended again and the duplicate removal then takes
    // the copy away, at the cost of sorting twice the library three times. When the
    // library is as every start leaves it, the outcome is known without that: each record
    // numbered by its row, the missing ones named "0", no two present or unavailable songs
    // of the same name, and no two names alike but for their letter case (whose order in
    // the sort would decide which rows the removal sees side by side). Then the copy of a song already present
    // at the same path loses to it (its number is higher) and nothing else is removed;
    // the songs found anew keep their order and their numbers, and the library is saved
    // when there are any.
    const long oldRowCount = Table.RowCount();
    char number[24];
    for (long row = 1; row <= oldRowCount; ++row) {
        const char* end = std::to_chars(number, number + sizeof number, row).ptr;
        if (Table.Text(RecordNumber, row) != std::string_view(number, static_cast<std::size_t>(end - number)))
            return false;
        if (Table.Text(Present, row) != "1" && Table.Text(FileName, row) != "0" && !IsRecordUnavailable(*this, row))
            return false;
    }
    std::vector<std::string_view> names;  // of the present records, then of the songs found anew
    names.reserve(static_cast<std::size_t>(oldRowCount));
    // An unavailable song's name counts too: it sorts among the others.
    for (long row = 1; row <= oldRowCount; ++row) {
        if (Table.Text(Present, row) == "1" || IsRecordUnavailable(*this, row))
            names.emplace_back(Table.Text(FileName, row));
    }
    std::vector<std::pair<const std::string*, std::string_view>> found;  // folder, name
    for (const KnownFolderListings::Listing& listing : listings.Listings()) {
        for (std::size_t place = 0; place < listing.SongFiles.size(); ++place) {
            const std::string_view name = listing.SongFiles[place];
            // Hidden, or the file of a present record at this very path.
            if (name.front() == '.' || listedSongsFound[listing.FirstEntry + place]) continue;
            found.emplace_back(&listing.Folder, name);
            names.emplace_back(name);
        }
    }
    // The same name twice, or two alike but for case, as the sort compares them.
    if (!AllDifferentWithoutRegardToCase(names)) return false;
    for (const auto& [folder, name] : found) AppendNewSong(*folder, name);
    if (Table.RowCount() > oldRowCount) Save();
    return true;
}

std::string clsMain::SongDrivesFilePath() const {
    const std::string& folderList = Settings.FileContainingTargetDirectories();
    return folderList.substr(0, folderList.find_last_of(PathSeparator) + 1) + "DrivesOfSongs.lmz";
}

SongDrives clsMain::SongDrivesNow() const {
    if (!MountedDrives) return SongDrives({}, {});
    return SongDrives(MountedDrives(), SongDrives::ReadKnown(SongDrivesFilePath()));
}

void clsMain::RememberSongDrives(const SongDrives& drives) {
    const std::vector<std::string> known = SongDrives::ReadKnown(SongDrivesFilePath());
    std::vector<std::string> roots;
    bool askedAny = false;
    std::string_view lastFolder;
    for (long row = 1; row <= Table.RowCount(); ++row) {
        if (Table.Text(Present, row) != "1" && !IsRecordUnavailable(*this, row)) continue;
        const std::string_view folder = Table.Text(Directory, row);
        if (askedAny && lastFolder == folder) continue;
        askedAny = true;
        lastFolder = folder;
        const std::string& root = drives.DriveOf(folder);
        if (!root.empty() && (roots.empty() || roots.back() != root)) roots.push_back(root);
    }
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    if (roots != known) SongDrives::WriteKnown(SongDrivesFilePath(), roots);
}

long clsMain::AppendNewSong(const std::string& folder, std::string_view name) {
    const std::string path = std::string(folder).append(name);
    if (KindOfSongFile(path) != SongFileKind::Song) return 0;
    const long row = Table.RowCount() + 1;
    Table.ResizeRows(row);
    Table.SetText(Directory, row, folder);
    Table.SetText(FileName, row, name);
    Table.SetText(Present, row, "1");
    Table.MoveText(RecordNumber, row, std::to_string(row));
    Table.SetText(Rank, row, NewSongRank ? std::to_string(NewSongRank(path)) : "2");
    return row;
}

void clsMain::AddSongsOfTheKnownFolders(const KnownFolderListings& listings) {
    const long oldRowCount = Table.RowCount();
    // Each known song normally comes again: room for twice the rows saves regrowing the
    // whole table while the folders' songs are appended.
    Table.ReserveRows(2 * oldRowCount);
    for (const KnownFolderListings::Listing& listing : listings.Listings()) {
        for (const std::string_view name : listing.SongFiles) {
            if (name.front() != '.') AppendNewSong(listing.Folder, name);  // hidden names are passed over
        }
    }
    DeleteIdenticalFileNamesAndPaths(oldRowCount);
}

void clsMain::AddAnyAdditionalMp3FromTheNormalDirectories() {
    if (Settings.NumerOfRecordsInTheMain() >= 1) {
        std::string content;
        if (!ReadFolderList(content)) throw RaisedFailure(53, "File not found");
        AddSongsOfTheKnownFolders(KnownFolderListings(content));
        return;
    }
    if (ScanForMp3Files) ScanForMp3Files();
    SettleTheFirstSongs();
}

void clsMain::SettleTheFirstSongs() {
    if (!Mp3MainHasSomeMembers()) return;
    Sort(true, true, FileName);
    // No row counts as new, so the removal neither numbers nor saves: every row is numbered
    // next, as the removal would number the new ones, and the library is saved once below.
    DeleteIdenticalFileNamesAndPaths(Table.RowCount());
    RenumberBasedOnArrayNumber();
    // One save: the load that once followed it gave back the very table it wrote, and the
    // folder list's own save wrote the same file a third time. Only when the save failed
    // does the load still follow, so the library goes on with what the records file holds,
    // and the save is tried again.
    if (!Save()) {
        LoadMain();
        Save();
    }
    WriteFolderList();
}

void clsMain::DeleteIdenticalFileNamesAndPaths(long oldRowCount) {
    // One sort by name puts the rows of each file name side by side, in the order that
    // decides between equal record numbers; one pass over those runs finds every
    // duplicate, so no pass is ever repeated; one sort by record number puts the table back.
    // The sort does not see letter case: names alike but for it ("a.mp3", "A.mp3", "a.mp3")
    // share one run in any order, and the rows of each exact name are taken from the run.
    if (Sort(true, true, FileName)) {
        std::vector<bool> removed(static_cast<std::size_t>(Table.RowCount() + 1), false);
        long removedCount = 0;
        std::vector<long> rows;
        for (long first = 1; first <= Table.RowCount();) {
            const std::string_view name = Table.Text(FileName, first);
            long end = first + 1;
            bool oneSpelling = true;
            for (; end <= Table.RowCount(); ++end) {
                const std::string_view next = Table.Text(FileName, end);
                if (next == name) continue;
                if (!SameWithoutRegardToCase(next, name)) break;
                oneSpelling = false;
            }
            if (end - first > 1) {
                rows.resize(static_cast<std::size_t>(end - first));
                std::iota(rows.begin(), rows.end(), first);
                // The rows of each spelling side by side, each in the order of the sort.
                if (!oneSpelling) {
                    std::stable_sort(rows.begin(), rows.end(),
                                     [&](long a, long b) { return Table.Text(FileName, a) < Table.Text(FileName, b); });
                }
                for (auto from = rows.begin(); from != rows.end();) {
                    const auto to = std::find_if(from, rows.end(), [&](long row) {
                        return Table.Text(FileName, row) != Table.Text(FileName, *from);
                    });
                    if (to - from > 1) removedCount += MarkCopiesOfTheSameSong({from, to}, removed);
                    from = to;
                }
            }
            first = end;
        }
        if (removedCount > 0) RemoveRows(removed);
    }
    Sort(true, false, RecordNumber);
    if (Table.RowCount() <= oldRowCount) return;
    for (long row = oldRowCount + 1; row <= Table.RowCount(); ++row)
        Table.MoveText(RecordNumber, row, std::to_string(row));
    Save();
}

long clsMain::MarkCopiesOfTheSameSong(std::span<const long> sameName, std::vector<bool>& removed) const {
    // The present rows of one file name. Rows of the same folder are the same file; rows of
    // different folders are copies of one song when their files have the same size, and
    // different songs of the same name ("01 - Intro.mp3" of two albums) otherwise. Files
    // whose size cannot be read (gone since they were listed, or in a folder that may be
    // listed but not searched) cannot be told apart: the name alone decides between them,
    // as it always did.
    std::vector<long> rows;
    for (const long row : sameName) {
        if (Table.Text(Present, row) == "1") rows.push_back(row);
    }
    if (rows.size() < 2) return 0;
    const std::string_view name = Table.Text(FileName, rows.front());
    const bool oneFolder = std::all_of(rows.begin(), rows.end(), [&](long row) {
        return Table.Text(Directory, row) == Table.Text(Directory, rows.front());
    });
    // The song each row is, as the first row (in sorted order) that is the same song.
    std::vector<std::size_t> songOf(rows.size());
    std::vector<std::optional<std::uint64_t>> sizes(rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        songOf[k] = k;
        const std::string_view folder = Table.Text(Directory, rows[k]);
        for (std::size_t earlier = 0; earlier < k; ++earlier) {
            if (Table.Text(Directory, rows[earlier]) == folder) {
                songOf[k] = songOf[earlier];
                sizes[k] = sizes[earlier];
                break;
            }
        }
        if (oneFolder || songOf[k] != k) continue;
        const std::string path = std::string(folder).append(name);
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
                ToInt32(Table.Text(RecordNumber, rows[k])) < ToInt32(Table.Text(RecordNumber, rows[keep])))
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
    for (long row = 1; row <= Table.RowCount(); ++row) Table.MoveText(RecordNumber, row, std::to_string(row));
}

void clsMain::WriteOutMp3DirectoryLocations() {
    Save();
    WriteFolderList();
}

void clsMain::WriteFolderList() {
    Sort(true, true, Directory);
    std::string lines;
    std::optional<std::string_view> previous;
    for (long row = 1; row <= Table.RowCount(); ++row) {
        const std::string_view folder = Table.Text(Directory, row);
        // The first line is compared with the empty text, so an empty Directory never
        // becomes a line of its own at the top. A folder whose name holds a CR or an LF
        // cannot be a line: it would come back as other folders. It is left out, and only
        // the search of the whole computer looks in it for new songs.
        const bool fitsALine = folder.find_first_of("\r\n") == std::string::npos;
        if (fitsALine && (!previous ? !folder.empty() : folder != *previous)) lines.append(folder).append("\r\n");
        previous = folder;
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
