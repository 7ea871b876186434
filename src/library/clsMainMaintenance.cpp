// The maintenance operations of the song library: missing files, new songs of the known
// folders, duplicates, numbering and the folder list.

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "library/clsMain.h"
#include "platform/AtomicFile.h"
#include "platform/Failure.h"
#include "platform/FolderListing.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"
#include "startup/PathHelpers.h"
#include "startup/clsINI.h"

namespace {

// Only an absolute folder text is listed. The folder list also holds the "0" of missing
// songs, and listing "0" followed by the song pattern would bring in files of whatever
// folder the program happens to run in; a line without its closing separator would list
// the parent folder's files whose names merely begin with it.
bool IsAbsoluteFolderPath(std::string_view line) {
    return !line.empty() && line.front() == PathSeparator && line.back() == PathSeparator;
}

// Finds the group of names equal without regard to case that a name belongs to: an open
// addressing table of hashes of the lower-case form, so that a library of a hundred
// thousand names costs no allocation per name (names in plain ASCII are folded in place).
class NameGroupIndex {
public:
    explicit NameGroupIndex(std::size_t names) {
        std::size_t size = 16;
        while (size < 2 * names) size *= 2;
        Slots.assign(size, Slot{0, NoGroup});
    }

    // The group of `name`, or `newGroup` (recorded as its group) when it has none yet.
    // `nameOfGroup(g)` gives a name of group g.
    template <typename NameOfGroup>
    std::size_t GroupOf(const std::string& name, std::size_t newGroup, NameOfGroup&& nameOfGroup) {
        const std::uint64_t hash = LowerCaseHash(name);
        for (std::size_t slot = hash & (Slots.size() - 1);; slot = (slot + 1) & (Slots.size() - 1)) {
            Slot& s = Slots[slot];
            if (s.Group == NoGroup) {
                s = Slot{hash, newGroup};
                return newGroup;
            }
            if (s.Hash != hash) continue;
            const std::string& other = nameOfGroup(s.Group);
            if (other == name || LowerCaseForm(other) == LowerCaseForm(name)) return s.Group;
        }
    }

private:
    static constexpr std::size_t NoGroup = static_cast<std::size_t>(-1);
    struct Slot {
        std::uint64_t Hash;
        std::size_t Group;
    };

    static std::uint64_t LowerCaseHash(std::string_view name) {
        const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        const std::string folded = ascii ? std::string() : LowerCaseForm(name);
        const std::string_view bytes = ascii ? name : std::string_view(folded);
        std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
        for (const char c : bytes) {
            const char lower = ascii && c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
            hash = (hash ^ static_cast<unsigned char>(lower)) * 1099511628211ull;
        }
        return hash;
    }

    std::vector<Slot> Slots;
};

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

void clsMain::AppendNewSong(const std::string& folder, std::string_view name) {
    const long row = Table.RowCount() + 1;
    Table.ResizeRows(row);
    Table.Cell(Directory, row) = folder;
    Table.Cell(FileName, row) = name;
    Table.Cell(Present, row) = "1";
    Table.Cell(RecordNumber, row) = std::to_string(row);
    Table.Cell(Rank, row) = "2";
}

void clsMain::AddFolderSongs(const std::string& folder) {
    // A folder that is gone, or that cannot be listed, has no songs to add: the remaining
    // folders are still listed and the new rows still go through the duplicate removal.
    ListFolderEntries(
        folder, FolderLinkRule::Follow, [](const struct stat&) { return true; },
        [&](const ListedFolderEntry& entry) {
            if (entry.Name.front() != '.' && MatchesSongPattern(entry.Name) && entry.IsFile()) AppendNewSong(folder, entry.Name);
            return true;
        });
}

void clsMain::AddAnyAdditionalMp3FromTheNormalDirectories() {
    const long oldRowCount = Table.RowCount();
    if (Settings.NumerOfRecordsInTheMain() >= 1) {
        std::string content;
        if (!ReadWholeFile(Settings.FileContainingTargetDirectories(), content)) throw RaisedFailure(53, "File not found");
        // Lines end with CR LF and are taken unchanged: a lone CR or LF can be part of a
        // folder's name.
        // Each known song normally comes again, so room for twice the rows saves regrowing
        // the whole table while the folders are listed (shrinking keeps the room).
        Table.ResizeRows(2 * oldRowCount);
        Table.ResizeRows(oldRowCount);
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

// The passes of DeleteIdenticalFileNamesAndPaths cost three sorts of the whole table each,
// and a later run appends a copy of every song before they start. Rows are compared only
// with their neighbour in a sort without regard to case, and only present rows of the very
// same name count as duplicates; so the passes' outcome can depend on the order in which the
// (unstable) sorts leave equal keys only within a group of names equal without regard to
// case that holds two present rows of one spelling beside some other row, or when record
// numbers repeat. Without such a group and with distinct numbers the outcome is fixed:
// - a group of present rows of one spelling ends as its row with the lowest number (that
//   row is never the one emptied, and the passes go on while two of the group are left);
// - a group in which no spelling has two present rows loses nothing;
// and the table ends in number order. That result is built here directly, in one pass and
// a sort of the numbers. False, with the table untouched, when the passes have to decide.
bool clsMain::KeepLowestNumberOfEachNameWhenNoTieMatters() {
    const long rows = Table.RowCount();
    const auto at = [](long row) { return static_cast<std::size_t>(row); };
    std::vector<std::int32_t> numbers(at(rows) + 1);
    for (long row = 1; row <= rows; ++row) {
        if (Table.Cell(FileName, row).empty()) return false;
        try {
            numbers[at(row)] = ToInt32(Table.Cell(RecordNumber, row));
        } catch (const ConversionFailure&) {
            return false;  // the passes raise it, at their own moment
        }
    }
    std::vector<std::int32_t> sortedNumbers(numbers.begin() + 1, numbers.end());
    std::sort(sortedNumbers.begin(), sortedNumbers.end());
    if (std::adjacent_find(sortedNumbers.begin(), sortedNumbers.end()) != sortedNumbers.end()) return false;

    struct NameGroup {
        long First;
        long Survivor;  // the lowest number so far
        long Rows;
        bool PresentOfOneSpelling;
    };
    std::vector<NameGroup> groups;
    groups.reserve(at(rows));
    std::vector<std::size_t> groupOfRow(at(rows) + 1);
    NameGroupIndex index(at(rows));
    for (long row = 1; row <= rows; ++row) {
        const std::string& name = Table.Cell(FileName, row);
        const bool present = Table.Cell(Present, row) == "1";
        const std::size_t g = index.GroupOf(name, groups.size(), [&](std::size_t other) -> const std::string& {
            return Table.Cell(FileName, groups[other].First);
        });
        groupOfRow[at(row)] = g;
        if (g == groups.size()) {
            groups.push_back({row, row, 1, present});
            continue;
        }
        NameGroup& group = groups[g];
        ++group.Rows;
        group.PresentOfOneSpelling = group.PresentOfOneSpelling && present && name == Table.Cell(FileName, group.First);
        if (numbers[at(row)] < numbers[at(group.Survivor)]) group.Survivor = row;
    }

    std::vector<long> order;
    order.reserve(at(rows));
    std::vector<std::pair<std::size_t, long>> presentOfMixedGroups;
    for (long row = 1; row <= rows; ++row) {
        const NameGroup& group = groups[groupOfRow[at(row)]];
        if (group.Rows > 1 && group.PresentOfOneSpelling && row != group.Survivor) continue;
        if (group.Rows > 1 && !group.PresentOfOneSpelling && Table.Cell(Present, row) == "1") {
            presentOfMixedGroups.emplace_back(groupOfRow[at(row)], row);
        }
        order.push_back(row);
    }
    // A spelling with two present rows in a mixed group: the passes decide.
    std::sort(presentOfMixedGroups.begin(), presentOfMixedGroups.end(), [&](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : Table.Cell(FileName, a.second) < Table.Cell(FileName, b.second);
    });
    for (std::size_t k = 1; k < presentOfMixedGroups.size(); ++k) {
        const auto& [group, row] = presentOfMixedGroups[k];
        const auto& [previousGroup, previousRow] = presentOfMixedGroups[k - 1];
        if (group == previousGroup && Table.Cell(FileName, row) == Table.Cell(FileName, previousRow)) return false;
    }

    std::sort(order.begin(), order.end(), [&](long a, long b) { return numbers[at(a)] < numbers[at(b)]; });
    TextTable result(SongFieldCount, 1);
    result.ResizeRows(static_cast<long>(order.size()));
    for (std::size_t k = 0; k < order.size(); ++k) {
        for (int field = 1; field <= SongFieldCount; ++field) {
            result.Cell(field, static_cast<long>(k) + 1) = std::move(Table.Cell(field, order[k]));
        }
    }
    Table = std::move(result);
    return true;
}

void clsMain::DeleteIdenticalFileNamesAndPaths(long oldRowCount) {
    if (!KeepLowestNumberOfEachNameWhenNoTieMatters()) RemoveDuplicatesPassByPass();
    if (Table.RowCount() <= oldRowCount) return;
    for (long row = oldRowCount + 1; row <= Table.RowCount(); ++row) Table.Cell(RecordNumber, row) = std::to_string(row);
    Save();
}

void clsMain::RemoveDuplicatesPassByPass() {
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
        // becomes a line of its own at the top.
        if (previous == nullptr ? !folder.empty() : folder != *previous) lines.append(folder).append("\r\n");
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
