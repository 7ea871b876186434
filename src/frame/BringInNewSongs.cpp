#include "frame/BringInNewSongs.h"

#include "jukebox/CategoryGrouping.h"
#include "jukebox/JukeBoxWindowRegistry.h"
#include "library/SongRecord.h"
#include "platform/SearchingWindow.h"
#include "scan/DiskScanner.h"
#include "library/clsINI.h"
#include "library/clsMain.h"

BringInNewSongs::BringInNewSongs(clsMain& library, const clsINI& settings, JukeBoxWindowRegistry& registry,
                                 SearchingWindow& searching, std::function<std::unique_ptr<DiskScanner>()> makeScanner,
                                 std::function<void(bool)> enableFrame)
    : Library(library),
      Settings(settings),
      Registry(registry),
      Searching(searching),
      MakeScanner(std::move(makeScanner)),
      EnableFrame(std::move(enableFrame)) {}

void BringInNewSongs::Begin() {
    Searching.ShowWithLabel(SearchingForNewSongsText);
    if (EnableFrame) EnableFrame(false);
}

void BringInNewSongs::End(long before) {
    clsMain& library = Library;
    if (library.UBoundOfMp3Array() > before) GroupNewSongs(library, Registry.OpenJukeBoxes(), before + 1, true, "");
    library.Sort(true, false, RecordNumber);
    Searching.Close();
    if (EnableFrame) EnableFrame(true);
}

void BringInNewSongs::mnuNewSongsNormalLocations_Click() {
    Begin();
    clsMain& library = Library;
    const long before = library.UBoundOfMp3Array();
    if (Settings.NumerOfRecordsInTheMain() != 0) {
        library.CheckForMissingFilesAndAddNewSongsOfTheKnownFolders();
    } else {
        mnuNewSongsWholeComputerSearch_Click();
    }
    End(before);
}

void BringInNewSongs::mnuNewSongsWholeComputerSearch_Click() {
    clsMain& library = Library;
    long before = library.UBoundOfMp3Array();
    Begin();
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
    End(before);
}
