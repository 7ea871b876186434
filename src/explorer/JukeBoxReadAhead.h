#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "explorer/Folder.h"
#include "explorer/JukeBoxFile.h"
#include "platform/FileStatus.h"

class JukeBoxTree;

// A jukebox file read on a thread of its own, so that a later start reads the last saved
// jukebox while it loads and checks the song library, which needs nothing of it. The tree
// then takes what was read only when that is what reading the file at that moment gives.
class JukeBoxReadAhead {
public:
    // Starts reading the file at `path`; throws when no thread can be started. The songs of
    // the first root folder whose text is `shownFirst` (the folder a later start shows) are
    // made on that thread too, since they are asked for as soon as the tree is loaded.
    explicit JukeBoxReadAhead(std::string path, std::string shownFirst = {});
    ~JukeBoxReadAhead();  // waits for the read to end
    JukeBoxReadAhead(const JukeBoxReadAhead&) = delete;
    JukeBoxReadAhead& operator=(const JukeBoxReadAhead&) = delete;

    // Loads `tree` from the file at `path` exactly as tree.LoadFromFile(path) would now. What
    // was read ahead is taken once, when it was read from this path and the file is still
    // the one it was when the read began: the same file, size and time of its last change
    // and the same header, which holds the checksum of all the rest (a change made within
    // one tick of the file system's clock leaves the time as it was, never the checksum). In
    // every other case the file is read again here.
    bool LoadInto(JukeBoxTree& tree, const std::string& path);
    // The same read without a tree: the root folders the file holds at this moment, by the
    // same rule, or why it cannot be read as a jukebox (and `roots` untouched).
    JukeBoxFile::ReadOutcome Take(const std::string& path, std::vector<std::unique_ptr<Folder>>& roots);
    // Waits for the read ahead to end (LoadInto waits by itself).
    void Wait() const;

private:
    struct FileStamp {
        FileChangeStamp Changed;
        std::string Header;
        bool operator==(const FileStamp&) const = default;
    };
    struct Read {
        std::optional<FileStamp> Stamp;  // none when the file could not be asked about
        JukeBoxFile::ReadOutcome Outcome;
        std::vector<std::unique_ptr<Folder>> Roots;
    };
    static std::optional<FileStamp> StampOf(const std::string& path);

    std::string Path;
    std::future<Read> Result;
};
