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
    CompareInterleaved("select a 100,000-song folder until the list shows it vs RefreshFolderSongs", selecting,
                       refreshing, 1.5, {Repetitions});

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

}  // namespace
