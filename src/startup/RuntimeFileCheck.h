#pragma once

#include <string>

// The one file from the system that the program cannot do without: the MP3 decoder library
// the player plays with. Without it no song plays, so the start-up stops and says where to
// get it.
struct RuntimeFileCheck {
    std::string Folder;  // where the file is looked for, ending with the separator
    std::string RequiredRuntimeFile;
    std::string DownloadAddress;  // where the user gets the package that brings it

    // The machine's own values: the decoder library in the system's library folder.
    static RuntimeFileCheck ForThisMachine();

    bool RuntimeFileIsThere() const;
    // The message of a missing runtime file.
    std::string MissingFileMessage() const;
};

inline constexpr const char* ReadMeFileName = "readme.txt";
