#include "library/KnownFolderListings.h"

#include "platform/FolderListing.h"
#include "platform/PathHelpers.h"

bool KnownFolderListings::IsAbsoluteFolderPath(std::string_view line) {
    return !line.empty() && line.front() == PathSeparator && line.back() == PathSeparator &&
           line.find('\0') == std::string_view::npos;
}

KnownFolderListings::KnownFolderListings(std::string_view folderList) {
    // Lines end with CR LF and are taken unchanged: a lone CR or LF can be part of a
    // folder's name.
    std::size_t start = 0;
    while (start < folderList.size()) {
        std::size_t end = folderList.find("\r\n", start);
        if (end == std::string_view::npos) end = folderList.size();
        const std::string_view line = folderList.substr(start, end - start);
        start = end + 2;
        if (!IsAbsoluteFolderPath(line)) continue;
        Listing& listing = Folders.emplace_back();
        listing.Folder = line;
        // A folder that is gone, or that cannot be listed, has no songs.
        const bool listed =
            ListFolderEntries(listing.Folder, FolderLinkRule::Follow, [&](const ListedFolderEntry& entry) {
                if (MatchesSongPattern(entry.Name) && entry.IsFile()) listing.SongFiles.emplace_back(entry.Name);
                return true;
            });
        listing.Searchable = listed && FolderIsSearchable(listing.Folder);
    }
    // The texts of the map are those of the listings, which stay where they are from here on.
    for (std::size_t k = 0; k < Folders.size(); ++k) {
        if (Folders[k].Searchable) SearchableByFolder.try_emplace(Folders[k].Folder, k);
    }
}

const KnownFolderListings::Listing* KnownFolderListings::SearchableListingOf(std::string_view folder) const {
    const auto found = SearchableByFolder.find(folder);
    return found == SearchableByFolder.end() ? nullptr : &Folders[found->second];
}
