#pragma once

#include <functional>
#include <memory>
#include <string>

#include "scan/FolderTreeWalk.h"
#include "scan/PlayerSearchPlaces.h"
#include "startup/RuntimeFileCheck.h"

struct App;
class DriveListSource;
class JukeBoxWindowRegistry;
class StartupWindows;
class UserDialogs;

// What the start-up works with besides the App: the program hands in the real windows and
// the machine's drives, tests hand in temporary folders and recorders.
struct StartupParts {
    UserDialogs& Dialogs;
    StartupWindows& Windows;
    JukeBoxWindowRegistry& Registry;
    RuntimeFileCheck RuntimeFile = RuntimeFileCheck::ForThisMachine();
    std::shared_ptr<const DriveListSource> Drives;  // nullptr: the machine's mount table
    FolderTreeWalk::OtherFileSystemTest OtherFileSystem;
    PlayerSearchPlaces PlayerPlaces;  // where the player is looked for first; none by default
    // A jukebox file named on the command line ("" for none): opened with OpenJukeBoxFile
    // once the start-up is done, in place of the last saved one.
    std::string JukeBoxFileToOpen = {};
    std::function<void(const std::string& path)> OpenJukeBoxFile = {};
};

// The start-up, from the App made over the application folder to the first jukebox window
// on screen: the runtime-file check, the progress window, the data folders, the settings,
// the player search, the song library (a scan of the drives while it is empty), the last
// saved jukebox reopened with the new songs filed into it (or the sample jukebox built),
// the player path of this run, the help file, and the Tip of the Day. A last saved jukebox
// that cannot be read as one is said so in one message and left as it is, and the start
// goes on as without one: the sample jukebox is built. A jukebox file given
// on the command line takes the place of the last saved one (and of the sample): it is
// opened as File, Open opens a file, after the progress window has gone and before the tip.
//
// Every failure is shown in a message box with its description, and the start-up goes on
// with its next statement; only the Tip of the Day fails in silence. False when the runtime
// file is missing: then nothing but that message was shown.
bool Main(App& app, StartupParts& parts);
