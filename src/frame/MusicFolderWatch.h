#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/FileStatus.h"
#include "platform/FolderWatch.h"

class DriveListSource;
class JukeBoxWindowRegistry;
class clsINI;
class clsMain;

// The library follows the disk while the program runs. The folders of the folder list and
// the folders below them are watched; what the kernel says of them is gathered and then
// acted on from the event loop, a batch at a time:
// - a song file whose writer closed it (or moved in) comes in as Bring In New Songs brings
//   one: into the library, then into every open jukebox's category folders;
// - a song file deleted or moved away is marked missing, as the missing-file check marks it;
// - a song file renamed or moved between watched folders keeps its record (its number, its
//   rank, its places) with its new path: told by the kernel's two halves of one rename, or,
//   for a move across disks that is a copy and a delete, by the same name and size within
//   MoveWindow;
// - a disk or share that comes makes its unavailable songs present again (or missing, when
//   their files are not on it), one that goes makes its songs unavailable, as a start with
//   or without it does.
// The shown folder of every open jukebox is refreshed after each change. The kernel's limit
// of watches is no error: the folders it leaves out are found at the next start.
class MusicFolderWatch {
public:
    using Clock = std::chrono::steady_clock;
    // Events about one file within this time are one: a copy's last close waits for it.
    static constexpr std::chrono::milliseconds SettleTime{50};
    // How long a file that went waits for the same song to come elsewhere, and a copy of a
    // known song for the known one to go, before they count as deleted and as copied.
    static constexpr std::chrono::seconds MoveWindow{3};
    // While files keep coming, those that are complete wait for more, up to this long, and
    // are filed in batches: each batch costs a pass over the library, whatever its size.
    static constexpr std::chrono::seconds LongestFilingDelay{1};
    static constexpr std::chrono::seconds ListedQuietTime{1};

    // `drives` lists the disks and shares mounted now; `addWatch` stands in for the kernel's
    // call in tests of its limits.
    MusicFolderWatch(clsMain& library, const clsINI& settings, JukeBoxWindowRegistry& registry,
                     std::shared_ptr<const DriveListSource> drives, FolderWatch::AddWatchCall addWatch = {});

    // Readable when the kernel has something to say; -1 when it gave no descriptor.
    int FileDescriptor() const { return Kernel.FileDescriptor(); }

    // Takes the folder list and the drives as they are now; the folders are watched by the
    // following calls of Work, a part at a time.
    void Start();

    // Gathers what the kernel has said since the last call.
    void TakeEvents(Clock::time_point now);

    // Looks again at the drive list and the folder list (folders that became known since,
    // disks that came or went): to be called every few seconds.
    void LookAtDrivesAndFolderList();

    // Does what is due at `now`, stopping after about `budget`. Returns when it wants to be
    // called again (no later than that, and at once when the time has passed); none while
    // nothing waits.
    std::optional<Clock::time_point> Work(Clock::time_point now, Clock::duration budget);

    // True once, the first time the kernel's limit stopped a folder from being watched.
    bool TakeLimitNotice();
    bool LimitReached() const { return Limit; }
    std::size_t WatchedFolderCount() const { return FolderOfWatch.size(); }
    // Every folder known so far is watched (or was left out by the limit).
    bool WatchesEveryFolder() const { return ToWatch.empty(); }

private:
    struct FolderToWatch {
        std::string Folder;    // ending with the separator
        bool BringInItsSongs;  // it came while the program ran: its songs are new
    };
    struct Arrival {
        Clock::time_point Seen;
        std::optional<Clock::time_point> HeldAsCopySince;
        // Found by listing a folder that came, not by its writer closing it: it may still be
        // being written, so it waits until it has not changed for ListedQuietTime.
        std::optional<FileChangeStamp> Listed;
    };
    struct Departure {
        std::string Path;  // a folder's ends with the separator
        Clock::time_point Seen;
        std::uint32_t Cookie = 0;
        std::optional<std::uint64_t> Size;
    };
    void WatchFolders(Clock::time_point now, Clock::time_point stopAt);
    void WatchOneFolder(const FolderToWatch& folder, Clock::time_point now);
    void TakeFileEvent(const FolderWatchEvent& event, const std::string& path, Clock::time_point now);
    void RescanWatchedFolders(Clock::time_point now);
    void LookAtDrives(bool onlyWhenChanged);
    void LookAtFolderList();

    // The records that keep a path (present or unavailable), by file name.
    void IndexRecords();
    template <typename EachRow>
    void ForEachRowNamed(std::string_view name, EachRow&& each);
    // The row of the record of the song at `path`; 0 for none.
    long RowOfPath(const std::string& path);
    void ApplyRenames(Clock::time_point now);
    void RenameFolder(const std::string& from, const std::string& to);
    // Moves the song of `row` to `path`.
    void MoveSong(long row, const std::string& path);
    void SettleArrivals(Clock::time_point now);
    void ForgetDepartures(Clock::time_point now);
    // Missing, or unavailable when the disk it lies on is not there.
    void MarkGone(long row);
    void BringIn(const std::vector<std::string>& paths);
    void RefreshShownFolders();
    // Whether the files that came are to be looked at now: a batch is full, the files have
    // stopped coming for a moment, or one has waited long enough.
    bool ArrivalsDue(Clock::time_point now) const;
    bool DeparturesDue(Clock::time_point now) const;
    std::optional<Clock::time_point> NextWork(Clock::time_point now) const;

    clsMain& Library;
    const clsINI& Settings;
    JukeBoxWindowRegistry& Registry;
    std::shared_ptr<const DriveListSource> Drives;
    FolderWatch Kernel;

    std::unordered_map<int, std::string> FolderOfWatch;
    std::unordered_map<std::string, int> WatchOfFolder;
    std::deque<FolderToWatch> ToWatch;
    // The sizes of the song files of the watched folders, so that a file that went can be
    // told by its size when it comes again elsewhere.
    std::unordered_map<std::string, std::uint64_t> SongSizes;
    std::map<std::string, Arrival> Arrivals;
    std::vector<Departure> Departures;
    std::vector<std::pair<std::string, std::string>> Renames;  // from, to
    std::vector<std::pair<std::size_t, long>> RowsByName;      // the hash of its name, the row
    bool IndexHolds = false;

    std::vector<std::string> MountedRoots;  // at the last look
    std::string FolderListSeen;
    std::optional<FileChangeStamp> FolderListStamp;
    Clock::time_point LastNews{};  // the last file that came
    // The songs filed in one go, grown while a batch takes well under the budget and shrunk
    // when it takes more, so that a large copy is filed in few batches and the window still
    // answers between them.
    std::size_t BatchSize = 500;
    Clock::duration Budget{};
    bool RescanAll = false;
    bool DrivesToLookAt = false;
    bool Changed = false;  // the library changed since it was last saved here
    bool Limit = false;
    bool LimitNoticeDue = false;
};
