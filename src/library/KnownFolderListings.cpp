#include "library/KnownFolderListings.h"

#include <algorithm>
#include <functional>

#include "platform/NameHash.h"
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
        listing.FirstEntry = Entries;
        // A folder that is gone, or that cannot be listed, has no songs.
        const bool listed =
            ListFolderEntries(listing.Folder, FolderLinkRule::Follow, [&](const ListedFolderEntry& entry) {
                if (MatchesSongPattern(entry.Name) && entry.IsFile()) listing.SongFiles.push_back(KeptName(entry.Name));
                return true;
            });
        listing.Searchable = listed && FolderIsSearchable(listing.Folder);
        Entries += listing.SongFiles.size();
    }
    // The texts of the map are those of the listings, which stay where they are from here on.
    for (std::size_t k = 0; k < Folders.size(); ++k) {
        ListingOfEntry.insert(ListingOfEntry.end(), Folders[k].SongFiles.size(), static_cast<std::uint32_t>(k));
        if (Folders[k].Searchable) SearchableByFolder.try_emplace(Folders[k].Folder, k);
    }
    std::size_t slotCount = 16;
    while (slotCount < 2 * Entries) slotCount *= 2;
    Slots.assign(slotCount, 0);
    for (const auto& [folder, k] : SearchableByFolder) {
        const Listing& listing = Folders[k];
        for (std::size_t place = 0; place < listing.SongFiles.size(); ++place) {
            const std::size_t slot = SlotOf(listing, listing.SongFiles[place]);
            if (Slots[slot] == 0) Slots[slot] = static_cast<std::uint32_t>(listing.FirstEntry + place + 1);
        }
    }
}

std::string_view KnownFolderListings::KeptName(std::string_view name) {
    // The names go side by side into blocks that never move, not into a text object each.
    constexpr std::size_t BlockBytes = std::size_t{64} << 10;
    if (NameRoom < name.size()) {
        NameRoom = std::max(BlockBytes, name.size());
        NameBlocks.push_back(std::make_unique_for_overwrite<char[]>(NameRoom));
        NameNext = NameBlocks.back().get();
    }
    std::copy(name.begin(), name.end(), NameNext);
    const std::string_view kept(NameNext, name.size());
    NameNext += name.size();
    NameRoom -= name.size();
    return kept;
}

std::size_t KnownFolderListings::SlotOf(const Listing& listing, std::string_view name) const {
    const std::size_t mask = Slots.size() - 1;
    const std::uint32_t listingNumber = static_cast<std::uint32_t>(&listing - Folders.data());
    std::size_t slot = (NameHash(name) + listingNumber * 0x9E3779B97F4A7C15ull) & mask;
    // The first free slot, or the one that holds this name of this listing already.
    while (Slots[slot] != 0) {
        const std::size_t entry = Slots[slot] - 1;
        if (ListingOfEntry[entry] == listingNumber && listing.SongFiles[entry - listing.FirstEntry] == name) break;
        slot = (slot + 1) & mask;
    }
    return slot;
}

long KnownFolderListings::EntryOf(const Listing& listing, std::string_view name) const {
    if (Slots.empty()) return -1;
    const std::uint32_t entry = Slots[SlotOf(listing, name)];
    return entry == 0 ? -1 : static_cast<long>(entry) - 1;
}

const KnownFolderListings::Listing* KnownFolderListings::SearchableListingOf(std::string_view folder) const {
    const auto found = SearchableByFolder.find(folder);
    return found == SearchableByFolder.end() ? nullptr : &Folders[found->second];
}
