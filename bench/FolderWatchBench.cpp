// 10,000 songs copied into a watched music folder while the program runs, filed into the
// open jukebox by the watch, against the same copy followed by Bring In New Songs over the
// same files; and the longest time the watch kept the window from answering.
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "BenchHarness.h"
#include "support/ScriptedDialogs.h"
#include "frame/BringInNewSongs.h"
#include "frame/MusicFolderWatch.h"
#include "library/clsINI.h"
#include "platform/SearchingWindow.h"
#include "scan/DiskScanner.h"
#include "startup/App.h"
#include "support/PlainJukeBoxWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/SilentMp3.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int KnownSongs = 1'000;
constexpr int CopiedSongs = 10'000;

struct NoSearchingWindow : SearchingWindow {
    void ShowWithLabel(const std::string&) override {}
    void Close() override {}
};

// A library of 1,000 songs in one music folder with the sample jukebox open, and 10,000
// songs waiting in a folder beside it to be copied in.
struct CopyMachine {
    BenchFolder Folder{LibraryFolderBase()};
    std::string Music = Folder.Path() + "Music/";
    std::string Waiting = Folder.Path() + "Waiting/";
    std::unique_ptr<App> Application;
    std::unique_ptr<PlainWindows> Windows;

    CopyMachine() {
        std::filesystem::create_directories(Folder.Path() + "app/Grouping/System");
        std::filesystem::create_directories(Music);
        std::filesystem::create_directories(Waiting);
        Application = std::make_unique<App>(Folder.Path() + "app/");
        Application->Settings.CreateNewIniFile(Application->SettingsFilePath);
        clsMain& library = Application->Library;
        for (int k = 1; k <= KnownSongs; ++k) {
            const std::string name = "Known " + std::to_string(k) + ".mp3";
            WritePlainFile(Music + name, SilentMp3Bytes(0.05) + name);
            library.AppendNewSong(Music, name);
        }
        library.WriteOutMp3DirectoryLocations();
        for (int k = 1; k <= CopiedSongs; ++k) {
            const std::string name = "Copied " + std::to_string(k) + ".mp3";
            WritePlainFile(Waiting + name, SilentMp3Bytes(0.05) + name);
        }
        Windows = std::make_unique<PlainWindows>(library);
        Windows->Registry.BuildInitialJukeBox();
    }

    // As a file manager copies them: each read and written whole.
    void CopyIn() const {
        std::string bytes;
        for (int k = 1; k <= CopiedSongs; ++k) {
            const std::string name = "Copied " + std::to_string(k) + ".mp3";
            ReadPlainFile(Waiting + name, bytes);
            WritePlainFile(Music + name, bytes);
        }
    }
    bool AllFiled() {
        return Application->Library.UBoundOfMp3Array() == KnownSongs + CopiedSongs &&
               Windows->Window(1).JukeBox.FindFolder(nullptr, "All Songs")->SongCount() == KnownSongs + CopiedSongs;
    }
};

void CopiedSongsFiledByTheWatch() {
    std::unique_ptr<CopyMachine> machine;
    std::unique_ptr<MusicFolderWatch> watch;
    double longest = 0;
    const BenchSide watched{
        [&] {
            std::thread copier([&] { machine->CopyIn(); });
            // The event loop: wait for the kernel's news or the next work, then do it.
            std::optional<Clock::time_point> next = Clock::now();
            while (!machine->AllFiled()) {
                const auto wait = next ? std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now())
                                       : std::chrono::milliseconds(100);
                pollfd news{watch->FileDescriptor(), POLLIN, 0};
                ::poll(&news, 1, static_cast<int>(std::clamp<long>(wait.count(), 0, 100)));
                const Clock::time_point start = Clock::now();
                watch->TakeEvents(start);
                next = watch->Work(start, std::chrono::milliseconds(50));
                longest = std::max(longest, std::chrono::duration<double>(Clock::now() - start).count());
            }
            copier.join();
        },
        [&] {
            watch.reset();
            machine = std::make_unique<CopyMachine>();
            watch = std::make_unique<MusicFolderWatch>(machine->Application->Library, machine->Application->Settings,
                                                       machine->Windows->Registry, nullptr);
            watch->Start();
            while (!watch->WatchesEveryFolder()) watch->Work(Clock::now(), std::chrono::milliseconds(50));
        }};
    NoSearchingWindow searching;
    ScriptedDialogs dialogs;
    std::unique_ptr<BringInNewSongs> bringing;
    const BenchSide brought{[&] {
                                machine->CopyIn();
                                bringing->mnuNewSongsNormalLocations_Click();
                                if (!machine->AllFiled()) std::printf("(Bring In New Songs missed songs)\n");
                            },
                            [&] {
                                watch.reset();
                                machine = std::make_unique<CopyMachine>();
                                App& app = *machine->Application;
                                bringing = std::make_unique<BringInNewSongs>(
                                    app.Library, app.Settings, machine->Windows->Registry, searching, dialogs,
                                    [] { return std::unique_ptr<DiskScanner>(); }, nullptr);
                            }};
    CompareInterleaved("10,000 songs copied into a watched folder and filed vs the copy and Bring In New Songs",
                       watched, brought, 1.5, {.Rounds = 5, .SettleDisk = true});
    ReportValue("  longest time the watch kept the window from answering", longest * 1000, "ms", 100);
}

const BenchSuite FolderWatch("folder watch", CopiedSongsFiledByTheWatch);

}  // namespace
