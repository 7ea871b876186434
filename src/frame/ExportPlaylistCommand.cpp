#include "frame/ExportPlaylistCommand.h"

#include <algorithm>

#include "explorer/Folder.h"
#include "jukebox/M3UPlaylist.h"
#include "platform/FileDialogs.h"
#include "platform/UserDialogs.h"

ExportPlaylistCommand::ExportPlaylistCommand(const clsMain& library, FileDialogs& fileDialog, UserDialogs& dialogs,
                                             std::string firstFolder)
    : Library(library), FileDialog(fileDialog), Dialogs(dialogs), DialogFolder(std::move(firstFolder)) {}

void ExportPlaylistCommand::ExportFolder(const Folder& folder) {
    int kind = 0;
    const std::string path = FileDialog.ShowSaveDialog(DialogFolder, PlaylistFileName(folder.Text()),
                                                       {PlaylistFilter, RelativePlaylistFilter}, kind);
    if (path.empty()) return;
    DialogFolder = path.substr(0, path.find_last_of('/') + 1);
    if (!ExportFolderPlaylist(folder, Library, path, kind == 1))
        Dialogs.ShowMessage(PlaylistNotWrittenMessage + path, MessageButtons::OK, ApplicationTitle,
                            MessageIcon::Exclamation);
}

std::string PlaylistFileName(const std::string& folderText) {
    std::string name = folderText;
    std::replace(name.begin(), name.end(), '/', '-');
    if (name.empty() || name == "." || name == "..") name = "Playlist";
    return name + ".m3u";
}
