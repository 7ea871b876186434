#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One listing of each folder of the folder list. A later start asks two things of the
// known folders: which known songs are still there and which songs are new. Both answers
// come from the same listing, so each folder is read once and no song is asked about on
// its own.
class KnownFolderListings {
public:
    struct Listing {
        std::string Folder;
        // The folder lets its entries be looked up: a folder that can be read but not
        // searched lists names whose files cannot be reached.
        bool Searchable = false;
        // The entries whose names match the song pattern and that are files (or links to
        // files), hidden ones too, in listing order.
        std::vector<std::string> SongFiles;
    };

    // Nothing listed.
    KnownFolderListings() = default;
    // Lists every line of `folderList` (CR LF lines) that is an absolute folder text, in
    // file order; a folder that cannot be listed is listed as empty.
    explicit KnownFolderListings(std::string_view folderList);

    const std::vector<Listing>& Listings() const { return Folders; }

    // The first listing of `folder` whose entries can be looked up; nullptr when there is none.
    const Listing* SearchableListingOf(std::string_view folder) const;

    // Only an absolute folder text is listed. The folder list also holds the "0" of missing
    // songs, and listing "0" followed by the song pattern would bring in files of whatever
    // folder the program happens to run in; a line without its closing separator would
    // list the parent folder's files whose names merely begin with it; and a NUL would cut
    // the text short and list some other folder under this one's name.
    static bool IsAbsoluteFolderPath(std::string_view line);

private:
    std::vector<Listing> Folders;
    std::unordered_map<std::string_view, std::size_t> SearchableByFolder;
};
