#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "explorer/JukeBoxFile.h"
#include "explorer/JukeBoxTree.h"
#include "support/HugeFile.h"
#include "support/TestFiles.h"

// Paths named like jukebox files that hold none, as a person meets them: another file
// renamed, a file damaged or cut short on its way, a huge disk image, a folder, an empty
// file. Each comes with the reason the program gives for it.
struct BadJukeBoxFile {
    std::string What;
    std::string Path;
    std::string Reason;  // after "cannot be read as a jukebox: "
};

// Made in `folder` (which ends with the separator).
inline std::vector<BadJukeBoxFile> MakeBadJukeBoxFiles(const std::string& folder) {
    JukeBoxTree tree;
    Folder& all = tree.AddRoot("All Songs");
    for (int record = 1; record <= 3; ++record) tree.AddSong(all, std::to_string(record), 2, 2, std::to_string(record));
    tree.AddRoot("New");
    const std::string goodPath = folder + "good.juk.bytes";
    tree.Save(goodPath);
    const std::string good = ReadBytes(goodPath);
    std::filesystem::remove(goodPath);

    const std::string notAJukeBox = "it is not a jukebox file, or its beginning is damaged.";
    std::vector<BadJukeBoxFile> files{
        {"random bytes", folder + "random.juk", notAJukeBox},
        {"a damaged header", folder + "header.juk", notAJukeBox},
        {"a truncated file", folder + "truncated.juk", "the file is cut short."},
        {"a file damaged after its header", folder + "damaged.juk", "its content is damaged."},
        {"a 2 GB sparse file", folder + "sparse.juk", notAJukeBox},
        {"a 2 GB sparse file under a jukebox header", folder + "huge.juk",
         "it is larger than any jukebox file that Ovrane writes."},
        {"a folder", folder + "folder.juk", "it is a folder, not a file."},
        {"an empty file", folder + "empty.juk", "the file is empty."},
    };
    std::mt19937 random(2027);
    std::string bytes(2000, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    WriteBytes(files[0].Path, bytes);
    std::string header = good;
    header[3] = static_cast<char>(header[3] ^ 0x20);
    WriteBytes(files[1].Path, header);
    WriteBytes(files[2].Path, good.substr(0, good.size() / 2 + 5));
    std::string damaged = good;
    damaged[damaged.size() - 9] = static_cast<char>(damaged[damaged.size() - 9] ^ 1);
    WriteBytes(files[3].Path, damaged);
    constexpr std::uint64_t TwoGB = std::uint64_t{1} << 31;
    MakeHugeFile(files[4].Path, TwoGB);
    // A header that claims the whole 2 GB as its payload, which is all a hole.
    std::string claim = good.substr(0, JukeBoxFile::HeaderSize);
    const std::uint64_t payload = TwoGB - JukeBoxFile::HeaderSize;
    for (int k = 0; k < 8; ++k) claim[12 + static_cast<std::size_t>(k)] = static_cast<char>(payload >> (8 * k));
    WriteBytes(files[5].Path, claim);
    std::filesystem::resize_file(files[5].Path, TwoGB);
    std::filesystem::create_directory(files[6].Path);
    WriteBytes(files[7].Path, "");
    return files;
}

// What a save could change about a path: its kind, the file it is, its size, the time of its
// last change and, for a small file, its bytes (for a folder, what it holds).
inline std::string StateOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "gone";
    std::string state = std::to_string(info.st_mode) + " " + std::to_string(info.st_ino) + " " +
                        std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
                        std::to_string(info.st_mtim.tv_nsec);
    if (S_ISDIR(info.st_mode)) {
        for (const auto& entry : std::filesystem::directory_iterator(path)) state += " " + entry.path().string();
    } else if (S_ISREG(info.st_mode) && info.st_size < (1 << 20)) {
        state += " " + ReadBytes(path);
    }
    return state;
}
