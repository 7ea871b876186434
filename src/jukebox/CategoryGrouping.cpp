#include "jukebox/CategoryGrouping.h"

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>

#include "explorer/JukeBoxTree.h"
#include "explorer/SpecialFolder.h"
#include "jukebox/ChildFolderIndex.h"
#include "jukebox/FolderSongRefresh.h"
#include "jukebox/UnfiledSongs.h"
#include "library/SongRecordQuestions.h"
#include "library/clsMain.h"
#include "platform/Failure.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"
#include "tags/GenreTable.h"
#include "tags/MP3TagEditor.h"

namespace {

// The decade folder a year's third character picks, as an index into DecadeFolderNames
// ("00's", "20's" .. "90's"); none for any other character.
std::optional<std::size_t> DecadeOfYear(const std::string& year) {
    if (year.size() < 3) return std::nullopt;
    const char third = year[2];
    if (third == '0') return 0;
    if (third >= '2' && third <= '9') return static_cast<std::size_t>(third - '2' + 1);
    return std::nullopt;
}

bool YearFiles(const std::string& year) {
    if (year.empty() || year.front() == '\0') return false;
    const auto value = ReadWholeNumber(year);
    return value && *value != 0;
}

// The filing of one jukebox. Songs bound for a folder are collected and appended to it in
// one step at the end, in the order they were filed, so a view sees one insertion per folder
// however many songs there are; nothing in the filing reads a song list meanwhile.
class JukeBoxFiling {
public:
    JukeBoxFiling(JukeBoxTree& tree, const clsMain& library, MP3TagEditor& tags)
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
        std::array<Folder*, DecadeFolderNames.size()> decadeFolders{};
        if (decades != nullptr) {
            for (std::size_t d = 0; d < DecadeFolderNames.size(); ++d)
                decadeFolders[d] = Tree.FindFolder(decades, DecadeFolderNames[d]);
        }

        for (long row = 1; row < static_cast<long>(candidates.size()); ++row) {
            if (!candidates[static_cast<std::size_t>(row)]) continue;
            const SongItem item = ItemFor(row);
            Add(*allSongs, item);
            if (newSongs != nullptr) Add(*newSongs, item);

            Tags.LoadMP3(SongPathOfRecord(Library, row));
            if (!Tags.TagExists()) continue;
            const std::string artist = CleanTagText(Tags.Artist());
            const std::string year = CleanTagText(Tags.Year());
            const std::string genre = GenreName(Tags.Genra());

            if (Artist != nullptr && !artist.empty())
                FileUnder(*Artist, IndexOf(*Artist, ChildFolderIndex::Rule::Prefix), artist, item);
            if (Year != nullptr && YearFiles(year)) {
                FileUnder(*Year, IndexOf(*Year, ChildFolderIndex::Rule::Prefix), year, item);
                const auto decade = DecadeOfYear(year);
                if (decade && decadeFolders[*decade] != nullptr) Add(*decadeFolders[*decade], item);
            }
            if (Genre != nullptr && !genre.empty() && genre != "None") {
                FileUnder(*Genre, IndexOf(*Genre, ChildFolderIndex::Rule::Exact), genre, item);
            }
        }
        for (auto& [folder, songs] : Pending) Tree.AppendSongs(*folder, std::move(songs));
    }

private:
    SongItem ItemFor(long row) const {
        SongItem item;
        item.Key = Library.Mp3Info(RecordNumber, row);
        item.Text = item.Key;
        item.Image = item.SelectedImage = RankOfRecord(Library, row);
        return item;
    }

    void Add(Folder& folder, const SongItem& item) {
        const auto [slot, isNew] = PendingSlot.try_emplace(&folder, Pending.size());
        if (isNew) Pending.emplace_back(&folder, std::vector<SongItem>{});
        Pending[slot->second].second.push_back(item);
    }

    ChildFolderIndex& IndexOf(Folder& parent, ChildFolderIndex::Rule rule) {
        auto& index = Indexes[&parent];
        if (!index) index = std::make_unique<ChildFolderIndex>(parent, rule);
        return *index;
    }

    // Into the first child of `parent` that takes the name, or into a new last child.
    void FileUnder(Folder& parent, ChildFolderIndex& index, const std::string& name, const SongItem& item) {
        const int position = index.FirstMatch(name, parent.ChildCount());
        if (position >= 0) {
            Add(*parent.Child(position), item);
            return;
        }
        Folder& child = Tree.AddChild(parent, name);
        index.ChildAdded(name, child.PositionAmongSiblings());
        Add(child, item);
    }

    JukeBoxTree& Tree;
    const clsMain& Library;
    MP3TagEditor& Tags;
    Folder* Artist = nullptr;
    Folder* Year = nullptr;
    Folder* Genre = nullptr;
    std::unordered_map<Folder*, std::unique_ptr<ChildFolderIndex>> Indexes;
    std::vector<std::pair<Folder*, std::vector<SongItem>>> Pending;
    std::unordered_map<Folder*, std::size_t> PendingSlot;
};

}  // namespace

std::string CleanTagText(std::string_view text) {
    std::string cleaned(text);
    for (char& c : cleaned) {
        if (c == '[' || c == ']') c = ' ';
    }
    return TrimBlanks(cleaned);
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
    std::optional<MP3TagEditor> tags;
    for (const JukeBoxWindowEntry& jukebox : jukeboxes) {
        if (!caption.empty() && jukebox.Caption != caption) continue;
        jukebox.IsFormDirty = true;
        if (!tags) tags.emplace();
        JukeBoxFiling(jukebox.Tree, library, *tags).Run(newSwitch);
        RefreshFolderSongs(jukebox.Tree, jukebox.Tree.selectednode(), library);
    }
}
