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
#include "startup/App.h"
#include "support/TempFolder.h"
#include "tags/MP3TagEditor.h"

namespace {

std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

void WritePlainFile(const std::string& path, const std::string& bytes) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) return;
    if (::write(descriptor, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::perror(path.c_str());
    ::close(descriptor);
}

// The folders the grouping fills, as a sample jukebox has them before any song.
void AddCategoryFolders(JukeBoxTree& tree) {
    for (const char* name : {"All Songs", "Artist", "Year", "Genre", "New"}) tree.AddRoot(name);
    Folder& decades = tree.AddRoot("Decades");
    for (const char* name : {"20's", "30's", "40's", "50's", "60's", "70's", "80's", "90's", "00's"}) tree.AddChild(decades, name);
}

void GroupingAgainstTagReading() {
    constexpr long SongCount = 100'000;
    constexpr int ArtistCount = 10'000;
    TempFolder temp;
    App application(temp.Path());
    clsMain& library = application.Library;
    std::mt19937 random(42);
    std::vector<std::string> paths;
    paths.reserve(SongCount);
    for (long row = 1; row <= SongCount; ++row) {
        const std::string folder = temp.Path() + "music" + std::to_string(row % 100) + "/";
        if (row <= 100) temp.Make("music" + std::to_string(row % 100));
        const std::string name = "song" + std::to_string(row) + ".mp3";
        // Zero-padded artist numbers, so no artist's name begins another's.
        char artist[32];
        std::snprintf(artist, sizeof artist, "Artist %05d", static_cast<int>(random() % ArtistCount));
        const std::string year = std::to_string(1950 + random() % 60);
        const std::string tag = "TAG" + Padded(name, 30) + Padded(artist, 30) + Padded("Album", 30) + year +
                                Padded("", 30) + static_cast<char>(random() % 148);
        WritePlainFile(folder + name, std::string(64, '\xFF') + tag);
        paths.push_back(folder + name);
        library.Mp3Info(Directory, row, folder);
        library.Mp3Info(FileName, row, name);
        library.Mp3Info(Present, row, "1");
        library.Mp3Info(RecordNumber, row, std::to_string(row));
        library.Mp3Info(Rank, row, "2");
    }

    std::unique_ptr<JukeBoxTree> tree;
    bool dirty = false;
    const double grouping = BestSeconds(
        3, [&] { GroupNewSongs(library, {JukeBoxWindowEntry{"", dirty, *tree}}, 1, true, ""); },
        [&] {
            tree = std::make_unique<JukeBoxTree>();
            AddCategoryFolders(*tree);
        });
    std::size_t sink = 0;
    const double reading = BestSeconds(3, [&] {
        MP3TagEditor tags;
        for (const std::string& path : paths) {
            tags.LoadMP3(path);
            sink += tags.Artist().size() + tags.Year().size() + static_cast<std::size_t>(tags.Genra());
        }
    });
    ReportRatio("GroupNewSongs 100,000 songs, 10,000 artists vs tag reading", grouping, reading, 2.0);
    ReportFigure("  artist folders made", tree->FindFolder(nullptr, "Artist")->ChildCount(), "folders");
    if (sink == 0) std::printf("(no tags read)\n");
}

void JukeBoxFileAgainstRawInputOutput() {
    QuietDisk();
    constexpr int SongsPerFolder = 100'000;
    TempFolder temp;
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
        for (int k = 0; k < 10; ++k) songs[static_cast<std::size_t>(k)].Key = songs[static_cast<std::size_t>(k)].Text = std::to_string(a * 10 + k + 1);
        tree.AppendSongs(one, std::move(songs));
    }

    std::unique_ptr<JukeBoxTree> loaded;
    bool ok = true;
    const double ours = BestSeconds(
        3, [&] { ok = ok && tree.Save(path) && loaded->LoadFromFile(path); }, [&] { loaded = std::make_unique<JukeBoxTree>(); });
    std::string bytes;
    ReadWholeFile(path, bytes);
    const std::string raw(bytes.size(), 'x');
    const double baseline = BestSeconds(3, [&] {
        std::string back;
        ok = ok && ReplaceFileAtomically(temp.Path() + "raw.bin", raw) && ReadWholeFile(temp.Path() + "raw.bin", back);
    });
    ReportRatio("jukebox Save + LoadFromFile 500,000 songs vs raw write + read", ours, baseline, 3.0);
    ReportFigure("  file size", static_cast<double>(bytes.size()) / 1e6, "MB");
    if (!ok) std::printf("  (a save or load failed)\n");
}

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
    for (long k = 0; k < SongCount; ++k) songs[static_cast<std::size_t>(k)].Key = songs[static_cast<std::size_t>(k)].Text = std::to_string(k + 1);
    tree.AppendSongs(folder, std::move(songs));
    const double seconds = BestSeconds(5, [&] { RefreshFolderSongs(tree, &folder, application.Library); });
    ReportFigure("RefreshFolderSongs of a 100,000-song folder", seconds, "s");
    ReportFigure("  per song", seconds / SongCount * 1e6, "us");
}

const BenchSuite Grouping("jukebox grouping", GroupingAgainstTagReading);
const BenchSuite File("jukebox file", JukeBoxFileAgainstRawInputOutput);
const BenchSuite Refresh("jukebox refresh", RefreshOfALargeFolder);

}  // namespace
