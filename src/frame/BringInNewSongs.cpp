#include "frame/BringInNewSongs.h"

#include <exception>

#include "explorer/JukeBoxTree.h"
#include "jukebox/CategoryGrouping.h"
#include "jukebox/FolderSongRefresh.h"
#include "jukebox/JukeBoxWindowRegistry.h"
#include "library/SongRecord.h"
#include "library/clsINI.h"
#include "library/clsMain.h"
#include "platform/Failure.h"
#include "platform/SearchingWindow.h"
#include "platform/UserDialogs.h"
#include "scan/DiskScanner.h"

std::string NewSongsMessage(long count) {
    if (count <= 0) return NoNewSongsMessage;
    return std::to_string(count) + (count == 1 ? " new song" : " new songs");
}

BringInNewSongs::BringInNewSongs(clsMain& library, const clsINI& settings, JukeBoxWindowRegistry& registry,
                                 SearchingWindow& searching, UserDialogs& dialogs,
                                 std::function<std::unique_ptr<DiskScanner>()> makeScanner,
                                 std::function<void(bool)> enableFrame)
    : Library(library),
      Settings(settings),
      Registry(registry),
      Searching(searching),
      Dialogs(dialogs),
      MakeScanner(std::move(makeScanner)),
      EnableFrame(std::move(enableFrame)) {}

void BringInNewSongs::Begin() {
    Searching.ShowWithLabel(SearchingForNewSongsText);
    if (EnableFrame) EnableFrame(false);
}

void BringInNewSongs::End(long before, const std::string& failure) {
    clsMain& library = Library;
    const long added = library.UBoundOfMp3Array() - before;
    if (added > 0) GroupNewSongs(library, Registry.OpenJukeBoxes(), before + 1, true, "");
    library.Sort(true, false, RecordNumber);
    // The check may have found songs again whose disk came back, or songs gone, in folders
    // that no new song reached: every shown folder is shown as its songs now are. A folder
    // the filing refreshed already is left as it is.
    for (const JukeBoxWindowEntry& jukebox : Registry.OpenJukeBoxes())
        RefreshFolderSongs(jukebox.Tree, jukebox.Tree.selectednode(), library);
    Searching.Close();
    if (EnableFrame) EnableFrame(true);
    // Told once the frame takes input again, so the box is not over a disabled window.
    if (!failure.empty()) {
        Dialogs.ShowMessage(failure);
        return;
    }
    Dialogs.ShowMessage(NewSongsMessage(added), MessageButtons::OK, ApplicationTitle, MessageIcon::Information);
}

template <typename Search>
void BringInNewSongs::Run(Search&& search) {
    Begin();
    long before = Library.UBoundOfMp3Array();
    // A search that fails (a folder list that cannot be read) keeps the songs it appended:
    // they are filed, the frame takes input again, and the failure is said in place of
    // the count.
    std::string failure;
    try {
        before = search();
    } catch (const std::exception& raised) {
        failure = FailureMessage(raised, "look for new songs in your music folders");
    }
    End(before, failure);
}

void BringInNewSongs::mnuNewSongsNormalLocations_Click() {
    Run([this] {
        const long before = Library.UBoundOfMp3Array();
        if (Settings.NumerOfRecordsInTheMain() == 0) return SearchWholeComputer();
        Library.CheckForMissingFilesAndAddNewSongsOfTheKnownFolders();
        return before;
    });
}

void BringInNewSongs::mnuNewSongsWholeComputerSearch_Click() {
    Run([this] { return SearchWholeComputer(); });
}

long BringInNewSongs::SearchWholeComputer() {
    clsMain& library = Library;
    long before = library.UBoundOfMp3Array();
    const std::unique_ptr<DiskScanner> scanner = MakeScanner();
    if (Settings.NumerOfRecordsInTheMain() != 0) {
        library.CheckToSeeIfFilesAreMissingAndMakeFalse();
        before = library.UBoundOfMp3Array();
        scanner->ScanForMp3Files();
        library.DeleteIdenticalFileNamesAndPaths(before);
        library.WriteOutMp3DirectoryLocations();
    } else {
        scanner->ScanForMp3Files();
        library.SettleTheFirstSongs();
    }
    return before;
}
