#include "frame/MusicFolderWatch.h"

#include <algorithm>
#include <unordered_set>
#include <sys/stat.h>

#include "explorer/JukeBoxTree.h"
#include "jukebox/CategoryGrouping.h"
#include "jukebox/FolderSongRefresh.h"
#include "jukebox/JukeBoxWindowRegistry.h"
#include "library/KnownFolderListings.h"
#include "library/SongDrives.h"
#include "library/SongRecord.h"
#include "library/SongRecordQuestions.h"
#include "library/clsINI.h"
#include "library/clsMain.h"
#include "platform/AtomicFile.h"
#include "platform/FileStatus.h"
#include "platform/FolderListing.h"
#include "platform/NameHash.h"
#include "scan/DriveListSource.h"
#include "scan/ScanHelpers.h"

namespace {

std::size_t NameStart(const std::string& path) { return path.find_last_of('/') + 1; }

std::string NameOf(const std::string& path) { return path.substr(NameStart(path)); }

// A song file as the searches take one: named like a song, not hidden, not in a folder of
// half-finished downloads or of the trash.
bool IsSongFile(const std::string& folder, std::string_view name) {
    return !name.empty() && name.front() != '.' && MatchesSongPattern(name) && !IsExcludedSongFolder(folder);
}

// The folder lines of the folder list that name absolute folders.
std::vector<std::string> FolderLines(std::string_view content) {
    std::vector<std::string> folders;
    for (std::size_t start = 0; start < content.size();) {
        std::size_t end = content.find("\r\n", start);
        if (end == std::string_view::npos) end = content.size();
        const std::string_view line = content.substr(start, end - start);
        if (KnownFolderListings::IsAbsoluteFolderPath(line)) folders.emplace_back(line);
        start = end + 2;
    }
    return folders;
}

}  // namespace

MusicFolderWatch::MusicFolderWatch(clsMain& library, const clsINI& settings, JukeBoxWindowRegistry& registry,
                                   std::shared_ptr<const DriveListSource> drives, FolderWatch::AddWatchCall addWatch)
    : Library(library),
      Settings(settings),
      Registry(registry),
      Drives(std::move(drives)),
      Kernel(std::move(addWatch)) {}

void MusicFolderWatch::Start() {
    LookAtDrives(false);
    LookAtFolderList();
}

void MusicFolderWatch::LookAtDrivesAndFolderList() {
    LookAtDrives(true);
    LookAtFolderList();
}

void MusicFolderWatch::LookAtFolderList() {
    // Looked at every few seconds: read only when it was written since.
    const std::string& path = Settings.FileContainingTargetDirectories();
    const std::optional<FileChangeStamp> stamp = RegularFileChangeStamp(path);
    if (stamp && stamp == FolderListStamp) return;
    std::string content;
    if (!ReadRegularFile(path, content)) return;
    FolderListStamp = stamp;
    if (content == FolderListSeen) return;
    FolderListSeen = content;
    // Folders the list learned since (a search of the whole computer, songs dropped on a
    // jukebox) are watched from now on; their songs came in with them.
    for (std::string& folder : FolderLines(content)) {
        if (WatchOfFolder.count(folder) == 0) ToWatch.push_back({std::move(folder), false});
    }
}

void MusicFolderWatch::LookAtDrives(bool onlyWhenChanged) {
    std::vector<MountedDrive> drives;
    std::vector<std::string> roots;
    if (Drives && Drives->ReadDrives(drives)) {
        for (MountedDrive& drive : drives) roots.push_back(std::move(drive.Root));
    }
    std::sort(roots.begin(), roots.end());
    if (!onlyWhenChanged) {
        MountedRoots = roots;
        return;
    }
    if (roots == MountedRoots) return;
    std::vector<std::string> known = SongDrives::ReadKnown(Library.SongDrivesFilePath());
    known.insert(known.end(), MountedRoots.begin(), MountedRoots.end());
    const std::vector<std::string> came = [&] {
        std::vector<std::string> added;
        std::set_difference(roots.begin(), roots.end(), MountedRoots.begin(), MountedRoots.end(),
                            std::back_inserter(added));
        return added;
    }();
    MountedRoots = roots;
    const SongDrives songDrives(roots, std::move(known));

    // As a start with the disks as they are now: a song on a disk that is not there is
    // unavailable; an unavailable one on a disk that is there is present when its file is,
    // and missing when it is not.
    std::string lastFolder = "\n";
    bool onMountedDisk = true;
    for (long row = 1; row <= Library.UBoundOfMp3Array(); ++row) {
        const bool present = Library.Mp3Text(Present, row) == "1";
        const bool unavailable = !present && IsRecordUnavailable(Library, row);
        if (!present && !unavailable) continue;
        const std::string folder(Library.Mp3Text(Directory, row));
        if (folder != lastFolder) {
            const std::string& root = songDrives.DriveOf(folder);
            onMountedDisk = root.empty() || songDrives.IsMounted(root);
            lastFolder = folder;
        }
        if (present && !onMountedDisk) {
            Library.Mp3Info(Present, row, "0");
            Changed = true;
        } else if (unavailable && onMountedDisk) {
            const std::string path = folder + std::string(Library.Mp3Text(FileName, row));
            if (FileExists(path)) {
                Library.Mp3Info(Present, row, "1");
            } else {
                for (const int field : {Present, Directory, FileName}) Library.Mp3Info(field, row, "0");
            }
            Changed = true;
        }
    }
    // The known folders on a disk that came are watched again, and songs new on it come in
    // as a later start would bring them.
    for (const std::string& folder : FolderLines(FolderListSeen)) {
        const std::string& root = songDrives.DriveOf(folder);
        if (std::find(came.begin(), came.end(), root) == came.end()) continue;
        const auto watch = WatchOfFolder.find(folder);
        if (watch != WatchOfFolder.end()) {
            // The folder under the mount point is not the disk's folder of that name.
            Kernel.Unwatch(watch->second);
            FolderOfWatch.erase(watch->second);
            WatchOfFolder.erase(watch);
        }
        ToWatch.push_back({folder, true});
    }
}

void MusicFolderWatch::WatchFolders(Clock::time_point now, Clock::time_point stopAt) {
    while (!ToWatch.empty() && Clock::now() < stopAt) {
        const FolderToWatch folder = std::move(ToWatch.front());
        ToWatch.pop_front();
        WatchOneFolder(folder, now);
    }
}

void MusicFolderWatch::WatchOneFolder(const FolderToWatch& item, Clock::time_point now) {
    const std::string& folder = item.Folder;
    if (WatchOfFolder.count(folder) != 0) return;
    int watch = -1;
    switch (Kernel.Watch(folder, watch)) {
        case FolderWatch::Outcome::Watched: break;
        case FolderWatch::Outcome::LimitReached:
            if (!Limit) LimitNoticeDue = true;
            Limit = true;
            return;
        case FolderWatch::Outcome::NotWatched: return;  // gone, not to be read, or a link
    }
    FolderOfWatch[watch] = folder;
    WatchOfFolder[folder] = watch;
    // The folder is listed after its watch was added, so nothing written in between is lost:
    // a song both listed and reported comes in once.
    struct stat own {};
    const int descriptor = OpenFolderForListing(folder, FolderLinkRule::Refuse);
    if (descriptor < 0) return;
    if (::fstat(descriptor, &own) != 0) {
        ::close(descriptor);
        return;
    }
    const bool songsCount = !IsExcludedSongFolder(folder);
    ListOpenFolderEntries(descriptor, [&](const ListedFolderEntry& entry) {
        const std::string name(entry.Name);
        if (entry.IsFolder()) {
            // Below a music folder, but not hidden folders, other disks or links.
            FileSystemId device = 0;
            if (name.front() != '.' && entry.FolderDevice(device) && device == static_cast<FileSystemId>(own.st_dev))
                ToWatch.push_back({folder + name + "/", item.BringInItsSongs});
            return true;
        }
        if (!songsCount || !IsSongFile(folder, name) || !entry.IsFile()) return true;
        const std::string path = folder + name;
        if (const std::optional<std::uint64_t> size = RegularFileSize(path)) SongSizes[path] = *size;
        if (item.BringInItsSongs) {
            Arrival& arrival = Arrivals[path];
            arrival.Seen = now;
            arrival.Listed = RegularFileChangeStamp(path);
        }
        return true;
    });
}

void MusicFolderWatch::TakeEvents(Clock::time_point now) {
    for (const FolderWatchEvent& event : Kernel.ReadEvents()) {
        using Kind = FolderWatchEvent::Kind;
        if (event.What == Kind::EventsLost) {
            RescanAll = true;
            continue;
        }
        if (event.What == Kind::DiskTakenAway) {
            DrivesToLookAt = true;
            continue;
        }
        const auto watched = FolderOfWatch.find(event.Watch);
        if (watched == FolderOfWatch.end()) continue;
        if (event.What == Kind::WatchGone) {
            const auto back = WatchOfFolder.find(watched->second);
            if (back != WatchOfFolder.end() && back->second == event.Watch) WatchOfFolder.erase(back);
            FolderOfWatch.erase(watched);
            continue;
        }
        const std::string& folder = watched->second;
        if (!event.IsFolder) {
            TakeFileEvent(event, folder + event.Name, now);
            continue;
        }
        if (event.Name.empty() || event.Name.front() == '.') continue;
        const std::string path = folder + event.Name + "/";
        if (event.What == Kind::MovedOut) {
            Departures.push_back({path, now, event.Cookie, std::nullopt});
        } else if (event.What == Kind::FolderCreated || event.What == Kind::MovedIn) {
            const auto half = std::find_if(Departures.begin(), Departures.end(), [&](const Departure& departure) {
                return event.What == Kind::MovedIn && departure.Cookie == event.Cookie && departure.Cookie != 0;
            });
            if (half != Departures.end()) {
                Renames.emplace_back(half->Path, path);
                Departures.erase(half);
            } else {
                ToWatch.push_back({path, true});
            }
        }
    }
}

void MusicFolderWatch::TakeFileEvent(const FolderWatchEvent& event, const std::string& path, Clock::time_point now) {
    using Kind = FolderWatchEvent::Kind;
    const std::string folder = path.substr(0, NameStart(path));
    if (!IsSongFile(folder, event.Name)) {
        // Renamed away from a song's name ("x.mp3" to "x.mp3.old"): the song went.
        return;
    }
    LastNews = now;
    switch (event.What) {
        case Kind::FileWritten: {
            Arrival& arrival = Arrivals[path];
            arrival.Seen = now;
            arrival.Listed.reset();
            break;
        }
        case Kind::MovedIn: {
            const auto half = std::find_if(Departures.begin(), Departures.end(), [&](const Departure& departure) {
                return departure.Cookie == event.Cookie && departure.Cookie != 0;
            });
            if (half != Departures.end()) {
                Renames.emplace_back(half->Path, path);
                Departures.erase(half);
            } else {
                Arrival& arrival = Arrivals[path];
                arrival.Seen = now;
                arrival.Listed.reset();
            }
            break;
        }
        case Kind::MovedOut:
        case Kind::Deleted: {
            Arrivals.erase(path);
            Departure departure{path, now, event.What == Kind::MovedOut ? event.Cookie : 0, std::nullopt};
            const auto size = SongSizes.find(path);
            if (size != SongSizes.end()) {
                departure.Size = size->second;
                SongSizes.erase(size);
            }
            Departures.push_back(std::move(departure));
            break;
        }
        default: break;
    }
}

void MusicFolderWatch::RescanWatchedFolders(Clock::time_point now) {
    // Events were lost: every watched folder is compared with the library, as if all its
    // files had come and all its songs had gone; the records that are still there keep
    // their paths, so nothing but the real changes is done.
    for (const auto& watched : FolderOfWatch) {
        // A name of its own, not a structured binding: a lambda below takes it, which
        // clang 14 (the fuzz build's compiler) refuses for a binding.
        const std::string& folder = watched.second;
        if (IsExcludedSongFolder(folder)) continue;
        ListFolderEntries(folder, FolderLinkRule::Refuse, [&](const ListedFolderEntry& entry) {
            const std::string name(entry.Name);
            if (!IsSongFile(folder, name) || !entry.IsFile() || RowOfPath(folder + name) != 0) return true;
            // Its close may be among the events lost: it is taken once it has stopped changing.
            Arrival& arrival = Arrivals[folder + name];
            arrival.Seen = now;
            arrival.Listed = RegularFileChangeStamp(folder + name);
            return true;
        });
    }
    for (long row = 1; row <= Library.UBoundOfMp3Array(); ++row) {
        if (Library.Mp3Text(Present, row) != "1" ||
            WatchOfFolder.count(std::string(Library.Mp3Text(Directory, row))) == 0)
            continue;
        const std::string path = std::string(Library.Mp3Text(Directory, row)).append(Library.Mp3Text(FileName, row));
        if (!FileExists(path)) Departures.push_back({path, now - MoveWindow, 0, std::nullopt});
    }
}

void MusicFolderWatch::IndexRecords() {
    // Names and rows only: the texts are read from the library at each look, so the index
    // holds as long as no row is added, removed, moved or renamed.
    RowsByName.clear();
    RowsByName.reserve(static_cast<std::size_t>(Library.UBoundOfMp3Array()));
    for (long row = 1; row <= Library.UBoundOfMp3Array(); ++row) {
        if (Library.Mp3Text(Directory, row) != "0")
            RowsByName.emplace_back(NameHash(Library.Mp3Text(FileName, row)), row);
    }
    std::sort(RowsByName.begin(), RowsByName.end());
    IndexHolds = true;
}

template <typename EachRow>
void MusicFolderWatch::ForEachRowNamed(std::string_view name, EachRow&& each) {
    if (!IndexHolds) IndexRecords();
    const std::size_t hash = NameHash(name);
    auto row = std::lower_bound(RowsByName.begin(), RowsByName.end(), std::pair<std::size_t, long>(hash, 0));
    for (; row != RowsByName.end() && row->first == hash; ++row) {
        if (Library.Mp3Text(FileName, row->second) == name && Library.Mp3Text(Directory, row->second) != "0")
            each(row->second);
    }
}

long MusicFolderWatch::RowOfPath(const std::string& path) {
    const std::string_view folder = std::string_view(path).substr(0, NameStart(path));
    long found = 0;
    ForEachRowNamed(std::string_view(path).substr(NameStart(path)), [&](long row) {
        if (found == 0 && Library.Mp3Text(Directory, row) == folder) found = row;
    });
    return found;
}

void MusicFolderWatch::MoveSong(long row, const std::string& path) {
    Library.Mp3Info(Directory, row, path.substr(0, NameStart(path)));
    Library.Mp3Info(FileName, row, NameOf(path));
    IndexHolds = false;
    if (const std::optional<std::uint64_t> size = RegularFileSize(path)) SongSizes[path] = *size;
    Changed = true;
}

void MusicFolderWatch::RenameFolder(const std::string& from, const std::string& to) {
    // The watches stay with the folders; only the paths they are known by change.
    std::vector<std::pair<int, std::string>> moved;
    for (const auto& [watch, folder] : FolderOfWatch) {
        if (folder.starts_with(from)) moved.emplace_back(watch, to + folder.substr(from.size()));
    }
    for (auto& [watch, folder] : moved) {
        WatchOfFolder.erase(FolderOfWatch[watch]);
        WatchOfFolder[folder] = watch;
        FolderOfWatch[watch] = std::move(folder);
    }
    for (long row = 1; row <= Library.UBoundOfMp3Array(); ++row) {
        const std::string_view folder = Library.Mp3Text(Directory, row);
        if (!folder.starts_with(from)) continue;
        Library.Mp3Info(Directory, row, to + std::string(folder.substr(from.size())));
        Changed = true;
    }
    // Changed: the folder list learns the new folders, or a start would not look in them.
}

void MusicFolderWatch::ApplyRenames(Clock::time_point now) {
    for (const auto& [from, to] : Renames) {
        if (from.back() == '/') {
            RenameFolder(from, to);
            continue;
        }
        const long row = RowOfPath(from);
        if (row == 0 || RowOfPath(to) != 0) {
            // Not a song of the library, or renamed over one: whatever is there now comes
            // in as a new file would, and a song renamed over another is gone from its path.
            Arrivals[to].Seen = now - SettleTime;
            if (row != 0) Departures.push_back({from, now - MoveWindow, 0, std::nullopt});
            continue;
        }
        MoveSong(row, to);
    }
    Renames.clear();
}

void MusicFolderWatch::SettleArrivals(Clock::time_point now) {
    std::vector<std::string> newSongs;
    for (auto arrival = Arrivals.begin(); arrival != Arrivals.end() && newSongs.size() < BatchSize;) {
        const std::string& path = arrival->first;
        if (now - arrival->second.Seen < SettleTime) {
            ++arrival;
            continue;
        }
        if (arrival->second.Listed) {
            const std::optional<FileChangeStamp> stamp = RegularFileChangeStamp(path);
            if (stamp != arrival->second.Listed) {
                arrival->second.Listed = stamp;
                arrival->second.Seen = now;
            }
            if (stamp && now - arrival->second.Seen < ListedQuietTime) {
                ++arrival;
                continue;
            }
        }
        const std::optional<std::uint64_t> size = RegularFileSize(path);
        // Gone again, or a song the library knows at this path (its tag was written).
        if (!size || RowOfPath(path) != 0) {
            arrival = Arrivals.erase(arrival);
            continue;
        }
        const std::string name = NameOf(path);
        // A song that went a moment ago, of the same name and size: moved across disks.
        long wentRow = 0;
        const auto went = std::find_if(Departures.begin(), Departures.end(), [&](const Departure& departure) {
            if (departure.Path.back() == '/' || departure.Size != size || NameOf(departure.Path) != name) return false;
            wentRow = RowOfPath(departure.Path);
            return wentRow != 0;
        });
        if (went != Departures.end()) {
            MoveSong(wentRow, path);
            Departures.erase(went);
            arrival = Arrivals.erase(arrival);
            continue;
        }
        // A copy of a present song: either the first half of a move across disks, whose
        // delete is still to come, or a copy, which the library's rule keeps out. It waits.
        bool copyOfAKnownSong = false;
        ForEachRowNamed(name, [&](long row) {
            if (copyOfAKnownSong || Library.Mp3Text(Present, row) != "1") return;
            const std::string known = std::string(Library.Mp3Text(Directory, row)).append(name);
            copyOfAKnownSong = RegularFileSize(known) == size;
        });
        if (copyOfAKnownSong) {
            if (!arrival->second.HeldAsCopySince) arrival->second.HeldAsCopySince = now;
            if (now - *arrival->second.HeldAsCopySince < MoveWindow) {
                ++arrival;
                continue;
            }
        }
        SongSizes[path] = *size;
        newSongs.push_back(path);
        arrival = Arrivals.erase(arrival);
    }
    if (newSongs.empty()) return;
    const Clock::time_point start = Clock::now();
    BringIn(newSongs);
    IndexHolds = false;  // rows were added, and the rule on copies may have taken some out
    const Clock::duration took = Clock::now() - start;
    if (took > Budget && BatchSize > 50) BatchSize /= 2;
    if (took < Budget / 2 && newSongs.size() == BatchSize && BatchSize < 20'000) BatchSize *= 2;
}

void MusicFolderWatch::BringIn(const std::vector<std::string>& paths) {
    // As Bring In New Songs brings them: new records, the library's own rules on copies, the
    // folder list when a folder is new to it, then every open jukebox files what is new to it.
    const long before = Library.UBoundOfMp3Array();
    const std::vector<std::string> lines = FolderLines(FolderListSeen);
    const std::unordered_set<std::string> known(lines.begin(), lines.end());
    bool newFolder = false;
    for (const std::string& path : paths) {
        const std::string folder = path.substr(0, NameStart(path));
        newFolder = newFolder || known.count(folder) == 0;
        Library.AppendNewSong(folder, NameOf(path));
    }
    Library.DeleteIdenticalFileNamesAndPaths(before);
    if (Library.UBoundOfMp3Array() <= before) return;
    // A folder new to the list is written into it at the end of the work (Changed).
    if (newFolder) Changed = true;
    GroupNewSongs(Library, Registry.OpenJukeBoxes(), before + 1, true, "");
    Library.Sort(true, false, RecordNumber);
}

void MusicFolderWatch::MarkGone(long row) {
    const std::string folder(Library.Mp3Text(Directory, row));
    const SongDrives drives(MountedRoots, SongDrives::ReadKnown(Library.SongDrivesFilePath()));
    const std::string& root = drives.DriveOf(folder);
    if (Drives && !root.empty() && !drives.IsMounted(root)) {
        Library.Mp3Info(Present, row, "0");  // unavailable: the path stays
    } else {
        for (const int field : {Present, Directory, FileName}) Library.Mp3Info(field, row, "0");
    }
    Changed = true;
}

void MusicFolderWatch::ForgetDepartures(Clock::time_point now) {
    for (auto departure = Departures.begin(); departure != Departures.end();) {
        if (now - departure->Seen < MoveWindow) {
            ++departure;
            continue;
        }
        const std::string& path = departure->Path;
        if (path.back() == '/') {
            for (long row = 1; row <= Library.UBoundOfMp3Array(); ++row) {
                if (Library.Mp3Text(Present, row) == "1" && Library.Mp3Text(Directory, row).starts_with(path))
                    MarkGone(row);
            }
            for (auto watch = FolderOfWatch.begin(); watch != FolderOfWatch.end();) {
                if (!watch->second.starts_with(path)) {
                    ++watch;
                    continue;
                }
                Kernel.Unwatch(watch->first);
                WatchOfFolder.erase(watch->second);
                watch = FolderOfWatch.erase(watch);
            }
        } else {
            const long row = RowOfPath(path);
            // The file may be back already (written anew in place).
            if (row != 0 && Library.Mp3Text(Present, row) == "1" && !FileExists(path)) MarkGone(row);
        }
        departure = Departures.erase(departure);
    }
}

void MusicFolderWatch::RefreshShownFolders() {
    for (const JukeBoxWindowEntry& jukebox : Registry.OpenJukeBoxes())
        RefreshFolderSongs(jukebox.Tree, jukebox.Tree.selectednode(), Library);
}

std::optional<MusicFolderWatch::Clock::time_point> MusicFolderWatch::Work(Clock::time_point now,
                                                                          Clock::duration budget) {
    const Clock::time_point stopAt = Clock::now() + budget;
    if (DrivesToLookAt) {
        DrivesToLookAt = false;
        LookAtDrives(true);
    }
    WatchFolders(now, stopAt);
    if (RescanAll) {
        RescanAll = false;
        RescanWatchedFolders(now);
    }
    Budget = budget;
    if (!Renames.empty() || Changed || DeparturesDue(now) || ArrivalsDue(now)) {
        // The library may have changed since the last work (Bring In New Songs, a drop).
        IndexHolds = false;
        ApplyRenames(now);
        SettleArrivals(now);
        ForgetDepartures(now);
        if (Changed) {
            // Saved with the folder list, which learns the folders songs were moved or filed
            // into; the folders it names are watched from now on.
            Library.WriteOutMp3DirectoryLocations();
            LookAtFolderList();
            Changed = false;
        }
        RefreshShownFolders();
    }
    return NextWork(now);
}

std::optional<MusicFolderWatch::Clock::time_point> MusicFolderWatch::NextWork(Clock::time_point now) const {
    if (!ToWatch.empty() || !Renames.empty() || DrivesToLookAt || RescanAll || Changed) return now;
    std::optional<Clock::time_point> next;
    const auto atTheLatest = [&](Clock::time_point when) {
        if (!next || when < *next) next = when;
    };
    std::optional<Clock::time_point> earliest;
    for (const auto& [path, arrival] : Arrivals) {
        if (arrival.HeldAsCopySince)
            atTheLatest(*arrival.HeldAsCopySince + MoveWindow);
        else if (arrival.Listed)
            atTheLatest(arrival.Seen + ListedQuietTime);
        else if (!earliest || arrival.Seen < *earliest)
            earliest = arrival.Seen;
    }
    if (earliest)
        atTheLatest(std::max(*earliest + SettleTime, std::min(LastNews + SettleTime, *earliest + LongestFilingDelay)));
    for (const Departure& departure : Departures) atTheLatest(departure.Seen + MoveWindow);
    return next;
}

bool MusicFolderWatch::ArrivalsDue(Clock::time_point now) const {
    std::size_t complete = 0;
    bool waitedLongEnough = false;
    for (const auto& [path, arrival] : Arrivals) {
        if (arrival.HeldAsCopySince) {
            if (now - *arrival.HeldAsCopySince >= MoveWindow) return true;
        } else if (arrival.Listed) {
            if (now - arrival.Seen >= ListedQuietTime) return true;
        } else if (now - arrival.Seen >= SettleTime) {
            if (++complete >= BatchSize) return true;
            waitedLongEnough = waitedLongEnough || now - arrival.Seen >= LongestFilingDelay;
        }
    }
    return complete > 0 && (waitedLongEnough || now - LastNews >= SettleTime);
}

bool MusicFolderWatch::DeparturesDue(Clock::time_point now) const {
    return std::any_of(Departures.begin(), Departures.end(),
                       [&](const Departure& departure) { return now - departure.Seen >= MoveWindow; });
}

bool MusicFolderWatch::TakeLimitNotice() {
    const bool due = LimitNoticeDue;
    LimitNoticeDue = false;
    return due;
}
