#include "scan/DiskScanner.h"

#include <algorithm>
#include <chrono>

#include "library/clsINI.h"
#include "library/clsMain.h"
#include "platform/AtomicFile.h"
#include "platform/FolderListing.h"
#include "platform/ProgressWindow.h"
#include "platform/SearchingWindow.h"
#include "platform/TrustedProgram.h"
#include "scan/DriveType.h"
#include "scan/MountTableDriveSource.h"
#include "scan/PlayerProgramName.h"
#include "scan/ScanHelpers.h"

namespace {

// Events are processed this many times before each drive, so that a click on Cancel
// Search has time to arrive.
constexpr int EventRoundsBetweenDrives = 1999;

// A folder walk lets pending events run at least this often, so the song count repaints
// and Cancel Search is seen even while a large tree holds few songs.
constexpr auto LongestWithoutEvents = std::chrono::milliseconds(100);

// Closes the searching window when the search is over, however it ends.
struct ClosedWhenDone {
    SearchingWindow& Window;
    ~ClosedWhenDone() { Window.Close(); }
};

}  // namespace

DiskScanner::DiskScanner(clsMain& library, clsINI& settings, std::string settingsFilePath, bool& cancelSearch,
                         ProgressWindow* progress, std::shared_ptr<const DriveListSource> drives,
                         FolderTreeWalk::OtherFileSystemTest otherFileSystem, PlayerSearchPlaces playerPlaces)
    : Library(library),
      Settings(settings),
      SettingsFilePath(std::move(settingsFilePath)),
      CancelSearch(cancelSearch),
      Progress(progress),
      Drives(drives ? std::move(drives) : std::make_shared<MountTableDriveSource>()),
      OtherFileSystem(std::move(otherFileSystem)),
      PlayerPlaces(std::move(playerPlaces)) {}

bool DiskScanner::ProgressShown() const { return Progress != nullptr && Progress->IsShown(); }

void DiskScanner::ProcessPendingEvents(int times) const {
    if (Progress != nullptr) Progress->ProcessPendingEvents(times);
}

bool DiskScanner::CancelledBetweenDrives() {
    ProcessPendingEvents(EventRoundsBetweenDrives);
    if (!CancelSearch) return false;
    CancelSearch = false;
    return true;
}

std::string DiskScanner::GetDriveList() const {
    std::vector<MountedDrive> drives;
    if (!Drives->ReadDrives(drives)) return {};
    std::string list;
    for (const MountedDrive& drive : drives) {
        list += drive.Root;
        list += '\0';
    }
    list += '\0';
    return list;
}

std::string DiskScanner::DriveTypeText(const std::string& root) const {
    std::vector<MountedDrive> drives;
    if (!Drives->ReadDrives(drives)) return DriveTypeTextOf(DriveKind::CannotBeDetermined, root);
    const auto drive =
        std::find_if(drives.begin(), drives.end(), [&](const MountedDrive& d) { return d.Root == root; });
    if (drive == drives.end()) return DriveTypeTextOf(DriveKind::NoRootDirectory, root);
    const DriveKind kind = DriveKindOfMount(drive->FileSystemType, Drives->DeviceIsRemovable(drive->Device));
    // A network file system, or one of no known kind, is taken at the mount table's word:
    // asking it about its root waits for its server, for ever when the server is gone.
    const bool askTheRoot = kind != DriveKind::Remote && kind != DriveKind::CannotBeDetermined;
    if (askTheRoot && !FolderExists(root)) return DriveTypeTextOf(DriveKind::NoRootDirectory, root);
    return DriveTypeTextOf(kind, root);
}

void DiskScanner::ScanForMp3Files() {
    std::string list = GetDriveList();
    while (ListStillNamesADrive(list)) {
        const std::string root = PopNextDrive(list);
        const std::string kind = DriveTypeText(root);
        if (CancelledBetweenDrives()) return;
        if (ProgressShown()) Progress->SetStatusText("Looking for Mp3s in " + root, 2);
        if (IsHardDriveText(kind)) ScanFolderTree(root);
        // Cancel Search pressed inside the walk: one drive usually holds every folder, so
        // the walk stopped at its next folder; the songs found so far stay.
        if (CancelSearch) {
            CancelSearch = false;
            return;
        }
    }
}

void DiskScanner::ScanFolderTree(const std::string& root) {
    const FolderTreeWalk walk(MatchesSongPattern, OtherFileSystem);
    auto lastEvents = std::chrono::steady_clock::now();
    walk.Walk(root, [this, &lastEvents](const std::string& folder, std::vector<std::string>& names) {
        AddFolderMp3Files(folder, names);
        const auto now = std::chrono::steady_clock::now();
        if (now - lastEvents >= LongestWithoutEvents) {
            ProcessPendingEvents(1);
            lastEvents = now;
        }
        return !CancelSearch;
    });
}

void DiskScanner::AddFolderMp3Files(const std::string& folder, const std::vector<std::string>& names) {
    if (names.empty() || IsExcludedSongFolder(folder)) return;
    for (const std::string& name : names) {
        const long row = Library.AppendNewSong(folder, name);
        if (row != 0 && ProgressShown()) {
            Progress->SetCountText("Found " + std::to_string(row) + " Mp3s", 2);
            Progress->ProcessPendingEvents(1);
        }
    }
}

std::string DiskScanner::FindFileInTree(const std::string& root, const std::string& name) const {
    std::string found;
    const FolderTreeWalk walk([&name](std::string_view candidate) { return SameNameIgnoringCase(candidate, name); },
                              OtherFileSystem);
    walk.Walk(root, [&found](const std::string& folder, std::vector<std::string>& files) {
        if (files.empty()) return true;
        found = folder + files.front();
        return false;
    });
    return found;
}

std::string DiskScanner::PlayerInKnownPlaces() const {
    std::vector<std::string> folders;
    if (!PlayerPlaces.ProgramFolder.empty()) folders.push_back(PlayerPlaces.ProgramFolder);
    folders.insert(folders.end(), PlayerPlaces.PathFolders.begin(), PlayerPlaces.PathFolders.end());
    for (const std::string& folder : folders) {
        const std::string path = folder + PlayerProgramName;
        if (IsTrustedProgram(path)) return path;
    }
    return {};
}

std::string DiskScanner::PlayerInTree(const std::string& root) const {
    std::string found;
    const FolderTreeWalk walk(
        [](std::string_view candidate) { return SameNameIgnoringCase(candidate, PlayerProgramName); }, OtherFileSystem);
    walk.Walk(root, [&found](const std::string& folder, std::vector<std::string>& files) {
        for (const std::string& name : files) {
            if (!IsTrustedProgram(folder + name)) continue;
            found = folder + name;
            return false;
        }
        return true;
    });
    return found;
}

void DiskScanner::FindWinampOnHardDrives() {
    // Where the build and the install put the player, and where the user's shell would find
    // it: no disk need be walked for it, and no other build's copy is taken in its place.
    std::string path = PlayerInKnownPlaces();
    std::string list = path.empty() ? GetDriveList() : std::string();
    while (ListStillNamesADrive(list)) {
        const std::string root = PopNextDrive(list);
        const std::string kind = DriveTypeText(root);
        if (ProgressShown()) Progress->SetStatusText("Looking for WinAmp in " + root, 1);
        if (IsHardDriveText(kind)) {
            path = PlayerInTree(root);
            if (!path.empty()) break;
        }
        if (CancelledBetweenDrives()) return;
    }
    if (path.empty()) return;
    if (ProgressShown()) Progress->SetStatusText("Found WinAmp!!", 1);
    // The path is stored as found: on a case-sensitive file system a lower-cased path
    // names no file.
    Settings.LocOfWinAmpExe(path);
    Settings.Save(SettingsFilePath);
}

void DiskScanner::SearchForWinamp(SearchingWindow& window) {
    window.ShowWithLabel("Searching for Winamp  . . . ");
    const ClosedWhenDone closer{window};
    FindWinampOnHardDrives();
}
