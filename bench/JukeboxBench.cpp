// The jukebox's bulk operations against the plain work they cannot avoid: filing songs
// against reading their tags, the jukebox file against raw file input and output, and the
// display refresh of a large folder.
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <random>

#include "BenchHarness.h"
#include "explorer/JukeBoxTree.h"
#include "jukebox/CategoryGrouping.h"
#include "jukebox/FolderSongRefresh.h"
#include "platform/AtomicFile.h"
#include "platform/TextCase.h"
#include "platform/Windows1252.h"
#include "startup/App.h"
#include "support/TempFolder.h"
#include "tags/MP3TagEditor.h"

namespace {

// Cuts longer text as well as padding shorter text, so the result is always exactly width bytes,
// as the fixed fields of a tag need.
std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// The folders the grouping fills, as a sample jukebox has them before any song.
void AddCategoryFolders(JukeBoxTree& tree) {
    for (const char* name : {"All Songs", "Artist", "Year", "Genre", "New"}) tree.AddRoot(name);
    Folder& decades = tree.AddRoot("Decades");
    for (const char* name : {"20's", "30's", "40's", "50's", "60's", "70's", "80's", "90's", "00's"}) tree.AddChild(decades, name);
}

// Artist names as a collection has them: one to four words of varied length, 5 to 30
// characters, many sharing their first word ("The ...", "DJ ...") or beginning another
// artist's name, in mixed case and with a few letters beyond ASCII.
std::vector<std::string> VariedArtistNames(int count, std::mt19937& random) {
    static const char* const first[] = {"The", "DJ", "Los", "Die", "Big", "Little", "Miss", "Sir", "Dr.", "Lil"};
    static const char* const words[] = {
        "Abba", "Beatles", "Kraftwerk", "Madonna", "Queen", "Nirvana", "Oasis", "Blur", "Björk", "Sigur", "Rós", "Motörhead",
        "Daft", "Punk", "Massive", "Attack", "Portishead", "Radiohead", "Coldplay", "Muse", "Pixies", "Smiths", "Cure",
        "Depeche", "Mode", "Pet", "Shop", "Boys", "Simple", "Minds", "Talking", "Heads", "Velvet", "Underground", "Doors",
        "Rolling", "Stones", "Kinks", "Who", "Yes", "Genesis", "Rush", "Toto", "Eagles", "Santana", "Prince", "Sade",
        "Moby", "Air", "Beck", "Ramones", "Clash", "Jam", "Police", "Sting", "Bowie", "Iggy", "Pop", "Lou", "Reed",
        "Patti", "Smith", "Joy", "Division", "New", "Order", "Soft", "Cell", "Human", "League", "Ultravox", "Visage",
        "Wham", "Culture", "Club", "Duran", "Spandau", "Ballet", "Tears", "For", "Fears", "Elvis", "Costello", "Nick",
        "Cave", "Tom", "Waits", "Leonard", "Cohen", "Joni", "Mitchell", "Neil", "Young", "Bob", "Dylan", "Johnny", "Cash"};
    std::vector<std::string> names;
    std::vector<std::string> seen;
    while (static_cast<int>(names.size()) < count) {
        // The 10 must stay equal to the number of entries in first; the draw from words below
        // takes its limit from the array itself. The draws come in a fixed order, so one seed
        // gives the same names in each run.
        std::string name = random() % 4 == 0 ? first[random() % 10] : "";
        const int wordCount = 1 + static_cast<int>(random() % 4);
        for (int w = 0; w < wordCount; ++w) {
            if (!name.empty()) name += ' ';
            name += words[random() % (sizeof words / sizeof *words)];
        }
        if (random() % 3 == 0) name += " " + std::to_string(random() % 1000);
        if (random() % 5 == 0) name = LowerCaseForm(name);
        // The length is checked last, in bytes, after the number and the lower case form. "Air" is
        // dropped and drawn anew, while "Air 12" with its 6 bytes stays.
        if (name.size() < 5 || name.size() > 30) continue;
        names.push_back(std::move(name));
    }
    return names;
}

// Writes 100,000 small tagged files and enters the same songs in the library, then times
// GroupNewSongs against loading the tag of each file. The artist is written only to the tag; the
// library rows made here do not carry it.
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
        // Rows 1 to 100 give every remainder once, so each folder is made just before its first
        // file and later rows find it there.
        if (row <= 100) temp.Make("music" + std::to_string(row % 100));
        const std::string name = "song" + std::to_string(row) + ".mp3";
        const std::string& artist = artists[random() % ArtistCount];
        const std::string year = std::to_string(1950 + random() % 60);
        // An ID3v1 tag: 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes. The artist is encoded before it
        // is padded, so that the field is measured in single-byte characters; padding first could
        // give a field of the wrong length. The year always has four digits, 1950 to 2009.
        const std::string tag = "TAG" + Padded(name, 30) + Padded(EncodeWindows1252(artist), 30) + Padded("Album", 30) + year +
                                Padded("", 30) + static_cast<char>(random() % 148);
        // The 64 filler bytes go first because an ID3v1 tag is the last 128 bytes of a file; each
        // file is 192 bytes long.
        if (!WritePlainFile(folder + name, std::string(64, '\xFF') + tag)) std::perror(name.c_str());
        paths.push_back(folder + name);
        library.Mp3Info(Directory, row, folder);
        library.Mp3Info(FileName, row, name);
        library.Mp3Info(Present, row, "1");
        library.Mp3Info(RecordNumber, row, std::to_string(row));
        library.Mp3Info(Rank, row, "2");
    }

    // Declared outside the timed side so that the tree of the last round is still there for the
    // folder count below.
    std::unique_ptr<JukeBoxTree> tree;
    bool dirty = false;
    std::size_t sink = 0;
    // The tree is dereferenced when the work runs, not here where the pointer is still null, so
    // Prepare must have made a tree first.
    const BenchSide grouping{[&] { GroupNewSongs(library, {JukeBoxWindowEntry{"", dirty, *tree}}, 1, true, ""); },
                             [&] {
                                 // Each round starts from empty category folders, since grouping
                                 // into an already filled tree would be different work. The
                                 // previous tree is also destroyed here, outside the timing.
                                 tree = std::make_unique<JukeBoxTree>();
                                 AddCategoryFolders(*tree);
                             }};
    const BenchSide reading{[&] {
        MP3TagEditor tags;
        for (const std::string& path : paths) {
            tags.LoadMP3(path);
            // Adding up the results gives the reads a visible use, so that the optimizer has no
            // ground to drop them.
            sink += tags.Artist().size() + tags.Year().size() + static_cast<std::size_t>(tags.Genra());
        }
    }};
    CompareInterleaved("GroupNewSongs 100,000 songs, 10,000 varied artists vs tag reading", grouping, reading, 1.5);
    ReportFigure("  artist folders made", tree->FindFolder(nullptr, "Artist")->ChildCount(), "folders");
    if (sink == 0) std::printf("(no tags read)\n");
}

// In memory, like the library's line: the codec is measured, not the disk.
void JukeBoxFileAgainstRawInputOutput() {
    // Four lists of 100,000 songs and 10,000 artist folders of ten make 400,000 + 100,000 =
    // 500,000 items.
    constexpr int SongsPerFolder = 100'000;
    const BenchFolder temp(MemoryFolderBase());
    const std::string path = temp.Path() + "big.juk";
    JukeBoxTree tree;
    // 500,000 song items: four flat category lists and ten thousand artist folders.
    for (const char* name : {"All Songs", "Year", "Genre", "New"}) {
        Folder& folder = tree.AddRoot(name);
        std::vector<SongItem> songs(SongsPerFolder);
        for (int k = 0; k < SongsPerFolder; ++k) {
            songs[static_cast<std::size_t>(k)].Key = std::to_string(k + 1);
            songs[static_cast<std::size_t>(k)].Text = songs[static_cast<std::size_t>(k)].Key;
        }
        tree.AppendSongs(folder, std::move(songs));
    }
    Folder& artist = tree.AddRoot("Artist");
    for (int a = 0; a < 10'000; ++a) {
        Folder& one = tree.AddChild(artist, "Artist " + std::to_string(a));
        std::vector<SongItem> songs(10);
        // Keys run on from folder to folder, starting at 1: folder 2, song 3 gets 2 * 10 + 3 + 1 =
        // 24. The artist folders together thus hold keys 1 to 100,000, the same as each flat list.
        for (int k = 0; k < 10; ++k) songs[static_cast<std::size_t>(k)].Key = songs[static_cast<std::size_t>(k)].Text = std::to_string(a * 10 + k + 1);
        tree.AppendSongs(one, std::move(songs));
    }

    std::unique_ptr<JukeBoxTree> loaded;
    bool ok = true;
    // After one failure ok stays false and the && skips the work in later rounds. The times then
    // mean nothing, which is why a message follows the line.
    const BenchSide ours{[&] { ok = ok && tree.Save(path) && loaded->LoadFromFile(path); },
                         [&] {
                             // The order matters: the old tree is freed first, then the heap is
                             // trimmed, then the new tree is made. Trimming before the reset would
                             // leave the old tree's memory in the process for the next load to
                             // reuse.
                             loaded.reset();
                             ReleaseFreeMemory();
                             loaded = std::make_unique<JukeBoxTree>();
                         }};
    // One save before the timing supplies the bytes for the baseline, so both sides move the same
    // amount of data.
    ok = tree.Save(path);
    std::string bytes;
    ReadWholeFile(path, bytes);
    const std::string raw = temp.Path() + "raw.bin";
    const BenchSide baseline{[&] {
                                 // A new string each time, so that every read pays for its memory
                                 // just as the load does.
                                 std::string back;
                                 ok = ok && WritePlainFile(raw, bytes) && ReadPlainFile(raw, back);
                             },
                             ReleaseFreeMemory};
    CompareInterleaved("jukebox Save + LoadFromFile 500,000 songs vs plain write + read", ours, baseline, 3.0);
    ReportFigure("  file size", static_cast<double>(bytes.size()) / 1e6, "MB");
    if (!ok) std::printf("  (a save or load failed)\n");
}

// Reports plain figures without a baseline or target, so this suite cannot put a line over target.
void RefreshOfALargeFolder() {
    constexpr long SongCount = 100'000;
    TempFolder temp;
    App application(temp.Path());
    for (long row = 1; row <= SongCount; ++row) {
        application.Library.Mp3Info(Directory, row, "/music/");
        application.Library.Mp3Info(FileName, row, "Some Song Title " + std::to_string(row) + ".mp3");
        application.Library.Mp3Info(Present, row, "1");
        application.Library.Mp3Info(RecordNumber, row, std::to_string(row));
        application.Library.Mp3Info(Rank, row, std::to_string(2 + row % 6));
    }
    JukeBoxTree tree;
    Folder& folder = tree.AddRoot("All Songs");
    std::vector<SongItem> songs(SongCount);
    // Key and text both start as the record number, 1 to 100,000, matching the library rows filled
    // above.
    for (long k = 0; k < SongCount; ++k) songs[static_cast<std::size_t>(k)].Key = songs[static_cast<std::size_t>(k)].Text = std::to_string(k + 1);
    tree.AppendSongs(folder, std::move(songs));
    // Without a Prepare, every run after the first refreshes a folder that has already been
    // refreshed.
    const double seconds = BestSeconds(5, [&] { RefreshFolderSongs(tree, &folder, application.Library); });
    ReportFigure("RefreshFolderSongs of a 100,000-song folder", seconds, "s");
    // Seconds per song turned into microseconds: 0.05 s / 100,000 * 1e6 = 0.5 us.
    ReportFigure("  per song", seconds / SongCount * 1e6, "us");
}

// Constructing these objects registers the suites before main runs. Their names set the order,
// file, grouping, refresh, and an argument such as "jukebox file" picks out one of them.
const BenchSuite Grouping("jukebox grouping", GroupingAgainstTagReading);
const BenchSuite File("jukebox file", JukeBoxFileAgainstRawInputOutput);
const BenchSuite Refresh("jukebox refresh", RefreshOfALargeFolder);

}  // namespace
