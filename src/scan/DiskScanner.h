#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scan/FolderTreeWalk.h"
#include "scan/PlayerSearchPlaces.h"

class clsINI;
class clsMain;
class DriveListSource;
class ProgressWindow;
class SearchingWindow;

// The searches of the machine's fixed drives: for MP3 files, which become new rows of the
// library, and for the player program, whose path goes into the settings. A search stops
// between drives when the user pressed Cancel Search, and lets the user interface breathe at
// fixed points through the progress window.
//
// The scanner only appends rows: sorting, removing duplicates, numbering and saving are the
// caller's follow-up.
class DiskScanner {
public:
    // Found songs become rows of `library`; a found player goes into `settings`, saved to
    // `settingsFilePath`. `cancelSearch` is the flag that the Cancel Search button sets; the
    // search that stops because of it resets it. `progress` is the start-up progress
    // window, or nullptr when there is none. It is the scanner's only way to process pending
    // events, so a caller whose progress window is not on screen (the player search before
    // a play request) still passes one to keep its own window painted. `drives` defaults to
    // the machine's mount table. `playerPlaces` are where the player search looks before it
    // walks the drives; by default nowhere.
    DiskScanner(clsMain& library, clsINI& settings, std::string settingsFilePath, bool& cancelSearch,
                ProgressWindow* progress, std::shared_ptr<const DriveListSource> drives = {},
                FolderTreeWalk::OtherFileSystemTest otherFileSystem = {}, PlayerSearchPlaces playerPlaces = {});

    // Appends a row for every MP3 file of every fixed drive.
    void ScanForMp3Files();

    // Looks for the player program: beside the running program, then in the folders of the
    // search path, and only then on the fixed drives. Only a program that IsTrustedProgram
    // accepts is taken; any other file of that name (a decoy met first by the walk, a copy
    // others can write) is passed over. When found, stores its path in the settings and
    // saves them. Otherwise the settings stay as they were.
    void FindWinampOnHardDrives();

    // FindWinampOnHardDrives inside the one-line searching window, which is closed again
    // afterwards, whatever happened.
    void SearchForWinamp(SearchingWindow& window);

    // The drive list text (see ScanHelpers.h); "" when it cannot be read.
    std::string GetDriveList() const;

    // The drive type text of a root of the drive list.
    std::string DriveTypeText(const std::string& root) const;

    // The full path of the first file named `name` (compared without regard to case) in the
    // tree below `root`, found by the walk's order; "" when there is none or the tree
    // cannot be searched.
    std::string FindFileInTree(const std::string& root, const std::string& name) const;

private:
    bool ProgressShown() const;
    // The player beside the program or on the search path; "" when neither holds one.
    std::string PlayerInKnownPlaces() const;
    // The first trusted player in the tree below `root`, by the walk's order; "" for none.
    std::string PlayerInTree(const std::string& root) const;
    void ProcessPendingEvents(int times) const;
    // Lets a click on Cancel Search arrive; true (and the flag reset) when it came, which
    // ends the search.
    bool CancelledBetweenDrives();
    void ScanFolderTree(const std::string& root);
    void AddFolderMp3Files(const std::string& folder, const std::vector<std::string>& names);

    clsMain& Library;
    clsINI& Settings;
    std::string SettingsFilePath;
    bool& CancelSearch;
    ProgressWindow* Progress;
    std::shared_ptr<const DriveListSource> Drives;
    FolderTreeWalk::OtherFileSystemTest OtherFileSystem;
    PlayerSearchPlaces PlayerPlaces;
};
