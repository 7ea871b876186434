// The jukebox's bulk operations against the plain work they cannot avoid: the jukebox file
// against raw file input and output, and the display refresh of a large folder (the filing
// of songs against reading their tags is GroupingBench.cpp).
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <random>

#include "BenchHarness.h"
#include "explorer/JukeBoxTree.h"
#include "jukebox/FolderSongRefresh.h"
#include "platform/AtomicFile.h"
#include "startup/App.h"
#include "support/TempFolder.h"

namespace {

void JukeBoxFileAgainstRawInputOutput() {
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
        for (int k = 0; k < 10; ++k)
            songs[static_cast<std::size_t>(k)].Key = songs[static_cast<std::size_t>(k)].Text =
                std::to_string(a * 10 + k + 1);
        tree.AppendSongs(one, std::move(songs));
    }

    std::unique_ptr<JukeBoxTree> loaded;
    bool ok = true;
    const BenchSide ours{[&] { ok = ok && tree.Save(path) && loaded->LoadFromFile(path); },
                         [&] {
                             loaded.reset();
                             ReleaseFreeMemory();
                             loaded = std::make_unique<JukeBoxTree>();
                         }};
    ok = tree.Save(path);
    std::string bytes;
    ReadWholeFile(path, bytes);
    const std::string raw = temp.Path() + "raw.bin";
    const BenchSide baseline{[&] {
                                 std::string back;
                                 ok = ok && WritePlainFile(raw, bytes) && ReadPlainFile(raw, back);
                             },
                             ReleaseFreeMemory};
    CompareInterleaved("jukebox Save + LoadFromFile 500,000 songs vs plain write + read", ours, baseline, 3.0);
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
    for (long k = 0; k < SongCount; ++k)
        songs[static_cast<std::size_t>(k)].Key = songs[static_cast<std::size_t>(k)].Text = std::to_string(k + 1);
    tree.AppendSongs(folder, std::move(songs));
    const double seconds = BestSeconds(5, [&] { RefreshFolderSongs(tree, &folder, application.Library); });
    ReportFigure("RefreshFolderSongs of a 100,000-song folder", seconds, "s");
    ReportFigure("  per song", seconds / SongCount * 1e6, "us");
}

const BenchSuite File("jukebox file", JukeBoxFileAgainstRawInputOutput);
const BenchSuite Refresh("jukebox refresh", RefreshOfALargeFolder);

}  // namespace
