#pragma once

#include <cstdint>
#include <string>

class Folder;
class JukeBoxTree;
class UserDialogs;
class clsMain;

// What one Find Next did.
struct FindNextResult {
    enum class Outcome {
        NothingToSearch,  // no jukebox, or no folder selected: nothing happened
        Found,            // the folder was selected, the song selected and scrolled into view
        NotFound,         // the "Can't find '...'" message was shown; the next search starts anew
    };
    Outcome What = Outcome::NothingToSearch;
    Folder* FoundFolder = nullptr;
    int SongPosition = -1;  // the position EnsureVisible was asked to show
};

// The state and the search of the Find Song dialog: each Find Next looks for the next song,
// after the last one found, whose file name holds the text (both in lower case; an empty
// text matches every song). It starts in the selected folder, goes through the folders in
// display order, wraps around after the last one and gives up once it is back in the folder
// where it started: a match at the first song there is still found on the way back, later
// ones are not.
class FindSongSearch {
public:
    void DialogOpened() { StartNewSearch(); }
    void TextChanged() { IsFirstRun = true; }
    void DialogClosed() { IsFirstRun = true; }

    // `jukebox` is the active jukebox window's tree, none when the active window is no
    // jukebox window.
    FindNextResult FindNext(const std::string& text, JukeBoxTree* jukebox, const clsMain& library,
                            UserDialogs& dialogs);

    bool FirstRun() const { return IsFirstRun; }
    bool LookingForTheLastNode() const { return IsLookingForTheLastNode; }
    const std::string& LastLookedFor() const { return LookedFor; }
    Folder* SearchFolder() const { return Searched; }
    long SearchSongPosition() const { return SongPosition; }
    int SearchFolderIndex() const { return FolderIndex; }
    int StartFolderIndex() const { return StartIndex; }

private:
    void StartNewSearch() {
        IsFirstRun = true;
        IsLookingForTheLastNode = false;
    }
    FindNextResult Found(JukeBoxTree& jukebox, const clsMain& library, int position);
    FindNextResult NotFound(UserDialogs& dialogs);

    bool IsFirstRun = true;
    bool IsLookingForTheLastNode = false;
    std::string LookedFor;
    Folder* Searched = nullptr;
    long SongPosition = -1;
    int FolderIndex = 0;
    int StartIndex = 0;
    // The tree and its shape the indexes belong to; a search over another tree, or one whose
    // folders changed, starts anew rather than follow stale folders.
    const JukeBoxTree* SearchedTree = nullptr;
    std::uint64_t SearchedVersion = 0;
};
