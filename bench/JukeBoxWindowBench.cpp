// The jukebox window against the core work it shows: selecting a large folder until the
// list pane has its texts against the display refresh alone, a column-click sort against
// the same sort in a tree no window shows and that against a plain sort of the names, and
// the memory of a window showing the folder against the tree's own.
#include <malloc.h>

#include <QApplication>
#include <QHeaderView>
#include <algorithm>
#include <string_view>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>

#include "BenchHarness.h"
#include "explorer/JukeBoxTree.h"
#include "explorer/PVExplorer.h"
#include "explorer/SongListColumns.h"
#include "explorer/SongListView.h"
#include "jukebox/FolderSongRefresh.h"
#include "jukebox/ColumnClickSort.h"
#include "jukebox/frmMain.h"
#include "explorer/SongColumnLayout.h"
#include "explorer/SongListModel.h"
#include "explorer/TagColumns.h"
#include <QLineEdit>
#include "platform/TextCase.h"
#include "platform/OpenWindows.h"
#include "player/PlayRequests.h"
#include "player/PlayerInstallation.h"
#include "player/PlayerWindowHost.h"
#include "startup/App.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

namespace {

constexpr long SongCount = 100'000;
// The machine is shared with builds: the best of many runs is the figure that repeats.
constexpr int Repetitions = 25;

struct NoWindows : OpenWindows {
    bool IsWindowOpen(const std::string&) const override { return false; }
};
struct NoPlayer : PlayerWindowHost {
    void ShowPlayerWindow() override {}
    void PlaystuffInPlayerWindow() override {}
    void FrameTakesFocus() override {}
};

std::unique_ptr<QApplication> OffscreenApplication() {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "ovrane_bench";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

// What the process holds in use: memory freed back to the allocator is handed to the
// system first, so that a large list freed and made again does not count twice.
long ResidentKilobytes() {
    ::malloc_trim(0);
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

// A library of songs with shuffled names and ranks, and the song items of a folder holding
// every one of them in record order.
void FillLibrary(clsMain& library) {
    std::mt19937 random(7);
    for (long row = 1; row <= SongCount; ++row) {
        library.Mp3Info(Directory, row, "/home/listener/Music/Album " + std::to_string(row % 700) + "/");
        library.Mp3Info(FileName, row, "Track " + std::to_string(random() % 1'000'000) + ".mp3");
        library.Mp3Info(Present, row, "1");
        library.Mp3Info(RecordNumber, row, std::to_string(row));
        library.Mp3Info(Rank, row, std::to_string(2 + random() % 6));
    }
}

std::vector<SongItem> AllSongItems() {
    std::vector<SongItem> songs(static_cast<std::size_t>(SongCount));
    for (long row = 1; row <= SongCount; ++row)
        songs[static_cast<std::size_t>(row - 1)].Text = songs[static_cast<std::size_t>(row - 1)].Key =
            std::to_string(row);
    return songs;
}

// A jukebox window over the library with a folder "Big" of every song and an empty "Small".
struct BenchWindow {
    ScriptedDialogs Dialogs;
    NoWindows Windows;
    NoPlayer Host;
    App& Application;
    PlayerInstallation Installation{Application.AppFolder, Application.Settings, Application.PlayerSearchPending,
                                    Dialogs, [] {}};
    PlayRequests Play{Application.PlayList, Application.Library, Installation, Windows, Host, Dialogs};
    frmMain Window{Application, Play, Dialogs};
    Folder* Big = nullptr;
    Folder* Small = nullptr;

    explicit BenchWindow(App& application) : Application(application) {
        AddSongListColumns(Window.Tree());
        Big = &Window.Tree().AddRoot("Big");
        Small = &Window.Tree().AddRoot("Small");
        Window.Tree().ReplaceSongs(*Big, AllSongItems());
        Window.resize(900, 600);
        Window.show();
        Window.Tree().SelectFolder(Small);
        QApplication::processEvents();
    }

    void PaintList() { Window.PVExplorer1().SongPane()->viewport()->repaint(); }
};

void SelectingALargeFolder() {
    auto application = OffscreenApplication();
    TempFolder temp;
    App app(temp.Path());
    FillLibrary(app.Library);
    BenchWindow bench(app);
    JukeBoxTree& tree = bench.Window.Tree();
    const BenchSide selecting{[&] {
                                  tree.SelectFolder(bench.Big);
                                  bench.PaintList();
                              },
                              [&] {
                                  tree.SelectFolder(bench.Small);
                                  bench.PaintList();
                              }};
    JukeBoxTree plain;
    Folder& folder = plain.AddRoot("Big");
    const BenchSide refreshing{[&] { RefreshFolderSongs(plain, &folder, app.Library); },
                               [&] { plain.ReplaceSongs(folder, AllSongItems()); }};
    // 1.8x since the list has columns: a view with a header lays out an entry for every row
    // when its rows are reset (about 3 ms for 100,000 rows here), where a plain list did not.
    CompareInterleaved("select a 100,000-song folder until the list shows it vs RefreshFolderSongs", selecting,
                       refreshing, 1.8, {Repetitions});

    // One column click: the sort of the shown folder by name with the window's refresh,
    // against the same sort of the same rows in a tree that no window shows. The library's
    // table sort alone, the bulk of both, is printed beside them.
    const BenchSide clicking{[&] {
                                 bench.Window.Rules().OnColumnClick();
                                 bench.PaintList();
                             },
                             [&] {
                                 tree.SelectFolder(bench.Small);
                                 tree.SelectFolder(bench.Big);
                                 bench.PaintList();
                             }};
    const BenchSide sorting{[&] { SortFolderSongsForColumnClick(plain, folder, app.Library, app.Sorter, 1); },
                            [&] {
                                plain.ReplaceSongs(folder, AllSongItems());
                                RefreshFolderSongs(plain, &folder, app.Library);
                            }};
    CompareInterleaved("column-click sort of a 100,000-song folder vs the core sort", clicking, sorting, 2.0,
                       {Repetitions});

    // The floor of the sort: the folder's names taken from the library and put in order
    // without regard to case, with nothing else made.
    std::vector<std::string_view> names;
    const BenchSide plainSort{[&] {
        names.clear();
        names.reserve(static_cast<std::size_t>(folder.SongCount()));
        for (int position = 0; position < folder.SongCount(); ++position) {
            names.emplace_back(app.Library.Mp3Info(FileName, std::stol(folder.Song(position).Key)));
        }
        std::sort(names.begin(), names.end(), [](std::string_view a, std::string_view b) {
            const std::size_t common = std::min(a.size(), b.size());
            for (std::size_t k = 0; k < common; ++k) {
                const char x = AsciiLowerCase(a[k]), y = AsciiLowerCase(b[k]);
                if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
            }
            return a.size() < b.size();
        });
    }};
    CompareInterleaved("column-click sort of a 100,000-song folder, core part, vs a plain sort of the names", sorting,
                       plainSort, 1.5, {Repetitions});
}

// Tags kept for every song of the library: titles, artists of a few thousand names (some
// with marks), albums, tracks, years, genres and lengths.
void FillKeptTags(clsMain& library) {
    std::mt19937 random(11);
    const char* const first[] = {"Björk", "Ólafur", "the", "Céline", "Mötley", "Eagles", "Toto", "Daft", "Sigur", "Ry"};
    for (long row = 1; row <= SongCount; ++row) {
        KeptSongTags tags;
        tags.Title = "Song " + std::to_string(random() % 50'000);
        tags.Artist = std::string(first[random() % 10]) + " Band " + std::to_string(random() % 3'000);
        tags.Album = "Album " + std::to_string(random() % 8'000);
        tags.Track = static_cast<int>(random() % 20);
        tags.Year = std::to_string(1950 + random() % 75);
        tags.Genre = "Rock";
        tags.Seconds = static_cast<long>(60 + random() % 400);
        library.KeepTags(row, tags, SongFileState{1, 1});
    }
}

SongColumnLayout NameColumnAlone() {
    SongColumnLayout layout = DefaultSongColumnLayout();
    for (SongColumnLayout::Entry& entry : layout.Entries) entry.Shown = entry.IsName;
    return layout;
}

// The song list's tag columns and filter on the same large folder: the default columns
// against the name column alone, a header click on Artist against a plain sort of the
// artists, one letter typed in the filter against a plain scan of the kept texts.
void TagColumnsOfALargeFolder() {
    auto application = OffscreenApplication();
    TempFolder temp;
    App app(temp.Path());
    FillLibrary(app.Library);
    FillKeptTags(app.Library);
    BenchWindow columns(app);
    BenchWindow nameAlone(app);
    columns.Window.PVExplorer1().SongPane()->ApplyColumnLayout(DefaultSongColumnLayout());
    nameAlone.Window.PVExplorer1().SongPane()->ApplyColumnLayout(NameColumnAlone());
    const auto showing = [](BenchWindow& bench) {
        return BenchSide{[&bench] {
                             bench.Window.Tree().SelectFolder(bench.Big);
                             bench.PaintList();
                         },
                         [&bench] {
                             bench.Window.Tree().SelectFolder(bench.Small);
                             bench.PaintList();
                         }};
    };
    CompareInterleaved("show a 100,000-song folder with the default columns vs the name column alone", showing(columns),
                       showing(nameAlone), 1.3, {Repetitions});

    // A click on Artist's header: the folder put in artists' order and shown so, each turn
    // from the folder's first order (the direction changes from click to click).
    JukeBoxTree& tree = columns.Window.Tree();
    tree.SelectFolder(columns.Big);
    columns.PaintList();
    const BenchSide clicking{[&] {
                                 columns.Window.Rules().OnTagColumnClick(static_cast<int>(TagColumn::Artist));
                                 columns.PaintList();
                             },
                             [&] {
                                 tree.ReplaceSongs(*columns.Big, AllSongItems());
                                 RefreshFolderSongs(tree, columns.Big, app.Library);
                                 columns.PaintList();
                             }};
    std::vector<std::string> artists;
    const BenchSide plainSort{[&] {
        artists.clear();
        artists.reserve(static_cast<std::size_t>(SongCount));
        for (int position = 0; position < columns.Big->SongCount(); ++position)
            artists.push_back(app.Library.KeptTagsOf(std::stol(columns.Big->Song(position).Key)).Artist);
        std::sort(artists.begin(), artists.end(), [](std::string_view a, std::string_view b) {
            const std::size_t common = std::min(a.size(), b.size());
            for (std::size_t k = 0; k < common; ++k) {
                const char x = AsciiLowerCase(a[k]), y = AsciiLowerCase(b[k]);
                if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
            }
            return a.size() < b.size();
        });
    }};
    CompareInterleaved("column-click sort of a 100,000-song folder by Artist vs a plain sort of the artists", clicking,
                       plainSort, 1.5, {Repetitions});

    // One letter typed in the filter until the narrowed list is painted, against a look
    // for that letter in each song's name and kept texts, without regard to case.
    QLineEdit& filter = *columns.Window.PVExplorer1().FilterField();
    const BenchSide typing{[&] {
                               filter.setText("k");
                               columns.PaintList();
                           },
                           [&] {
                               filter.clear();
                               columns.PaintList();
                           }};
    std::vector<int> found;
    const auto holdsK = [](std::string_view text) {
        for (const char c : text) {
            if (c == 'k' || c == 'K') return true;
        }
        return false;
    };
    const BenchSide plainScan{[&] {
        found.clear();
        for (int position = 0; position < columns.Big->SongCount(); ++position) {
            const long record = std::stol(columns.Big->Song(position).Key);
            const KeptSongTags tags = app.Library.KeptTagsOf(record);
            if (holdsK(app.Library.Mp3Text(FileName, record)) || holdsK(tags.Title) || holdsK(tags.Artist) ||
                holdsK(tags.Album))
                found.push_back(position);
        }
    }};
    CompareInterleaved("the filter narrowing a 100,000-song folder on one letter vs a plain scan of the kept texts",
                       typing, plainScan, 2.0, {Repetitions});
    filter.clear();
}

// In fresh processes, so that memory freed by earlier work does not hide what is taken.
// Both measure from the same starting point, the library loaded; the window's figure also
// holds what the first window of a program costs (the styles, the fonts), which is
// reported on its own.
const BenchTask TreeMemory("jukebox-tree-resident-megabytes", [] {
    TempFolder temp;
    App app(temp.Path());
    FillLibrary(app.Library);
    const long before = ResidentKilobytes();
    auto tree = std::make_unique<JukeBoxTree>();
    AddSongListColumns(*tree);
    Folder& big = tree->AddRoot("Big");
    tree->ReplaceSongs(big, AllSongItems());
    tree->SelectFolder(&big);
    RefreshFolderSongs(*tree, &big, app.Library);
    return (ResidentKilobytes() - before) / 1024.0;
});

const BenchTask EmptyWindowMemory("empty-jukebox-window-resident-megabytes", [] {
    TempFolder temp;
    App app(temp.Path());
    FillLibrary(app.Library);
    const long before = ResidentKilobytes();
    auto application = OffscreenApplication();
    ScriptedDialogs dialogs;
    NoWindows windows;
    NoPlayer host;
    PlayerInstallation installation{app.AppFolder, app.Settings, app.PlayerSearchPending, dialogs, [] {}};
    PlayRequests play{app.PlayList, app.Library, installation, windows, host, dialogs};
    frmMain window(app, play, dialogs);
    AddSongListColumns(window.Tree());
    window.Tree().SelectFolder(&window.Tree().AddRoot("Small"));
    window.resize(900, 600);
    window.show();
    window.PVExplorer1().SongPane()->viewport()->repaint();
    return (ResidentKilobytes() - before) / 1024.0;
});

const BenchTask WindowMemory("jukebox-window-resident-megabytes", [] {
    TempFolder temp;
    App app(temp.Path());
    FillLibrary(app.Library);
    const long before = ResidentKilobytes();
    auto application = OffscreenApplication();
    BenchWindow bench(app);
    bench.Window.Tree().SelectFolder(bench.Big);
    bench.PaintList();
    bench.Window.PVExplorer1().SongPane()->scrollToBottom();
    bench.PaintList();
    return (ResidentKilobytes() - before) / 1024.0;
});

void WindowMemoryAgainstTheTree() {
    const double tree = RunTaskInFreshProcess("jukebox-tree-resident-megabytes");
    const double empty = RunTaskInFreshProcess("empty-jukebox-window-resident-megabytes");
    const double window = RunTaskInFreshProcess("jukebox-window-resident-megabytes");
    ReportFigure("resident memory of the tree of a 100,000-song folder", tree, "MB");
    ReportFigure("resident memory of an empty jukebox window (Qt's first window)", empty, "MB");
    ReportFigure("resident memory of a window showing that folder", window, "MB");
    const bool measured = tree > 0 && empty >= 0 && window > 0;
    ReportValue("window showing the folder, less the empty window, vs the tree",
                measured ? (window - empty) / tree : -1, "x", 2.0);
}

const BenchSuite Suite("jukebox window", [] {
    WindowMemoryAgainstTheTree();
    SelectingALargeFolder();
});

const BenchSuite TagColumnsSuite("jukebox window tag columns", TagColumnsOfALargeFolder);

}  // namespace
