/*
 * Lays out empty files and folders for benchmarks. Failures are passed over silently, and parents
 * are not created, so the root must already exist and end with a separator.
 */
#include "BenchTrees.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void MakeFolder(const std::string& path) { ::mkdir(path.c_str(), 0755); }

void MakeEmptyFile(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor >= 0) ::close(descriptor);
}

void MakeScanTree(const std::string& root) {
    int folderNumber = 0;
    for (int top = 0; top < 20; ++top) {
        const std::string topFolder = root + "t" + std::to_string(top) + "/";
        MakeFolder(topFolder);
        for (int k = 0; k < 1000; ++k) {
            // Number 0 is the top folder itself, so each top counts 1 + 999 = 1,000 folders.
            const std::string folder = k == 0 ? topFolder : topFolder + "f" + std::to_string(k) + "/";
            if (k != 0) MakeFolder(folder);
            // The counter runs on across the top folders: 20,000 / 4 = 5,000 hold a song.
            const bool holdsSong = folderNumber++ % 4 == 0;
            for (int f = 0; f < 5; ++f) {
                if (holdsSong && f == 2) {
                    MakeEmptyFile(folder + "Track " + std::to_string(k) + (k % 2 ? ".MP3" : ".mp3"));
                } else {
                    MakeEmptyFile(folder + "file" + std::to_string(f) + (f % 2 ? ".txt" : ".jpg"));
                }
            }
        }
    }
}
