/*
 * Looks for one library file in one folder and words the message for when it is absent.
 */
#include "startup/RuntimeFileCheck.h"

#include "platform/AtomicFile.h"
#include "platform/PathHelpers.h"

#ifndef OVRANE_LIBRARY_FOLDER
// The closing separator is needed, since the file name is appended directly. A build may define
// another folder.
#define OVRANE_LIBRARY_FOLDER "/usr/lib/x86_64-linux-gnu/"
#endif

RuntimeFileCheck RuntimeFileCheck::ForThisMachine() {
    // The values fill the struct in its field order: folder, file, address.
    return {OVRANE_LIBRARY_FOLDER, "libmpg123.so.0", "https://packages.debian.org/bookworm/libmpg123-0"};
}

bool RuntimeFileCheck::RuntimeFileIsThere() const { return FileExists(Folder + RequiredRuntimeFile); }

std::string RuntimeFileCheck::MissingFileMessage() const {
    return "You are missing a file Ovrane needs to run correctly.  " + RequiredRuntimeFile +
           " is missing.  For all operating systems please go to " + DownloadAddress +
           " and download the runtime package from there (or install the package libmpg123-0 with your "
           "system's package manager); installing it puts the missing file in place.  "
           "This information is also in the readme.txt file.";
}
