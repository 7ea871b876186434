// The filing of songs into a jukebox's category folders against the least reading of their
// tags: 100,000 songs carrying both tags, an ID3v2.3 tag at the start and an ID3v1 tag at the
// end, as taggers of today leave them.
#include <memory>
#include <random>

#include "BenchFloors.h"
#include "BenchHarness.h"
#include "TaggedSongs.h"
#include "explorer/JukeBoxTree.h"
#include "jukebox/CategoryGrouping.h"
#include "platform/TextCase.h"
#include "platform/Windows1252.h"
#include "startup/App.h"
#include "support/TempFolder.h"

namespace {

// The folders the grouping fills, as a sample jukebox has them before any song.
void AddCategoryFolders(JukeBoxTree& tree) {
    for (const char* name : {"All Songs", "Artist", "Year", "Genre", "New"}) tree.AddRoot(name);
    Folder& decades = tree.AddRoot("Decades");
    for (const char* name : {"20's", "30's", "40's", "50's", "60's", "70's", "80's", "90's", "00's"})
        tree.AddChild(decades, name);
}

// Artist names as a collection has them: one to four words of varied length, 5 to 30
// characters, many sharing their first word ("The ...", "DJ ...") or beginning another
// artist's name, in mixed case and with a few letters beyond ASCII.
std::vector<std::string> VariedArtistNames(int count, std::mt19937& random) {
    static const char* const first[] = {"The", "DJ", "Los", "Die", "Big", "Little", "Miss", "Sir", "Dr.", "Lil"};
    static const char* const words[] = {
        "Abba",     "Beatles",  "Kraftwerk", "Madonna", "Queen",   "Nirvana", "Oasis",       "Blur",       "Björk",
        "Sigur",    "Rós",      "Motörhead", "Daft",    "Punk",    "Massive", "Attack",      "Portishead", "Radiohead",
        "Coldplay", "Muse",     "Pixies",    "Smiths",  "Cure",    "Depeche", "Mode",        "Pet",        "Shop",
        "Boys",     "Simple",   "Minds",     "Talking", "Heads",   "Velvet",  "Underground", "Doors",      "Rolling",
        "Stones",   "Kinks",    "Who",       "Yes",     "Genesis", "Rush",    "Toto",        "Eagles",     "Santana",
        "Prince",   "Sade",     "Moby",      "Air",     "Beck",    "Ramones", "Clash",       "Jam",        "Police",
        "Sting",    "Bowie",    "Iggy",      "Pop",     "Lou",     "Reed",    "Patti",       "Smith",      "Joy",
        "Division", "New",      "Order",     "Soft",    "Cell",    "Human",   "League",      "Ultravox",   "Visage",
        "Wham",     "Culture",  "Club",      "Duran",   "Spandau", "Ballet",  "Tears",       "For",        "Fears",
        "Elvis",    "Costello", "Nick",      "Cave",    "Tom",     "Waits",   "Leonard",     "Cohen",      "Joni",
        "Mitchell", "Neil",     "Young",     "Bob",     "Dylan",   "Johnny",  "Cash"};
    std::vector<std::string> names;
    while (static_cast<int>(names.size()) < count) {
        std::string name = random() % 4 == 0 ? first[random() % 10] : "";
        const int wordCount = 1 + static_cast<int>(random() % 4);
        for (int w = 0; w < wordCount; ++w) {
            if (!name.empty()) name += ' ';
            name += words[random() % (sizeof words / sizeof *words)];
        }
        if (random() % 3 == 0) name += " " + std::to_string(random() % 1000);
        if (random() % 5 == 0) name = LowerCaseForm(name);
        if (name.size() < 5 || name.size() > 30) continue;
        names.push_back(std::move(name));
    }
    return names;
}

void GroupingAgainstTagReading() {
    constexpr long SongCount = 100'000;
    constexpr int ArtistCount = 10'000;
    TempFolder temp;
    App application(temp.Path());
    clsMain& library = application.Library;
    std::mt19937 random(42);
    const std::vector<std::string> artists = VariedArtistNames(ArtistCount, random);
    std::vector<std::string> paths;
    paths.reserve(SongCount);
    for (long row = 1; row <= SongCount; ++row) {
        const std::string folder = temp.Path() + "music" + std::to_string(row % 100) + "/";
        if (row <= 100) temp.Make("music" + std::to_string(row % 100));
        const std::string name = "song" + std::to_string(row) + ".mp3";
        const std::string artist = EncodeWindows1252(artists[random() % ArtistCount]);
        const std::string year = std::to_string(1950 + random() % 60);
        if (!WritePlainFile(folder + name, SongWithBothTags(name, artist, year, static_cast<int>(random() % 148), 64)))
            std::perror(name.c_str());
        paths.push_back(folder + name);
        library.Mp3Info(Directory, row, folder);
        library.Mp3Info(FileName, row, name);
        library.Mp3Info(Present, row, "1");
        library.Mp3Info(RecordNumber, row, std::to_string(row));
        library.Mp3Info(Rank, row, "2");
    }

    std::unique_ptr<JukeBoxTree> tree;
    bool dirty = false;
    std::size_t sink = 0;
    const BenchSide grouping{[&] {
                                 GroupNewSongs(library, {JukeBoxWindowEntry{"", dirty, *tree}}, 1, true, "");
                             },
                             [&] {
                                 tree = std::make_unique<JukeBoxTree>();
                                 AddCategoryFolders(*tree);
                             }};
    const BenchSide reading{[&] {
        for (const std::string& path : paths) sink += ReadTagBlocks(path);
    }};
    // Eleven turns a side: with five, the median of a line this close to its target read over
    // it in one quiet run of three.
    CompareInterleaved("GroupNewSongs 100,000 songs with both tags vs plain reads of their tag blocks", grouping,
                       reading, 1.3, {.Rounds = 11});
    ReportFigure("  artist folders made", tree->FindFolder(nullptr, "Artist")->ChildCount(), "folders");
    if (sink == 0) std::printf("(no tags read)\n");
}

const BenchSuite Grouping("jukebox grouping", GroupingAgainstTagReading);

}  // namespace
