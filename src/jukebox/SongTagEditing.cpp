#include "jukebox/SongTagEditing.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "explorer/JukeBoxTree.h"
#include "explorer/SpecialFolder.h"
#include "jukebox/CategoryGrouping.h"
#include "jukebox/FolderSongRefresh.h"
#include "jukebox/JukeBoxWindowEntry.h"
#include "library/SongRecord.h"
#include "library/SongRecordQuestions.h"
#include "library/clsMain.h"
#include "platform/FileStatus.h"
#include "platform/TextCase.h"

namespace {

constexpr std::array AllFields = {TagEditField::Title, TagEditField::Artist, TagEditField::Album,  TagEditField::Track,
                                  TagEditField::Year,  TagEditField::Genre,  TagEditField::Comment};

int TrackNumberOf(const std::string& track) {
    int number = 0;
    std::from_chars(track.data(), track.data() + track.size(), number);
    return number < 0 ? 0 : number;
}

KeptSongTags KeptOf(const EditableSongTags& tags, long seconds) {
    KeptSongTags kept;
    kept.Title = tags.Title;
    kept.Artist = tags.Artist;
    kept.Album = tags.Album;
    kept.Track = TrackNumberOf(tags.Track);
    kept.Year = tags.Year;
    kept.Genre = tags.Genre;
    kept.Seconds = seconds;
    return kept;
}

// Why a song of the library cannot be edited at all, before its file is looked at.
std::string WhyRecordCannotBeEdited(const clsMain& library, long row) {
    if (row < 1 || row > library.UBoundOfMp3Array()) return "it is not in the library";
    if (IsRecordUnavailable(library, row)) return "its disk is not there";
    if (!IsRecordPresent(library, row)) return "the song is missing";
    return "";
}

std::string SongNameOf(const clsMain& library, long row) {
    if (row < 1 || row > library.UBoundOfMp3Array()) return "song " + std::to_string(row);
    // A missing song keeps no name: its record number names it.
    if (library.Mp3Text(FileName, row) == "0") return "song " + std::string(library.Mp3Text(RecordNumber, row));
    return std::string(library.Mp3Text(FileName, row));
}

}  // namespace

std::string& FieldOf(EditableSongTags& tags, TagEditField field) {
    switch (field) {
        case TagEditField::Title: return tags.Title;
        case TagEditField::Artist: return tags.Artist;
        case TagEditField::Album: return tags.Album;
        case TagEditField::Track: return tags.Track;
        case TagEditField::Year: return tags.Year;
        case TagEditField::Genre: return tags.Genre;
        case TagEditField::Comment: break;
    }
    return tags.Comment;
}

void SetChange(SongTagChanges& changes, TagEditField field, std::string value) {
    switch (field) {
        case TagEditField::Title: changes.Title = std::move(value); return;
        case TagEditField::Artist: changes.Artist = std::move(value); return;
        case TagEditField::Album: changes.Album = std::move(value); return;
        case TagEditField::Track: changes.Track = std::move(value); return;
        case TagEditField::Year: changes.Year = std::move(value); return;
        case TagEditField::Genre: changes.Genre = std::move(value); return;
        case TagEditField::Comment: changes.Comment = std::move(value); return;
    }
}

SongFileState SongFileStateOf(const std::string& path) {
    const auto stamp = RegularFileChangeStamp(path);
    if (!stamp) return {};
    return {stamp->Size, stamp->ChangedSeconds * 1'000'000'000 + stamp->ChangedNanoseconds};
}

SharedSongTags SharedTagsOfSongs(clsMain& library, const std::vector<long>& rows) {
    SharedSongTags shared;
    for (const long row : rows) {
        if (!WhyRecordCannotBeEdited(library, row).empty()) continue;
        const std::string path = SongPathOfRecord(library, row);
        EditableSongTags tags;
        if (!ReadEditableSongTags(path, tags)) continue;
        // What another tagger wrote since is what the person now sees; the list shows it too.
        const SongFileState now = SongFileStateOf(path);
        if (library.HasKeptTags(row) && !(library.KeptTagsFileState(row) == now)) {
            library.KeepTags(row, KeptOf(tags, library.KeptTagsOf(row).Seconds), now);
        }
        if (shared.Rows.empty()) {
            shared.Values = tags;
        } else {
            for (const TagEditField field : AllFields) {
                std::string& value = FieldOf(shared.Values, field);
                if (value != FieldOf(tags, field)) {
                    value.clear();
                    shared.Differs[static_cast<std::size_t>(field)] = true;
                }
            }
        }
        shared.Rows.push_back(row);
    }
    return shared;
}

TagEditOutcome ApplyTagEdit(clsMain& library, const std::vector<long>& rows, const SongTagChanges& changes) {
    TagEditOutcome outcome;
    outcome.Asked = static_cast<long>(rows.size());
    std::vector<long> saved;
    std::vector<std::string> paths;
    std::vector<EditableSongTags> before;
    for (const long row : rows) {
        if (std::string why = WhyRecordCannotBeEdited(library, row); !why.empty()) {
            outcome.LeftOut.emplace_back(row, std::move(why));
            continue;
        }
        saved.push_back(row);
        paths.push_back(SongPathOfRecord(library, row));
        before.emplace_back();
        ReadEditableSongTags(paths.back(), before.back());
    }
    const std::vector<SongTagSave> results = SaveSongTagChangesOfSongs(paths, changes);
    for (std::size_t k = 0; k < saved.size(); ++k) {
        const long row = saved[k];
        if (!results[k].Saved) {
            outcome.LeftOut.emplace_back(row, results[k].Reason);
            continue;
        }
        // The song now holds what it held with the changes made, as the save wrote them.
        EditableSongTags after = before[k];
        for (const TagEditField field : AllFields) {
            const std::optional<std::string>* change = nullptr;
            switch (field) {
                case TagEditField::Title: change = &changes.Title; break;
                case TagEditField::Artist: change = &changes.Artist; break;
                case TagEditField::Album: change = &changes.Album; break;
                case TagEditField::Track: change = &changes.Track; break;
                case TagEditField::Year: change = &changes.Year; break;
                case TagEditField::Genre: change = &changes.Genre; break;
                case TagEditField::Comment: change = &changes.Comment; break;
            }
            if (change != nullptr && *change) FieldOf(after, field) = TrimBlanks(**change);
        }
        const long seconds = library.HasKeptTags(row) ? library.KeptTagsOf(row).Seconds : -1;
        TagEditOutcome::Song song;
        song.Row = row;
        song.Before = library.HasKeptTags(row) ? library.KeptTagsOf(row) : KeptOf(before[k], seconds);
        song.After = KeptOf(after, seconds);
        library.KeepTags(row, song.After, SongFileStateOf(paths[k]));
        outcome.Changed.push_back(std::move(song));
    }
    // The message names the songs in the order they were chosen.
    std::stable_sort(outcome.LeftOut.begin(), outcome.LeftOut.end(), [&rows](const auto& a, const auto& b) {
        return std::find(rows.begin(), rows.end(), a.first) < std::find(rows.begin(), rows.end(), b.first);
    });
    return outcome;
}

std::string TagEditOutcome::Message(const clsMain& library) const {
    if (LeftOut.empty()) return "";
    std::string message = std::to_string(LeftOut.size()) + " of " + std::to_string(Asked) +
                          (Asked == 1 ? " song" : " songs") + " could not be changed: ";
    for (std::size_t k = 0; k < LeftOut.size(); ++k) {
        if (k > 0) message += "; ";
        message += SongNameOf(library, LeftOut[k].first) + " (" + LeftOut[k].second + ")";
    }
    return message;
}

std::vector<long> SelectedSongRows(const JukeBoxTree& tree, const clsMain& library) {
    std::vector<long> rows;
    const Folder* folder = tree.selectednode();
    if (folder == nullptr) return rows;
    std::set<long> seen;
    for (int position = 0; position < folder->SongCount(); ++position) {
        const SongItem& song = folder->Song(position);
        if (!song.Selected) continue;
        const auto row = RecordOfKey(song.Key, library);
        if (row && seen.insert(*row).second) rows.push_back(*row);
    }
    return rows;
}

void FollowTagEditInJukeBoxes(clsMain& library, const std::vector<JukeBoxWindowEntry>& jukeboxes,
                              const TagEditOutcome& outcome) {
    if (outcome.Changed.empty()) return;
    for (const JukeBoxWindowEntry& jukebox : jukeboxes) {
        const Folder* allSongs = jukebox.Tree.FindFolder(nullptr, AllSongsFolderName);
        bool holdsOne = false;
        for (const TagEditOutcome::Song& song : outcome.Changed) {
            const std::string key(library.Mp3Text(RecordNumber, song.Row));
            for (int position = 0; allSongs != nullptr && !holdsOne && position < allSongs->SongCount(); ++position)
                holdsOne = allSongs->Song(position).Key == key;
            RefileSongInCategories(jukebox.Tree, library, song.Row,
                                   {song.Before.Artist, song.Before.Year, song.Before.Genre},
                                   {song.After.Artist, song.After.Year, song.After.Genre});
        }
        if (!holdsOne) continue;
        jukebox.IsFormDirty = true;
        RefreshFolderSongs(jukebox.Tree, jukebox.Tree.selectednode(), library);
    }
}
