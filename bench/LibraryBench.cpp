#include <malloc.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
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

// An application folder with a library of SongCount rows, under `base`.
struct LibraryFolder {
    explicit LibraryFolder(const std::string& base) : Folder(base) {
        std::filesystem::create_directories(Folder.Path() + "Grouping/System");
        application = std::make_unique<App>(Folder.Path());
        application->Settings.CreateNewIniFile(application->SettingsFilePath);
        FillLibrary(application->Library, SongCount);
    }
    BenchFolder Folder;
    std::unique_ptr<App> application;
};

// Save, then a load into a fresh library as a start-up makes it (settings first), against a
// plain write and read of the same bytes. Both in memory: the codec is measured, not the
// disk; the flush of the atomic replace has a line of its own below.
void SaveAndFreshLoad() {
    LibraryFolder library(MemoryFolderBase());
    App& saved = *library.application;
    std::unique_ptr<App> loaded;
    bool ok = true;
    const BenchSide ours{[&] {
                             saved.Library.Save();
                             loaded = std::make_unique<App>(library.Folder.Path());
                             loaded->Settings.GetandLoadIniInfo(loaded->SettingsFilePath);
                             ok = ok && loaded->Library.LoadMain() && loaded->Library.UBoundOfMp3Array() == SongCount;
                         },
                         [&] {
                             loaded.reset();
                             ReleaseFreeMemory();
                         }};
    saved.Library.Save();
    const std::string bytes = ReadBytes(saved.Library.RecordsFilePath());
    const std::string raw = library.Folder.Path() + "raw.bin";
    const BenchSide baseline{[&] {
                                 std::string back;
                                 ok = ok && WritePlainFile(raw, bytes) && ReadPlainFile(raw, back);
                             },
                             ReleaseFreeMemory};
    CompareInterleaved("library Save + fresh LoadMain, 100,000 records vs plain write + read", ours, baseline, 3.0);
    if (!ok) ReportValue("  library save and load (FAILED)", -1, "", 0);
}

// What the flush of the atomic replace costs: the same save on the disk and in memory.
void SaveFlushCost() {
    LibraryFolder onDisk(LibraryFolderBase());
    LibraryFolder inMemory(MemoryFolderBase());
    CompareInterleaved(
        "  library Save on the disk (" + FileSystemNameOf(LibraryFolderBase()) + ", with flush) vs in memory",
        {[&] { onDisk.application->Library.Save(); }}, {[&] { inMemory.application->Library.Save(); }}, 0,
        {.Rounds = 5, .SettleDisk = true});
}

void SortByFileName() {
    TempFolder folder;
    App app(folder.Path());
    FillLibrary(app.Library, SongCount);
    std::vector<std::string> names;
    for (long row = 1; row <= SongCount; ++row) names.push_back(app.Library.Mp3Info(FileName, row));

    std::vector<std::string> keys;
    CompareInterleaved(
        "Sort of 100,000 rows by FileName vs std::sort of keys",
        {[&] { app.Library.Sort(true, true, FileName); }, [&] { app.Library.Sort(true, false, RecordNumber); }},
        {[&] { std::sort(keys.begin(), keys.end()); },
         [&] {
             keys.clear();
             for (const std::string& name : names) keys.push_back(LowerCaseForm(name));
         }},
        2.0);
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
    const BenchSide ours{[&] {
        for (const std::string& path : paths) found += editor.LoadMP3(path) && editor.TagExists();
    }};
    const BenchSide baseline{[&] {
        char block[128];
        for (const std::string& path : paths) {
            const int descriptor = ::open(path.c_str(), O_RDONLY);
            const off_t size = ::lseek(descriptor, 0, SEEK_END);
            found += ::pread(descriptor, block, 128, size - 128) == 128;
            ::close(descriptor);
        }
    }};
    CompareInterleaved("LoadMP3 of 10,000 files vs open + read of the last 128 B", ours, baseline, 1.5);
}

// A tag edit writes its 128 bytes in place and flushes them; the baseline is the same write
// done bare, so a copy of the song would show as a ratio in the hundreds.
void SaveTag() {
    BenchFolder folder(LibraryFolderBase());
    const std::string song = folder.Path() + "song.mp3";
    WriteBytes(song, std::string(10 * 1024 * 1024, '\xFB') + "TAG" + std::string(124, ' ') + '\x11');
    QuietDisk();
    MP3TagEditor editor;
    editor.LoadMP3(song);
    int edits = 0;
    const BenchSide saving{[&] {
        editor.Title("Edit " + std::to_string(++edits));
        editor.SaveMP3();
    }};
    const std::string block = "TAG" + std::string(124, 'b') + '\x11';
    const BenchSide writing{[&] {
        const int descriptor = ::open(song.c_str(), O_RDWR);
        const off_t size = ::lseek(descriptor, 0, SEEK_END);
        if (::pwrite(descriptor, block.data(), block.size(), size - 128) != 128 || ::fsync(descriptor) != 0) {
            std::printf("pwrite failed\n");
        }
        ::close(descriptor);
    }};
    CompareInterleaved(
        "SaveMP3 of a 10 MB song (" + FileSystemNameOf(folder.Path()) + ") vs open + pwrite 128 B + fsync", saving,
        writing, 2.0, {20});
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

// The tags a library keeps of each of its songs, as a tag reader gives them.
void KeepTagsOfEverySong(clsMain& library) {
    for (long row = 1; row <= library.UBoundOfMp3Array(); ++row)
        library.KeepTags(row,
                         {"Song number " + std::to_string(row % 1000), "Artist " + std::to_string(row % 3000),
                          "Album " + std::to_string(row % 9000), static_cast<int>(row % 20 + 1),
                          std::to_string(1950 + row % 70), row % 3 == 0 ? "Rock" : "Jazz", 120 + row % 300},
                         {4'000'000 + static_cast<std::uint64_t>(row), 1'700'000'000'000'000'000 + row});
}

// The bytes of the kept tags' texts in the records file, without their byte counts.
double KeptTagMegabytes(const clsMain& library) {
    std::size_t bytes = 0;
    for (long row = 1; row <= library.UBoundOfMp3Array(); ++row) {
        for (int field = KeptTitle; field <= KeptFileState; ++field) bytes += library.Mp3Text(field, row).size();
    }
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// What a later start holds of its library once loaded, with or without the songs' tags: the
// library is made and saved first, and given back before the load is measured.
double LoadedLibraryMegabytes(bool withTags, double* tagMegabytes) {
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() + "Grouping/System");
    {
        App made(folder.Path());
        made.Settings.CreateNewIniFile(made.SettingsFilePath);
        FillLibrary(made.Library, SongCount);
        if (withTags) KeepTagsOfEverySong(made.Library);
        if (tagMegabytes != nullptr) *tagMegabytes = KeptTagMegabytes(made.Library);
        if (!made.Library.Save()) return -1;
    }
    ::malloc_trim(0);
    const long before = ResidentKilobytes();
    App app(folder.Path());
    app.Settings.GetandLoadIniInfo(app.SettingsFilePath);
    if (!app.Library.LoadMain()) return -1;
    return (ResidentKilobytes() - before) / 1024.0;
}

const BenchTask LoadedLibraryMemory("loaded-library-resident-megabytes",
                                    [] { return LoadedLibraryMegabytes(false, nullptr); });
const BenchTask LoadedTaggedLibraryMemory("loaded-tagged-library-resident-megabytes",
                                          [] { return LoadedLibraryMegabytes(true, nullptr); });
const BenchTask KeptTagTexts("kept-tag-text-megabytes", [] {
    TempFolder folder;
    App app(folder.Path());
    FillLibrary(app.Library, SongCount);
    KeepTagsOfEverySong(app.Library);
    return KeptTagMegabytes(app.Library);
});

void ResidentMemory() {
    ReportValue("resident memory of a 100,000-record library", RunTaskInFreshProcess("library-resident-megabytes"),
                "MB", 64);
    const double plain = RunTaskInFreshProcess("loaded-library-resident-megabytes");
    const double tagged = RunTaskInFreshProcess("loaded-tagged-library-resident-megabytes");
    const double texts = RunTaskInFreshProcess("kept-tag-text-megabytes");
    ReportFigure("resident memory of a loaded 100,000-record library", plain, "MB");
    ReportFigure("resident memory of the same library loaded with its songs' tags", tagged, "MB");
    ReportFigure("the texts of those tags", texts, "MB");
    // The tags' byte counts (14 bytes a song) and the one place a record held for them
    // (8 bytes) come on top of their texts.
    ReportValue("loaded library: what the tags add, over their texts", texts > 0 ? (tagged - plain) / texts : -1, "x",
                1.5);
}

const BenchSuite Memory("library memory", ResidentMemory);
const BenchSuite Codec("library save and load", [] {
    SaveAndFreshLoad();
    SaveFlushCost();
});
const BenchSuite Sorting("library sort", SortByFileName);
const BenchSuite Tags("library tags", [] {
    LoadTags();
    SaveTag();
});

}  // namespace
