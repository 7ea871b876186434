#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "jukebox/JukeBoxWindowEntry.h"

class Folder;
class JukeBoxTree;
class SongFileDrop;
class clsMain;

// Which song file a playlist entry stands for. An entry is a path as it stands (absolute, or
// relative to the list's folder), a file:// URL (percent-encoded), or a Windows path of the
// computer the list was made on ("C:\Music\Album\song.mp3", "..\Album\song.mp3"). A path
// that is no song file here is looked for among the library's songs by its last folder and
// file name, then by its file name alone where exactly one song has that name, both without
// regard to letter case, as the computer that made the list may have ignored it.
class PlaylistSongFinder {
public:
    explicit PlaylistSongFinder(const clsMain& library);

    // The song file's path, "" when the entry names none (also for a URL of another scheme,
    // and for what is no MP3 file, such as the list itself or another list).
    std::string FileOfEntry(std::string_view entry, const std::string& listFolder) const;

    // The entry as a path of this computer's form, as far as it can be one: a URL decoded,
    // backslashes made separators, a relative path joined to `listFolder`.
    static std::string PathOfEntry(std::string_view entry, const std::string& listFolder);

private:
    const clsMain& Library;
    std::unordered_map<std::string, long> ByFolderAndName;  // "album/song.mp3", folded: the first record
    std::unordered_map<std::string, long> ByName;           // "song.mp3", folded: its record, 0 for several
};

// What an import made of a list.
struct PlaylistImportResult {
    bool Read = false;                  // the list could be read
    int Listed = 0;                     // its entries
    int Added = 0;                      // songs added to the folder
    std::vector<std::string> NotFound;  // the entries no song was found for, as written
};

// A playlist of another player brought into a jukebox folder: the songs in the list's order,
// each once per place it has in the list. A listed file the library does not know yet is
// brought in as a dropped song is; an entry whose song is not found is left out.
class PlaylistImport {
public:
    PlaylistImport(clsMain& library, SongFileDrop& drop);

    PlaylistImportResult ImportInto(const JukeBoxWindowEntry& window, Folder& folder, const std::string& listPath);

private:
    clsMain& Library;
    SongFileDrop& Drop;
};

// The name of the root folder an imported list gets: the list's file name without its
// extension ("Road Trip"), with a number added while a root folder has that name ("Road Trip
// 2", "Road Trip 3", ...).
std::string PlaylistFolderName(const JukeBoxTree& tree, const std::string& listPath);

// "3 of 120 songs of Road Trip were not found: a.mp3, b.mp3, c.mp3.", naming at most ten of
// them; "" when every song was found.
std::string SongsNotFoundMessage(const PlaylistImportResult& result, const std::string& listName);

// The message for a list that could not be read at all.
std::string PlaylistNotReadMessage(const std::string& listPath);
