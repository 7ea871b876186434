#pragma once

#include <sys/mount.h>

#include <string>

#include "support/TempFolder.h"

// A file system of its own, a few pages of memory in size, mounted over a temporary folder:
// where a test needs a disk that fills up or one that takes no writes. Mounting needs root;
// Mounted() tells whether it worked, so a test can skip without it.
class SmallFileSystem {
public:
    explicit SmallFileSystem(int kilobytes) {
        const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0700";
        IsMounted = ::mount("ovrane-test", Root().c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallFileSystem() {
        if (IsMounted) ::umount2(Root().c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool Mounted() const { return IsMounted; }
    // The folder of the file system, ending with the separator.
    const std::string& Path() const { return Folder.Path(); }

    // Every file stays readable; no file takes a write any more, whoever asks.
    bool MakeReadOnly() const {
        return ::mount(nullptr, Root().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::string Root() const { return Folder.Path().substr(0, Folder.Path().size() - 1); }

    TempFolder Folder;
    bool IsMounted = false;
};
