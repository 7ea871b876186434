#pragma once

#include <string>
#include <string_view>
#include <vector>

// The drives songs lie on. A drive is a mount point of the drive list (ending with the
// separator); a song lies on the longest drive root that begins its folder. A removable
// disk or a network share that is not there at a start is no longer a mount point, and
// its songs then seem to lie on the drive below it: so the roots of the drives that held
// songs are remembered in a small file of their own beside the folder list (one root per
// CR LF line), and a song whose remembered drive is not mounted now is on a disk that is
// not there, not gone.
class SongDrives {
public:
    // `mounted` are the drive roots of the drive list now; `known` those remembered.
    SongDrives(std::vector<std::string> mounted, std::vector<std::string> known);

    // The root of the drive the folder lies on, mounted now or remembered; "" for none.
    const std::string& DriveOf(std::string_view folder) const;
    bool IsMounted(const std::string& root) const;

    // The remembered roots in the file at `path`; none when there is no such file.
    static std::vector<std::string> ReadKnown(const std::string& path);
    // Replaces the file with `roots`, sorted, each once; false when it could not be written.
    static bool WriteKnown(const std::string& path, std::vector<std::string> roots);

private:
    std::vector<std::string> Mounted;  // sorted
    std::vector<std::string> Roots;    // mounted and known, longest first
};
