#pragma once

#include <string>

#include "frame/PlaylistImport.h"

class FileDialogs;
class UserDialogs;

inline constexpr const char* ImportPlaylistFilter =
    "Playlists (*.m3u, *.m3u8, *.pls, *.xspf)|*.m3u;*.m3u8;*.pls;*.xspf";

// Import Playlist, from the File menu, and a playlist file dropped on a folder: the list's
// songs come into a new root folder named after the list, or into the folder dropped on
// (PlaylistImport.h). A list that cannot be read is said so and changes nothing; the songs
// of a read list that were not found are named in one message afterwards.
class ImportPlaylistCommand {
public:
    // The first dialog opens in `firstFolder` (the user's home); later ones where the last
    // playlist came from.
    ImportPlaylistCommand(clsMain& library, SongFileDrop& drop, FileDialogs& fileDialog, UserDialogs& dialogs,
                          std::string firstFolder);

    // Asks for a list and imports it into a new root folder of the window's tree.
    void ImportIntoNewFolder(const JukeBoxWindowEntry& window);
    // Imports the list at `listPath` into `folder` of the window's tree.
    void ImportIntoFolder(const JukeBoxWindowEntry& window, Folder& folder, const std::string& listPath);

private:
    void SayWhatWasNotFound(const PlaylistImportResult& result, const std::string& listPath);

    PlaylistImport Import;
    FileDialogs& FileDialog;
    UserDialogs& Dialogs;
    std::string DialogFolder;
};
