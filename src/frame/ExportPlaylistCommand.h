#pragma once

#include <string>

class FileDialogs;
class Folder;
class UserDialogs;
class clsMain;

inline constexpr const char* PlaylistFilter = "M3U Playlist (*.m3u)|*.m3u";
// The second kind the dialog offers: the same list with its paths relative to its folder.
inline constexpr const char* RelativePlaylistFilter = "M3U Playlist, paths relative to its folder (*.m3u)|*.m3u";
inline constexpr const char* PlaylistNotWrittenMessage = "The playlist could not be written to ";

// Export Playlist, from the File menu and the folder's popup menu: asks where the folder's
// songs go as an M3U playlist (M3UPlaylist.h), suggesting the folder's name, and writes it
// there, with absolute paths or, when the person picks the second kind of file, with paths
// relative to the list's folder. A cancelled dialog does nothing; a file that could not be written is said so, and
// an existing one stays as it was.
class ExportPlaylistCommand {
public:
    // The first dialog opens in `firstFolder` (the user's home); later ones where the last
    // playlist went.
    ExportPlaylistCommand(const clsMain& library, FileDialogs& fileDialog, UserDialogs& dialogs,
                          std::string firstFolder);

    void ExportFolder(const Folder& folder);

private:
    const clsMain& Library;
    FileDialogs& FileDialog;
    UserDialogs& Dialogs;
    std::string DialogFolder;
};

// The folder's name as a file name: a "/" cannot be part of one.
std::string PlaylistFileName(const std::string& folderText);
