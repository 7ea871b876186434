#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <random>

#include "BenchHarness.h"
#include "library/SongRecord.h"
#include "platform/AtomicFile.h"
#include "platform/TextCase.h"
#include "startup/App.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "tags/MP3TagEditor.h"

namespace {

constexpr long SongCount = 100000;

// Song names and folders as a real collection has them: mixed case, some shared folders.
void FillLibrary(clsMain& library, long count) {
    std::mt19937 random(42);
    const char* words[] = {"Hotel", "california", "Rock", "blue", "Moon", "Night", "ÄRGER", "song", "Live", "Mix"};
    for (long row = 1; row <= count; ++row) {
        std::string name = words[random() % 10];
        name += " ";
        name += words[random() % 10];
        name += " " + std::to_string(random() % 100000) + ".mp3";
        library.Mp3Info(Directory, row, "/home/listener/Music/Artist " + std::to_string(row % 500) + "/Album/");
        library.Mp3Info(FileName, row, std::move(name));
        library.Mp3Info(Present, row, "1");
        library.Mp3Info(RecordNumber, row, std::to_string(row));
        library.Mp3Info(Rank, row, "2");
    }
}

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

void SaveAndLoad() {
    QuietDisk();
    TempFolder folder;
    folder.Make("Grouping/System");
    App app(folder.Path());
    app.Settings.CreateNewIniFile(app.SettingsFilePath);
    FillLibrary(app.Library, SongCount);

    const double ours = BestSeconds(5, [&] {
        app.Library.Save();
        app.Library.LoadMain();
    });
    const std::string bytes = ReadBytes(app.Library.RecordsFilePath());
    const std::string raw = folder.Path() + "raw.bin";
    const double baseline = BestSeconds(5, [&] {
        ReplaceFileAtomically(raw, bytes);
        std::string back;
        ReadWholeFile(raw, back);
    });
    ReportRatio("library Save + LoadMain, 100,000 records", ours, baseline, 3.0);
}

void SortByFileName() {
    TempFolder folder;
    App app(folder.Path());
    FillLibrary(app.Library, SongCount);
    std::vector<std::string> names;
    for (long row = 1; row <= SongCount; ++row) names.push_back(app.Library.Mp3Info(FileName, row));

    const double ours = BestSeconds(
        3, [&] { app.Library.Sort(true, true, FileName); }, [&] { app.Library.Sort(true, false, RecordNumber); });
    std::vector<std::string> keys;
    const double baseline = BestSeconds(
        3, [&] { std::sort(keys.begin(), keys.end()); },
        [&] {
            keys.clear();
            for (const std::string& name : names) keys.push_back(LowerCaseForm(name));
        });
    ReportRatio("Sort of 100,000 rows by FileName vs std::sort of keys", ours, baseline, 2.0);
}

void LoadTags() {
    TempFolder folder;
    constexpr int FileCount = 10000;
    std::vector<std::string> paths;
    std::string tag = "TAG" + std::string(124, ' ') + '\x11';
    for (int k = 0; k < FileCount; ++k) {
        paths.push_back(folder.Path() + std::to_string(k) + ".mp3");
        WriteBytes(paths.back(), std::string(2000 + k % 50, '\xFB') + tag);
    }
    MP3TagEditor editor;
    long found = 0;
    const double ours = BestSeconds(3, [&] {
        for (const std::string& path : paths) found += editor.LoadMP3(path) && editor.TagExists();
    });
    const double baseline = BestSeconds(3, [&] {
        char block[128];
        for (const std::string& path : paths) {
            const int descriptor = ::open(path.c_str(), O_RDONLY);
            const off_t size = ::lseek(descriptor, 0, SEEK_END);
            found += ::pread(descriptor, block, 128, size - 128) == 128;
            ::close(descriptor);
        }
    });
    ReportRatio("LoadMP3 of 10,000 files vs open + read of the last 128 B", ours, baseline, 1.5);
}

// A tag edit writes its 128 bytes in place and flushes them; the baseline is the same write
// done bare, so a copy of the song would show as a ratio in the hundreds.
void SaveTag() {
    TempFolder folder;
    const std::string song = folder.Path() + "song.mp3";
    WriteBytes(song, std::string(10 * 1024 * 1024, '\xFB') + "TAG" + std::string(124, ' ') + '\x11');
    QuietDisk();
    MP3TagEditor editor;
    editor.LoadMP3(song);
    int edits = 0;
    const double ours = BestSeconds(20, [&] {
        editor.Title("Edit " + std::to_string(++edits));
        editor.SaveMP3();
    });
    const std::string block = "TAG" + std::string(124, 'b') + '\x11';
    const double baseline = BestSeconds(20, [&] {
        const int descriptor = ::open(song.c_str(), O_RDWR);
        const off_t size = ::lseek(descriptor, 0, SEEK_END);
        if (::pwrite(descriptor, block.data(), block.size(), size - 128) != 128 || ::fsync(descriptor) != 0) {
            std::printf("pwrite failed\n");
        }
        ::close(descriptor);
    });
    ReportRatio("SaveMP3 of a 10 MB song vs open + pwrite 128 B + fsync", ours, baseline, 2.0);
}

// In a fresh process: the memory that earlier benchmarks freed would otherwise be reused
// and hide what the library takes.
const BenchTask LibraryMemory("library-resident-megabytes", [] {
    TempFolder folder;
    const long before = ResidentKilobytes();
    App app(folder.Path());
    FillLibrary(app.Library, SongCount);
    return (ResidentKilobytes() - before) / 1024.0;
});

void ResidentMemory() {
    ReportValue("resident memory of a 100,000-record library", RunTaskInFreshProcess("library-resident-megabytes"), "MB", 64);
}

const BenchSuite Suite("library", [] {
    ResidentMemory();
    SaveAndLoad();
    SortByFileName();
    LoadTags();
    SaveTag();
});

}  // namespace
