#pragma once

class Folder;

// What the jukebox window's rules need of the window around them: its explorer and the
// dialogs it opens. The Qt window implements it; tests record the calls.
class JukeBoxWindowView {
public:
    virtual ~JukeBoxWindowView() = default;

    // Shows the folder's songs in the list pane (none = an empty list); the explorer then
    // tells that the songs were displayed.
    virtual void DisplayResults(Folder* folder) = 0;
    // A folder just added and selected: bring it into view and let the user type its name.
    virtual void BeginEditingNewFolder(Folder& folder) = 0;
    // Repaints the explorer, lets pending window events run once, repaints it again.
    virtual void RefreshExplorer() = 0;
    // The background picture dialog, modal.
    virtual void ShowBackgroundPictureDialog() = 0;
    // Export Playlist of the folder: asks where, then writes its songs there.
    virtual void ExportPlaylist(const Folder& folder) = 0;
    // The tag column the shown folder was last sorted by, and which way; -1 for none (the
    // name column's cycle, or no sort since the folder was chosen).
    virtual void ShowTagColumnSort(int /*tagColumn*/, bool /*ascending*/) {}
};
