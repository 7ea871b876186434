#include "jukebox/CategoryGrouping.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <unordered_map>

#include "explorer/JukeBoxTree.h"
#include "explorer/SpecialFolder.h"
#include "jukebox/ChildFolderIndex.h"
#include "jukebox/ChildOfNameTable.h"
#include "jukebox/FolderSongRefresh.h"
#include "jukebox/PrefixPattern.h"
#include "jukebox/UnfiledSongs.h"
#include "platform/NameHash.h"
#include "library/SongRecordQuestions.h"
#include "library/clsMain.h"
#include "platform/Failure.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"
#include "tags/SongTagReader.h"

namespace {

// CleanTagText into `cleaned`, whose room is used again song after song.
const std::string& CleanTagTextInto(std::string_view text, std::string& cleaned) {
    // Most taggers fill a field's unused bytes with NUL, as the tag format asks; those
    // bytes are no part of the name, and a folder "Eagles" followed by 24 NULs would stand
    // beside the "Eagles" of a blank-padded tag and show its padding as boxes.
    cleaned.assign(text.substr(0, text.find('\0')));
    for (char& c : cleaned) {
        if (c == '[' || c == ']') c = ' ';
    }
    const std::size_t last = cleaned.find_last_not_of(' ');
    cleaned.erase(last == std::string::npos ? 0 : last + 1);
    cleaned.erase(0, cleaned.find_first_not_of(' '));
    return cleaned;
}

// CleanTagText as a view: the text itself when cleaning leaves it as it is (a tag reader's
// field, already cut at its NUL and without blanks at its ends, nearly always is), else the
// cleaned text in `cleaned`.
std::string_view CleanTagTextOf(std::string_view text, std::string& cleaned) {
    constexpr std::string_view NulOrBracket("\0[]", 3);
    if (text.find_first_of(NulOrBracket) != std::string_view::npos ||
        (!text.empty() && (text.front() == ' ' || text.back() == ' ')))
        return CleanTagTextInto(text, cleaned);
    return text;
}

// The decade folder a year's third character picks, as an index into DecadeFolderNames
// ("00's", "20's" .. "90's"); none for any other character.
std::optional<std::size_t> DecadeOfYear(std::string_view year) {
    if (year.size() < 3) return std::nullopt;
    const char third = year[2];
    if (third == '0') return 0;
    if (third >= '2' && third <= '9') return static_cast<std::size_t>(third - '2' + 1);
    return std::nullopt;
}

bool YearFiles(std::string_view year) {
    if (year.empty() || year.front() == '\0') return false;
    // Nearly every year is a short run of digits: a number, and not 0 when a digit is not.
    if (year.size() <= 9 && std::all_of(year.begin(), year.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return year.find_first_not_of('0') != std::string_view::npos;
    const auto value = ReadWholeNumber(year);
    return value && *value != 0;
}

// The filing of one jukebox. Songs bound for a folder are collected and appended to it in
// one step at the end, in the order they were filed, so a view sees one insertion per folder
// however many songs there are; nothing in the filing reads a song list meanwhile.
class JukeBoxFiling {
public:
    JukeBoxFiling(JukeBoxTree& tree, const clsMain& library, SongTagReader& tags)
        : Tree(tree), Library(library), Tags(tags) {}

    void Run(long newSwitch) {
        Folder* allSongs = Tree.FindFolder(nullptr, "All Songs");
        if (allSongs == nullptr || allSongs->Level() != 0) return;
        const std::vector<bool> candidates = MarkUnfiledSongs(*allSongs, Library);

        Folder* newSongs = nullptr;
        if (newSwitch != 1) {
            newSongs = Tree.FindFolder(nullptr, "New");
            if (newSongs != nullptr && newSongs->Level() != 0) newSongs = nullptr;
        }
        Folder* decades = Tree.FindFolder(nullptr, "Decades");
        Genre = Tree.FindFolder(nullptr, "Genre");
        Artist = Tree.FindFolder(nullptr, "Artist");
        Year = Tree.FindFolder(nullptr, "Year");
        if (decades != nullptr) {
            for (std::size_t d = 0; d < DecadeFolderNames.size(); ++d)
                DecadeFolders[d] = Tree.FindFolder(decades, DecadeFolderNames[d]);
        }
        DecadeSlots.fill(NoSlot);
        // Every song goes into "All Songs" (and "New"): room for all of them at once saves
        // moving a growing list of a hundred thousand songs again and again.
        const auto songCount = static_cast<std::size_t>(std::count(candidates.begin(), candidates.end(), true));
        Items.reserve(songCount);
        AllSongsSlot = SlotFor(*allSongs);
        Pending[AllSongsSlot].second.reserve(songCount);
        NewSongsSlot = newSongs != nullptr ? SlotFor(*newSongs) : NoSlot;
        if (newSongs != nullptr) Pending[NewSongsSlot].second.reserve(songCount);

        // The tag blocks of a few songs are read one after another, then those songs are
        // filed in their order.
        const long rowCount = static_cast<long>(candidates.size());
        for (long row = 1; row < rowCount;) {
            std::size_t fetched = 0;
            for (; row < rowCount && fetched < BatchSize; ++row) {
                if (!candidates[static_cast<std::size_t>(row)]) continue;
                BatchRows[fetched] = row;
                Path.assign(Library.Mp3Text(Directory, row));
                Path.append(Library.Mp3Text(FileName, row));
                PrefetchRecord(row + 1, {Directory, FileName});
                Tags.Fetch(Path, BatchBlocks[fetched]);
                ++fetched;
            }
            for (std::size_t k = 0; k < fetched; ++k) {
                if (k + 1 < fetched) PrefetchRecord(BatchRows[k + 1], {RecordNumber, Rank});
                FileSong(BatchRows[k], BatchBlocks[k]);
            }
        }
        for (auto& [folder, indices] : Pending) {
            std::vector<SongItem> songs;
            songs.reserve(indices.size());
            // The items of a folder lie far apart among all the songs': each is asked for a
            // few songs before it is copied.
            constexpr std::size_t Ahead = 8;
            for (std::size_t k = 0; k < indices.size(); ++k) {
                if (k + Ahead < indices.size()) __builtin_prefetch(&Items[indices[k + Ahead]]);
                songs.push_back(Items[indices[k]]);
            }
            Tree.AppendSongs(*folder, std::move(songs));
        }
    }

private:
    // Files the song of the library's `row`, whose file's tag blocks are `blocks`.
    void FileSong(long row, const FetchedTagBlocks& blocks) {
        const auto item = static_cast<std::uint32_t>(Items.size());
        Items.push_back(ItemFor(row));
        AddAt(AllSongsSlot, item);
        if (NewSongsSlot != NoSlot) AddAt(NewSongsSlot, item);

        Tags.Read(blocks, Song);
        if (!Song.TagExists) return;
        const std::string_view artist = CleanTagTextOf(Song.Artist, ArtistText);
        const std::string_view year = CleanTagTextOf(Song.Year, YearText);
        const std::string_view genre = CleanTagTextOf(Song.Genre, GenreText);

        if (Artist != nullptr && !artist.empty())
            FileUnder(*Artist, ArtistIndex, ChildFolderIndex::Rule::Prefix, artist, item);
        if (Year != nullptr && YearFiles(year)) {
            FileUnder(*Year, YearIndex, ChildFolderIndex::Rule::Prefix, year, item);
            const auto decade = DecadeOfYear(year);
            if (decade && DecadeFolders[*decade] != nullptr) {
                if (DecadeSlots[*decade] == NoSlot) DecadeSlots[*decade] = SlotFor(*DecadeFolders[*decade]);
                AddAt(DecadeSlots[*decade], item);
            }
        }
        if (Genre != nullptr && !genre.empty() && genre != "None")
            FileUnder(*Genre, GenreIndex, ChildFolderIndex::Rule::Exact, genre, item);
    }

    // Asks the processor for the texts of the record's `fields` a little before they are
    // read: the records' texts lie far apart, and the reads of the songs' files leave little
    // of the filing's data in the processor's caches.
    void PrefetchRecord(long row, std::initializer_list<int> fields) const {
        if (row > Library.UBoundOfMp3Array()) return;
        for (const int field : fields) __builtin_prefetch(Library.Mp3Text(field, row).data());
    }

    SongItem ItemFor(long row) const {
        SongItem item;
        item.Key = Library.Mp3Text(RecordNumber, row);
        item.Text = item.Key;
        item.Image = item.SelectedImage = RankOfRecord(Library, row);
        return item;
    }

    static constexpr std::size_t NoSlot = static_cast<std::size_t>(-1);

    // The place of the folder's list in Pending, made on first use. Each song goes into up
    // to six folders, so the filing remembers these places (per folder below, per child
    // position in ParentIndex) rather than looking the folder up for every song.
    std::size_t SlotFor(Folder& folder) {
        const auto [slot, isNew] = PendingSlot.try_emplace(&folder, Pending.size());
        if (isNew) Pending.emplace_back(&folder, std::vector<std::uint32_t>{});
        return slot->second;
    }

    void AddAt(std::size_t slot, std::uint32_t item) { Pending[slot].second.push_back(item); }

    // A category folder's index of its children and the Pending places of those children.
    // Most names come again (an artist has several songs): a name that a child took keeps
    // going to that child, since children are only appended while songs are filed and
    // the first child that takes a name stays the first. Such names are remembered as
    // they are, so that the next song of the artist costs one look-up.
    struct ParentIndex {
        std::unique_ptr<ChildFolderIndex> Index;
        std::vector<std::size_t> SlotOfChild;
        ChildOfNameTable ChildOfName;
    };

    // The index of `parent`, made on first use; `known` keeps it for the songs that follow.
    ParentIndex& IndexOf(ParentIndex*& known, Folder& parent, ChildFolderIndex::Rule rule) {
        if (known != nullptr) return *known;
        ParentIndex& index = Indexes[&parent];
        if (!index.Index) index.Index = std::make_unique<ChildFolderIndex>(parent, rule);
        known = &index;
        return index;
    }

    // Into the first child of `parent` that takes the name, or into a new last child.
    void FileUnder(Folder& parent, ParentIndex*& knownIndex, ChildFolderIndex::Rule rule, std::string_view name,
                   std::uint32_t item) {
        ParentIndex& index = IndexOf(knownIndex, parent, rule);
        const std::uint64_t hash = NameHash(name) * 0x9E3779B97F4A7C15ull;
        const int known = index.ChildOfName.Find(name, hash);
        int position = known >= 0 ? known : index.Index->FirstMatch(name, parent.ChildCount());
        if (position < 0) {
            const std::string text(name);
            Folder& child = Tree.AddChild(parent, text);
            position = child.PositionAmongSiblings();
            index.Index->ChildAdded(text, position);
            // A new child takes its own name unless that holds pattern characters.
            if (rule == ChildFolderIndex::Rule::Exact || !HasPatternCharacters(name))
                index.ChildOfName.Add(name, hash, position);
        } else if (known < 0) {
            index.ChildOfName.Add(name, hash, position);
        }
        const auto at = static_cast<std::size_t>(position);
        if (index.SlotOfChild.size() <= at) index.SlotOfChild.resize(at + 1, NoSlot);
        if (index.SlotOfChild[at] == NoSlot) index.SlotOfChild[at] = SlotFor(*parent.Child(position));
        AddAt(index.SlotOfChild[at], item);
    }

    // The songs whose tag blocks are read before they are filed, at most this many.
    static constexpr std::size_t BatchSize = 64;

    JukeBoxTree& Tree;
    const clsMain& Library;
    SongTagReader& Tags;
    SongTags Song;
    std::string Path, ArtistText, YearText, GenreText;
    std::array<long, BatchSize> BatchRows{};
    std::array<FetchedTagBlocks, BatchSize> BatchBlocks;
    std::size_t AllSongsSlot = 0;
    std::size_t NewSongsSlot = 0;
    std::array<Folder*, DecadeFolderNames.size()> DecadeFolders{};
    std::array<std::size_t, DecadeFolderNames.size()> DecadeSlots{};
    // Each song's item once; the folders' lists hold its place here until they are appended.
    std::vector<SongItem> Items;
    Folder* Artist = nullptr;
    Folder* Year = nullptr;
    Folder* Genre = nullptr;
    std::unordered_map<Folder*, ParentIndex> Indexes;
    ParentIndex* ArtistIndex = nullptr;
    ParentIndex* YearIndex = nullptr;
    ParentIndex* GenreIndex = nullptr;
    std::vector<std::pair<Folder*, std::vector<std::uint32_t>>> Pending;
    std::unordered_map<Folder*, std::size_t> PendingSlot;
};

}  // namespace

std::string CleanTagText(std::string_view text) {
    std::string cleaned;
    CleanTagTextInto(text, cleaned);
    return cleaned;
}

void GroupNewSongs(clsMain& library, const std::vector<JukeBoxWindowEntry>& jukeboxes, long newSwitch,
                   bool recordOrder, const std::string& caption) {
    if (!recordOrder) {
        try {
            library.Sort(true, false, RecordNumber);
        } catch (const ConversionFailure&) {
            // A record number that is not a number stops the sort before anything moves;
            // the filing below works by row and does not need the order.
        }
    }
    std::optional<SongTagReader> tags;
    for (const JukeBoxWindowEntry& jukebox : jukeboxes) {
        if (!caption.empty() && jukebox.Caption != caption) continue;
        jukebox.IsFormDirty = true;
        if (!tags) tags.emplace();
        JukeBoxFiling(jukebox.Tree, library, *tags).Run(newSwitch);
        RefreshFolderSongs(jukebox.Tree, jukebox.Tree.selectednode(), library);
    }
}
