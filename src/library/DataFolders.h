#pragma once

#include <string>

#include "platform/PathHelpers.h"

// The program's data folders below the application folder (which ends with the separator):
// the library and the jukebox files live in Grouping, the settings and the folder list in
// Grouping/System.
inline std::string GroupingFolderOf(const std::string& appFolder) { return appFolder + "Grouping" + PathSeparator; }

inline std::string GroupingSystemFolderOf(const std::string& appFolder) {
    return GroupingFolderOf(appFolder) + "System" + PathSeparator;
}
