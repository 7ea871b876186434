#include "frame/SongFileDrop.h"

#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "explorer/JukeBoxTree.h"
#include "jukebox/CategoryGrouping.h"
#include "jukebox/FolderSongRefresh.h"
#include "jukebox/JukeBoxWindowRegistry.h"
#include "library/SongRecord.h"
#include "library/SongRecordQuestions.h"
#include "library/clsMain.h"
#include "platform/AtomicFile.h"
#include "platform/FolderListing.h"
#include "scan/ScanHelpers.h"

namespace {

std::size_t NameStart(const std::string& path) { return path.find_last_of('/') + 1; }

}  // namespace

SongFileDrop::SongFileDrop(clsMain& library, JukeBoxWindowRegistry& registry,
                           FolderTreeWalk::OtherFileSystemTest otherFileSystem)
    : Library(library), Registry(registry), OtherFileSystem(std::move(otherFileSystem)) {}

std::vector<std::string> SongFileDrop::SongFilesOf(const std::vector<std::string>& paths) const {
    std::vector<std::string> files;
    std::unordered_set<std::string> seen;
    const auto take = [&](std::string file) {
        if (seen.insert(file).second) files.push_back(std::move(file));
    };
    const FolderTreeWalk walk(MatchesSongPattern, OtherFileSystem);
    for (const std::string& given : paths) {
        // A NUL would cut the path short and name something else.
        if (given.empty() || given.front() != '/' || given.find('\0') != std::string::npos) continue;
        // One song, one path: "/music/./a.mp3" and "/music//a.mp3" are "/music/a.mp3".
        const std::string path = std::filesystem::path(given).lexically_normal().string();
        if (FolderExists(path)) {
            walk.Walk(path, [&](const std::string& folder, std::vector<std::string>& names) {
                if (!IsExcludedSongFolder(folder))
                    for (const std::string& name : names) take(folder + name);
                return true;
            });
        } else if (path.back() != '/' && MatchesSongPattern(std::string_view(path).substr(NameStart(path))) &&
                   FileExists(path)) {
            take(path);
        }
    }
    return files;
}

std::unordered_map<std::string, long> SongFileDrop::RecordsOfSongFiles(const std::vector<std::string>& files) {
    std::unordered_map<std::string, long> recordOfPath;
    const auto learn = [&](long first) {
        for (long row = first; row <= Library.UBoundOfMp3Array(); ++row)
            recordOfPath.emplace(SongPathOfRecord(Library, row), row);
    };
    learn(1);
    const long before = Library.UBoundOfMp3Array();
    for (const std::string& file : files) {
        if (recordOfPath.count(file) == 0 && file.find('/') != std::string::npos)
            Library.AppendNewSong(file.substr(0, NameStart(file)), file.substr(NameStart(file)));
    }
    if (Library.UBoundOfMp3Array() > before) {
        // As Bring In New Songs takes them: the library's own rules first, then every open
        // jukebox files what is new to it.
        Library.DeleteIdenticalFileNamesAndPaths(before);
        Library.WriteOutMp3DirectoryLocations();
        learn(before + 1);
        if (Library.UBoundOfMp3Array() > before) GroupNewSongs(Library, Registry.OpenJukeBoxes(), before + 1, true, "");
    }
    return recordOfPath;
}

int SongFileDrop::AddSongsToFolder(const JukeBoxWindowEntry& window, Folder& folder, const std::vector<long>& records,
                                   bool everyPlace) {
    std::unordered_set<std::string> held;
    if (!everyPlace)
        for (const SongItem& song : folder.Songs()) held.insert(song.Key);
    std::vector<SongItem> added;
    for (const long record : records) {
        if (record < 1 || record > Library.UBoundOfMp3Array() || !IsRecordPresent(Library, record)) continue;
        SongItem item;
        item.Key = Library.Mp3Info(RecordNumber, record);
        if (!everyPlace && !held.insert(item.Key).second) continue;
        item.Text = item.Key;
        item.Image = item.SelectedImage = RankOfRecord(Library, record);
        added.push_back(std::move(item));
    }
    if (added.empty()) return 0;
    const int count = static_cast<int>(added.size());
    window.Tree.AppendSongs(folder, std::move(added));
    if (window.Tree.selectednode() == &folder) RefreshFolderSongs(window.Tree, &folder, Library);
    window.IsFormDirty = true;
    return count;
}

int SongFileDrop::DropOnFolder(const JukeBoxWindowEntry& window, Folder& folder,
                               const std::vector<std::string>& paths) {
    const std::vector<std::string> files = SongFilesOf(paths);
    if (files.empty()) return 0;
    const std::unordered_map<std::string, long> recordOfPath = RecordsOfSongFiles(files);
    std::vector<long> records;
    for (const std::string& file : files) {
        const auto record = recordOfPath.find(file);
        if (record != recordOfPath.end()) records.push_back(record->second);
    }
    return AddSongsToFolder(window, folder, records, false);
}
