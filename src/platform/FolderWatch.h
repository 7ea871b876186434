#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the kernel said about one watched folder.
struct FolderWatchEvent {
    enum class Kind {
        FileWritten,    // a file's writer closed it
        MovedIn,        // an entry was renamed or moved into the folder
        MovedOut,       // an entry was renamed or moved out of the folder
        Deleted,        // an entry was deleted
        FolderCreated,  // a folder was made in the folder
        WatchGone,      // the folder is gone, or its disk was taken away
        DiskTakenAway,  // the file system the folder lies on was unmounted
        EventsLost,     // the kernel's queue overflowed: anything may have changed
    };
    Kind What = Kind::FileWritten;
    int Watch = -1;            // the folder, as Watch() numbered it
    bool IsFolder = false;     // the entry is a folder
    std::uint32_t Cookie = 0;  // the same for the two halves of one rename
    std::string Name;          // the entry's name within the folder
};

// The kernel's notifications of changes to folders (inotify): one descriptor that becomes
// readable when there is something to read, and a watch number per folder.
class FolderWatch {
public:
    // The call that adds a folder's watch, inotify_add_watch by default; a test hands in one
    // that fails as the kernel does when its limits are reached.
    using AddWatchCall = std::function<int(int descriptor, const char* path, std::uint32_t mask)>;

    explicit FolderWatch(AddWatchCall addWatch = {});
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // False when the kernel gave no descriptor (its limit of instances per user).
    bool IsOpen() const { return Descriptor >= 0; }
    int FileDescriptor() const { return Descriptor; }

    enum class Outcome {
        Watched,       // `watch` numbers the folder
        LimitReached,  // the kernel's count of watches (or its memory) is used up
        NotWatched,    // no such folder, no right to read it, a link, or no descriptor
    };
    // Watches the folder (not a symbolic link to one, not the folders below it).
    Outcome Watch(const std::string& folder, int& watch);
    void Unwatch(int watch);

    // Every event the kernel holds now, without waiting; none when there is nothing.
    std::vector<FolderWatchEvent> ReadEvents();

private:
    int Descriptor = -1;
    AddWatchCall AddWatch;
};
