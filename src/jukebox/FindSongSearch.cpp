/*
 * Walks the folders by index from where the last Find Next stopped, so that repeated calls step
 * from match to match. Searched, SongPosition and FolderIndex carry the place between calls and
 * are used again only while the tree and its structure version are those recorded. Found moves the
 * place to the match, while NotFound makes the next call begin again.
 */
#include "jukebox/FindSongSearch.h"

#include "explorer/JukeBoxTree.h"
#include "library/SongRecord.h"
#include "library/SongRecordQuestions.h"
#include "library/clsMain.h"
#include "platform/TextCase.h"
#include "platform/UserDialogs.h"

namespace {

// A dead song item (no such record, or a missing song) is no match: showing its folder would
// drop it, and the song selected in its place would be another one.
bool SongMatches(const SongItem& song, const clsMain& library, const std::string& lowerCaseText) {
    const auto record = LiveRecordOfKey(song.Key, library);
    return record && LowerCaseForm(library.Mp3Info(FileName, *record)).find(lowerCaseText) != std::string::npos;
}

}  // namespace

FindNextResult FindSongSearch::FindNext(const std::string& text, JukeBoxTree* jukebox, const clsMain& library,
                                        UserDialogs& dialogs) {
    LookedFor = LowerCaseForm(text);
    if (jukebox == nullptr || jukebox->selectednode() == nullptr) return {};
    const int count = jukebox->FolderCount();

    if (!IsFirstRun && (SearchedTree != jukebox || SearchedVersion != jukebox->StructureVersion())) IsFirstRun = true;
    if (IsFirstRun) {
        IsFirstRun = false;
        IsLookingForTheLastNode = false;
        Searched = jukebox->selectednode();
        FolderIndex = StartIndex = jukebox->IndexOfFolder(*Searched);
        // One before the first song, so that the loop below, which begins at SongPosition + 1,
        // tests position 0.
        SongPosition = -1;
        SearchedTree = jukebox;
        SearchedVersion = jukebox->StructureVersion();
    }

    for (int position = 0; position < Searched->SongCount(); ++position) {
        if (Searched->Song(position).Selected) jukebox->SetSongSelected(*Searched, position, false);
    }

    for (;;) {
        for (int j = static_cast<int>(SongPosition) + 1; j < Searched->SongCount(); ++j) {
            if (SongMatches(Searched->Song(j), library, LookedFor)) return Found(*jukebox, library, j);
            // Back in the start folder one song is tested before giving up: entered with
            // SongPosition -1, position 0 can still match.
            if (IsLookingForTheLastNode && FolderIndex == StartIndex) return NotFound(dialogs);
        }
        // Ends the search when the start folder has no song left to test; without it a fruitless
        // search would circle forever.
        if (IsLookingForTheLastNode && FolderIndex == StartIndex) return NotFound(dialogs);
        if (!IsLookingForTheLastNode && FolderIndex == StartIndex) IsLookingForTheLastNode = true;
        FolderIndex = FolderIndex == count - 1 ? 0 : FolderIndex + 1;
        Searched = jukebox->FolderByIndex(FolderIndex);
        SongPosition = -1;
    }
}

FindNextResult FindSongSearch::Found(JukeBoxTree& jukebox, const clsMain& library, int position) {
    // Showing the folder drops its dead song items, which moves the match up by the number
    // of dead items before it (the match itself lives).
    const int countBeforeShowing = Searched->SongCount();
    // With dead items at 1 and 3, a match at 5 is shown at 3; the changed song count tells that
    // they were dropped.
    int positionWhenShown = 0;
    for (int k = 0; k < position; ++k) positionWhenShown += LiveRecordOfKey(Searched->Song(k).Key, library) ? 1 : 0;
    jukebox.SelectFolder(Searched);
    if (Searched->SongCount() != countBeforeShowing) position = positionWhenShown;
    SongPosition = position;
    if (position < Searched->SongCount()) {
        jukebox.SetSongSelected(*Searched, position, true);
        jukebox.EnsureVisible(position);
    }
    // Recorded after the selecting, so that a version change made by it does not restart the
    // search at the next call.
    SearchedVersion = jukebox.StructureVersion();
    FindNextResult result;
    result.What = FindNextResult::Outcome::Found;
    result.FoundFolder = Searched;
    result.SongPosition = position;
    return result;
}

FindNextResult FindSongSearch::NotFound(UserDialogs& dialogs) {
    dialogs.ShowMessage("Can't find '" + LookedFor + "'", MessageButtons::OK);
    // Resets only the two flags; LookedFor keeps the text that was not found.
    StartNewSearch();
    FindNextResult result;
    result.What = FindNextResult::Outcome::NotFound;
    return result;
}
