#pragma once

#include <string>

#include "library/SortCity.h"
#include "library/clsMain.h"
#include "player/SongPlayList.h"
#include "library/clsINI.h"

// The process-wide values, one of each for the whole run. The start-up makes the one App of
// the program; every class that needs a part of it is handed that part through its
// constructor, so a test makes its own App over a temporary application folder.
struct App {
    // `appFolder` ends with the separator.
    explicit App(std::string appFolder);

    App(const App&) = delete;
    App& operator=(const App&) = delete;

    std::string AppFolder;
    std::string SettingsFilePath;  // AppFolder + "Grouping/System/TheOrganizer.ini"
    clsINI Settings;
    SortCity Sorter;
    clsMain Library;

    // Set by the progress window's Cancel Search button, reset by the disk search that
    // stopped because of it.
    bool CancelSearch = false;

    // The player program for this run ("" when none is known); set once by the start-up.
    std::string WinampExePath;

    // The songs of the latest play request, by record number.
    SongPlayList PlayList;

    // Set when the player's installer was offered; the next player check then searches
    // the disks once.
    bool PlayerSearchPending = false;
};
