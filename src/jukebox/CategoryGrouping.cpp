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
#include "jukebox/CategoryChildren.h"
#include "jukebox/ChildFolderIndex.h"
#include "jukebox/ChildOfNameTable.h"
#include "jukebox/FolderSongRefresh.h"
#include "jukebox/KeptTagsUpkeep.h"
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

// The decade a year is filed into: the folders of the design keep what they mean, "20's" to
// "90's" the years 1920 to 1999 and "00's" 2000 to 2009 (an index into DecadeFolderNames:
// "00's", "20's" .. "90's"); every other year of four digits goes into a decade folder named
// by its first three digits ("1900's", "2010's"), made where needed. A year of another
// length files no decade.
struct Decade {
    std::optional<std::size_t> DesignFolder;
    std::string_view Name;  // of a folder by four digits: "2010's"; empty for none
};

Decade DecadeOfYear(std::string_view year, std::array<char, 6>& name) {
    if (year.size() != 4 || !std::all_of(year.begin(), year.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    if (year.starts_with("19") && year[2] >= '2') return {static_cast<std::size_t>(year[2] - '2' + 1), {}};
    if (year.starts_with("200")) return {std::size_t{0}, {}};
    name = {year[0], year[1], year[2], '0', '\'', 's'};
    return {std::nullopt, std::string_view(name.data(), name.size())};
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
    JukeBoxFiling(JukeBoxTree& tree, clsMain& library, SongTagReader& tags)
        : Tree(tree), Library(library), Tags(tags) {}

    void Run(long newSwitch) {
        Folder* allSongs = Tree.FindFolder(nullptr, AllSongsFolderName);
        if (allSongs == nullptr || allSongs->Level() != 0) return;
        const std::vector<bool> candidates = MarkUnfiledSongs(*allSongs, Library);

        Folder* newSongs = nullptr;
        if (newSwitch != 1) {
            newSongs = Tree.FindFolder(nullptr, NewSongsFolderName);
            if (newSongs != nullptr && newSongs->Level() != 0) newSongs = nullptr;
        }
        FindCategoryFolders();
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
                // A song whose tags the library keeps is filed by them, without its file.
                BatchKept[fetched] = Library.HasKeptTags(row);
                if (!BatchKept[fetched]) {
                    Path.assign(Library.Mp3Text(Directory, row));
                    Path.append(Library.Mp3Text(FileName, row));
                    PrefetchRecord(row + 1, {Directory, FileName});
                    Tags.Fetch(Path, BatchBlocks[fetched]);
                }
                ++fetched;
            }
            for (std::size_t k = 0; k < fetched; ++k) {
                if (k + 1 < fetched) PrefetchRecord(BatchRows[k + 1], {RecordNumber, Rank});
                FileSong(BatchRows[k], BatchKept[k] ? nullptr : &BatchBlocks[k]);
            }
        }
        AppendFiledSongs();
    }

    // Files the song of `row`, already in "All Songs", by `tags` into the categories asked
    // for: its artist, its year with its decade, its genre.
    void FileInCategories(long row, const SongTags& tags, bool artist, bool year, bool genre) {
        FindCategoryFolders();
        if (!artist) Artist = nullptr;
        if (!year) Year = nullptr;
        if (!genre) Genre = nullptr;
        const auto item = static_cast<std::uint32_t>(Items.size());
        Items.push_back(ItemFor(row));
        FileByTags(item, tags.Artist, tags.Year, tags.Genre);
        AppendFiledSongs();
    }

private:
    void FindCategoryFolders() {
        Folder* decades = Decades = Tree.FindFolder(nullptr, DecadesFolderName);
        Genre = Tree.FindFolder(nullptr, GenreFolderName);
        Artist = Tree.FindFolder(nullptr, ArtistFolderName);
        Year = Tree.FindFolder(nullptr, YearFolderName);
        if (decades != nullptr) {
            for (std::size_t d = 0; d < DecadeFolderNames.size(); ++d)
                DecadeFolders[d] = Tree.FindFolder(decades, DecadeFolderNames[d]);
        }
        DecadeSlots.fill(NoSlot);
    }

    void AppendFiledSongs() {
        for (auto& [parent, index] : Indexes) {
            if (index.FirstAppended >= 0) Tree.PlaceNewChildrenInOrder(*parent, index.FirstAppended);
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

public:
    // How many songs had their tags read from their files and kept.
    long KeptCount() const { return Kept; }

private:
    // Files the song of the library's `row`, whose file's tag blocks are `blocks`, or by the
    // tags the library keeps of it (`blocks` none). What is read of a file is kept.
    void FileSong(long row, const FetchedTagBlocks* blocks) {
        const auto item = static_cast<std::uint32_t>(Items.size());
        Items.push_back(ItemFor(row));
        AddAt(AllSongsSlot, item);
        if (NewSongsSlot != NoSlot) AddAt(NewSongsSlot, item);

        if (blocks == nullptr) {
            FileByTags(item, Library.Mp3Text(KeptArtist, row), Library.Mp3Text(KeptYear, row),
                       Library.Mp3Text(KeptGenre, row));
            return;
        }
        Tags.Read(*blocks, Song);
        if (blocks->Read) {
            Library.KeepTags(row, KeptTagsOfSong(Song), FileStateOfSong(Song));
            ++Kept;
        }
        if (!Song.TagExists) return;
        FileByTags(item, Song.Artist, Song.Year, Song.Genre);
    }

    void FileByTags(std::uint32_t item, std::string_view artistTag, std::string_view yearTag,
                    std::string_view genreTag) {
        const std::string_view artist = CleanTagTextOf(artistTag, ArtistText);
        const std::string_view year = CleanTagTextOf(yearTag, YearText);
        const std::string_view genre = CleanTagTextOf(genreTag, GenreText);

        if (Artist != nullptr && !artist.empty()) FileUnder(*Artist, ArtistIndex, Category::Artist, artist, item);
        if (Year != nullptr && YearFiles(year)) {
            FileUnder(*Year, YearIndex, Category::Year, year, item);
            const Decade decade = DecadeOfYear(year, DecadeName);
            if (decade.DesignFolder && DecadeFolders[*decade.DesignFolder] != nullptr) {
                const std::size_t d = *decade.DesignFolder;
                if (DecadeSlots[d] == NoSlot) DecadeSlots[d] = SlotFor(*DecadeFolders[d]);
                AddAt(DecadeSlots[d], item);
            } else if (Decades != nullptr && !decade.Name.empty()) {
                FileUnder(*Decades, DecadesIndex, Category::Decade, decade.Name, item);
            }
        }
        if (Genre != nullptr && !genre.empty() && genre != "None")
            FileUnder(*Genre, GenreIndex, Category::Genre, genre, item);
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

    enum class Category { Artist, Year, Genre, Decade };

    // A category folder's index of its children, and the names filed under it with the
    // Pending place of the child each went to. Most names come again (an artist has several
    // songs): a name keeps going to the child it went to, which the rules make sure of (a
    // child made later never takes a name that went elsewhere, CategoryChildren), and for
    // the years by forgetting the names whenever a year folder is made. Such names are
    // remembered as they are, so that the next song of the artist costs one look-up.
    struct ParentIndex {
        std::unique_ptr<CategoryChildren> Children;
        std::unique_ptr<ChildFolderIndex> YearPrefixes;  // years: the prefix rule
        ChildOfNameTable SlotOfName;
        bool ChildrenSorted = false;
        // Children made from here on are appended as they come and put in their places
        // at the end, at one go (-1: each is made in its place).
        int FirstAppended = -1;
    };

    static CategoryChildren::Rule RuleOf(Category category) {
        switch (category) {
            case Category::Artist: return CategoryChildren::Rule::Artist;
            case Category::Genre: return CategoryChildren::Rule::Genre;
            case Category::Year: return CategoryChildren::Rule::Year;
            case Category::Decade: break;
        }
        return CategoryChildren::Rule::Exact;
    }

    // The index of `parent`, made on first use; `known` keeps it for the songs that follow.
    ParentIndex& IndexOf(ParentIndex*& known, Folder& parent, Category category) {
        if (known != nullptr) return *known;
        ParentIndex& index = Indexes[&parent];
        if (!index.Children) {
            index.Children = std::make_unique<CategoryChildren>(parent, RuleOf(category));
            if (category == Category::Year)
                index.YearPrefixes = std::make_unique<ChildFolderIndex>(parent, ChildFolderIndex::Rule::Prefix);
            index.ChildrenSorted = ChildrenAreSorted(parent);
            // The year folders are looked for by their places while songs are filed, and
            // among children out of order a new one's place depends on those made before.
            if (category != Category::Year && index.ChildrenSorted) index.FirstAppended = parent.ChildCount();
        }
        known = &index;
        return index;
    }

    // The child of `parent` that takes the name; nullptr when none does.
    static Folder* TakerOf(const Folder& parent, const ParentIndex& index, std::string_view name) {
        if (Folder* taker = index.Children->Taker(name)) return taker;
        if (!index.YearPrefixes) return nullptr;
        const int position = index.YearPrefixes->FirstMatch(name, parent.ChildCount());
        return position >= 0 ? parent.Child(position) : nullptr;
    }

    // Into the child of `parent` that takes the name, or into a new child placed where the
    // folder sort puts it among the children there are.
    void FileUnder(Folder& parent, ParentIndex*& knownIndex, Category category, std::string_view name,
                   std::uint32_t item) {
        ParentIndex& index = IndexOf(knownIndex, parent, category);
        const std::uint64_t hash = NameHash(name) * 0x9E3779B97F4A7C15ull;
        int slot = index.SlotOfName.Find(name, hash);
        if (slot < 0) {
            Folder* child = TakerOf(parent, index, name);
            if (child == nullptr) {
                child = index.FirstAppended >= 0
                            ? &Tree.AddChild(parent, std::string(name))
                            : &Tree.AddChildAt(parent, SortedPlaceOfNewChild(parent, name, index.ChildrenSorted),
                                               std::string(name));
                index.Children->ChildAdded(*child);
                if (index.YearPrefixes) {
                    // The places of the year folders after it moved, and a shorter year
                    // may now come first for a name that went elsewhere.
                    index.YearPrefixes = std::make_unique<ChildFolderIndex>(parent, ChildFolderIndex::Rule::Prefix);
                    index.SlotOfName.Clear();
                }
            }
            slot = static_cast<int>(SlotFor(*child));
            // A year folder whose name holds pattern characters need not take that name.
            if (category != Category::Year || !HasPatternCharacters(name)) index.SlotOfName.Add(name, hash, slot);
        }
        AddAt(static_cast<std::size_t>(slot), item);
    }

    // The songs whose tag blocks are read before they are filed, at most this many.
    static constexpr std::size_t BatchSize = 64;

    JukeBoxTree& Tree;
    clsMain& Library;
    long Kept = 0;
    std::array<bool, BatchSize> BatchKept{};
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
    Folder* Decades = nullptr;
    std::array<char, 6> DecadeName{};
    std::unordered_map<Folder*, ParentIndex> Indexes;
    ParentIndex* DecadesIndex = nullptr;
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

void GroupNewSongs(clsMain& library, const std::vector<JukeBoxWindowEntry>& jukeboxes, long newSwitch, bool recordOrder,
                   const std::string& caption) {
    if (!recordOrder) {
        try {
            library.Sort(true, false, RecordNumber);
        } catch (const ConversionFailure&) {
            // A record number that is not a number stops the sort before anything moves;
            // the filing below works by row and does not need the order.
        }
    }
    std::optional<SongTagReader> tags;
    long kept = 0;
    for (const JukeBoxWindowEntry& jukebox : jukeboxes) {
        if (!caption.empty() && jukebox.Caption != caption) continue;
        jukebox.IsFormDirty = true;
        // The reader reads what names a song too, for the library to keep.
        if (!tags) tags.emplace(std::size_t{64} << 10, true, true);
        JukeBoxFiling filing(jukebox.Tree, library, *tags);
        filing.Run(newSwitch);
        kept += filing.KeptCount();
        RefreshFolderSongs(jukebox.Tree, jukebox.Tree.selectednode(), library);
    }
    // The tags learned are saved with the library, so the next start need not read them.
    if (kept > 0) library.Save();
}

namespace {

// Takes the song items of `key` out of the children of `category` (and, one level down, out
// of theirs: the decade folders under "Decades" hold songs themselves); a child left with
// neither songs nor folders goes, but for the design's own decade folders.
bool TakeSongOutOf(JukeBoxTree& tree, Folder* category, const std::string& key) {
    if (category == nullptr) return false;
    bool taken = false;
    for (int c = category->ChildCount() - 1; c >= 0; --c) {
        Folder& child = *category->Child(c);
        bool held = false;
        for (int position = child.SongCount() - 1; position >= 0; --position) {
            if (child.Song(position).Key != key) continue;
            tree.RemoveSong(child, position);
            held = true;
        }
        if (!held) continue;
        taken = true;
        const bool designDecade = category->Text() == DecadesFolderName && IsDecadeFolderName(child.Text());
        if (child.SongCount() == 0 && child.ChildCount() == 0 && !designDecade) tree.RemoveFolder(child);
    }
    return taken;
}

bool HoldsSong(const Folder& folder, const std::string& key) {
    for (int position = 0; position < folder.SongCount(); ++position)
        if (folder.Song(position).Key == key) return true;
    return false;
}

}  // namespace

bool RefileSongInCategories(JukeBoxTree& tree, clsMain& library, long row, const SongCategoryValues& before,
                            const SongCategoryValues& after) {
    const Folder* allSongs = tree.FindFolder(nullptr, AllSongsFolderName);
    if (allSongs == nullptr || allSongs->Level() != 0) return false;
    const std::string key(library.Mp3Text(RecordNumber, row));
    if (!HoldsSong(*allSongs, key)) return false;
    const bool artist = CleanTagText(before.Artist) != CleanTagText(after.Artist);
    const bool year = CleanTagText(before.Year) != CleanTagText(after.Year);
    const bool genre = CleanTagText(before.Genre) != CleanTagText(after.Genre);
    if (!artist && !year && !genre) return false;
    if (artist) TakeSongOutOf(tree, tree.FindFolder(nullptr, ArtistFolderName), key);
    if (year) {
        TakeSongOutOf(tree, tree.FindFolder(nullptr, YearFolderName), key);
        TakeSongOutOf(tree, tree.FindFolder(nullptr, DecadesFolderName), key);
    }
    if (genre) TakeSongOutOf(tree, tree.FindFolder(nullptr, GenreFolderName), key);
    SongTags tags;
    tags.TagExists = true;
    tags.Artist = after.Artist;
    tags.Year = after.Year;
    tags.Genre = after.Genre;
    SongTagReader reader;
    JukeBoxFiling(tree, library, reader).FileInCategories(row, tags, artist, year, genre);
    return true;
}
