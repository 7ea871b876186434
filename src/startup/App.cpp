/*
 * Builds the process-wide values in declaration order, so AppFolder is filled before the members
 * made from it.
 */
#include "startup/App.h"

#include "library/DataFolders.h"

App::App(std::string appFolder)
    : AppFolder(std::move(appFolder)),
      SettingsFilePath(GroupingSystemFolderOf(AppFolder) + "TheOrganizer.ini"),
      Settings(AppFolder),
      Library(Settings, SettingsFilePath, Sorter) {}
