#pragma once

#include <cstdint>
#include <memory>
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
        // files), hidden ones too, in listing order. The names lie in the listings' own
        // block and live as long as the listings.
        std::vector<std::string_view> SongFiles;
        // The number of the first of them among the song files of all listings.
        std::size_t FirstEntry = 0;
    };

    // Nothing listed.
    KnownFolderListings() = default;
    // Not copied: the names of a copy would still lie in the blocks of the original.
    KnownFolderListings(const KnownFolderListings&) = delete;
    KnownFolderListings& operator=(const KnownFolderListings&) = delete;
    KnownFolderListings(KnownFolderListings&&) = default;
    KnownFolderListings& operator=(KnownFolderListings&&) = default;
    // Lists every line of `folderList` (CR LF lines) that is an absolute folder text, in
    // file order; a folder that cannot be listed is listed as empty.
    explicit KnownFolderListings(std::string_view folderList);

    const std::vector<Listing>& Listings() const { return Folders; }

    // The first listing of `folder` whose entries can be looked up; nullptr when there is none.
    const Listing* SearchableListingOf(std::string_view folder) const;

    // The song files of all listings.
    std::size_t EntryCount() const { return Entries; }
    // The number (the listing's FirstEntry + its place) of the song file `name` of a listing
    // that SearchableListingOf gave; -1 when it lists no such file.
    long EntryOf(const Listing& listing, std::string_view name) const;

    // Only an absolute folder text is listed. The folder list also holds the "0" of missing
    // songs, and listing "0" followed by the song pattern would bring in files of whatever
    // folder the program happens to run in; a line without its closing separator would
    // list the parent folder's files whose names merely begin with it; and a NUL would cut
    // the text short and list some other folder under this one's name.
    static bool IsAbsoluteFolderPath(std::string_view line);

private:
    // A copy of `name` in the name blocks.
    std::string_view KeptName(std::string_view name);
    std::size_t SlotOf(const Listing& listing, std::string_view name) const;

    std::vector<Listing> Folders;
    // The song files' names, side by side.
    std::vector<std::unique_ptr<char[]>> NameBlocks;
    char* NameNext = nullptr;
    std::size_t NameRoom = 0;
    std::unordered_map<std::string_view, std::size_t> SearchableByFolder;
    std::size_t Entries = 0;
    // The song files of the searchable listings in one open-addressed table, so that a
    // lookup per song of a large library costs neither an allocation nor a second probe
    // most of the time: each slot holds an entry's number + 1, or 0 when it is free.
    std::vector<std::uint32_t> Slots;
    std::vector<std::uint32_t> ListingOfEntry;
};
