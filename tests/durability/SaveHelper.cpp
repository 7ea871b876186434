// The process that the durability tests kill or make fail: it fills a library and a jukebox
// with the chosen contents and saves them, the library pair first, as the program does.
//
//   ovrane_save_helper APP_FOLDER JUKEBOX_FILE LIBRARY_VERSION JUKEBOX_VERSION [every]
//
// The application folder holds the data folders and a settings file. One byte on the
// standard output says that the saving begins. The exit status tells the results: 1 when
// the library's Save failed, 2 when the jukebox save failed, 4 when the library is still
// marked as changed afterwards. With "every", the files that the program saves besides
// follow: the folder list with the drives of the songs (the library pair once more before
// them), and a folder's playlist beside the jukebox file ("mix.m3u").

#include <dlfcn.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "SaveContent.h"
#include "jukebox/M3UPlaylist.h"
#include "startup/App.h"

int main(int argc, char** argv) {
    const bool every = argc == 6 && std::string(argv[5]) == "every";
    if (argc != 5 && !every) return 64;
    App application(argv[1]);
    application.Settings.GetandLoadIniInfo(application.SettingsFilePath);
    SaveContent::FillLibrary(application.Library, std::stoi(argv[3]));
    application.Library.MainIsDirty(true);
    JukeBoxTree jukeBox;
    SaveContent::FillJukeBox(jukeBox, std::stoi(argv[4]));

    if (::write(1, "s", 1) != 1) return 65;
    // Under the fault shim, the system calls are counted from here on.
    using Arm = void (*)();
    if (const auto arm = reinterpret_cast<Arm>(::dlsym(RTLD_DEFAULT, "OvraneFaultArm"))) arm();

    const bool librarySaved = application.Library.Save();
    const bool stillChanged = application.Library.MainIsDirty();
    const bool jukeBoxSaved = jukeBox.Save(argv[2]);
    if (every) {
        application.Library.SetMountedDrives([] { return std::vector<std::string>{"/"}; });
        application.Library.WriteOutMp3DirectoryLocations();
        const std::string jukeBoxFile = argv[2];
        const std::string playlist = jukeBoxFile.substr(0, jukeBoxFile.rfind('.')) + ".m3u";
        JukeBoxTree songs;
        if (!ExportFolderPlaylist(songs.AddRoot("All Songs"), application.Library, playlist)) return 66;
    }
    return (librarySaved ? 0 : 1) | (jukeBoxSaved ? 0 : 2) | (stillChanged ? 4 : 0);
}
