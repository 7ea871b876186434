#include "frame/ImportPlaylistCommand.h"

#include "explorer/JukeBoxTree.h"
#include "jukebox/PlaylistEntries.h"
#include "platform/FileDialogs.h"
#include "platform/PathHelpers.h"
#include "platform/UserDialogs.h"

ImportPlaylistCommand::ImportPlaylistCommand(clsMain& library, SongFileDrop& drop, FileDialogs& fileDialog,
                                             UserDialogs& dialogs, std::string firstFolder)
    : Import(library, drop), FileDialog(fileDialog), Dialogs(dialogs), DialogFolder(std::move(firstFolder)) {}

void ImportPlaylistCommand::ImportIntoNewFolder(const JukeBoxWindowEntry& window) {
    const std::string path = FileDialog.ShowOpenDialog(DialogFolder, ImportPlaylistFilter);
    if (path.empty()) return;
    DialogFolder = path.substr(0, path.find_last_of('/') + 1);
    // Read first: a list that cannot be read leaves no empty folder behind.
    if (!ReadPlaylistFile(path).Read) {
        Dialogs.ShowMessage(PlaylistNotReadMessage(path), MessageButtons::OK, ApplicationTitle,
                            MessageIcon::Exclamation);
        return;
    }
    Folder& folder = window.Tree.AddRoot(PlaylistFolderName(window.Tree, path));
    window.IsFormDirty = true;
    ImportIntoFolder(window, folder, path);
}

void ImportPlaylistCommand::ImportIntoFolder(const JukeBoxWindowEntry& window, Folder& folder,
                                             const std::string& listPath) {
    const PlaylistImportResult result = Import.ImportInto(window, folder, listPath);
    if (!result.Read) {
        Dialogs.ShowMessage(PlaylistNotReadMessage(listPath), MessageButtons::OK, ApplicationTitle,
                            MessageIcon::Exclamation);
        return;
    }
    SayWhatWasNotFound(result, listPath);
}

void ImportPlaylistCommand::SayWhatWasNotFound(const PlaylistImportResult& result, const std::string& listPath) {
    const std::string message = SongsNotFoundMessage(result, NameWithoutExtension(listPath));
    if (!message.empty()) Dialogs.ShowMessage(message, MessageButtons::OK, ApplicationTitle, MessageIcon::Information);
}
