#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A file replaced by a new one (a song whose tags were saved through a new file and a
// rename) would otherwise belong to whoever saved it and carry the time of the save: the
// old file's owner and times are taken before, and given to the new file afterwards.
struct FileOwnerAndTimes {
    std::uint32_t Owner = 0, Group = 0;
    std::int64_t ReadSeconds = 0, ReadNanoseconds = 0;
    std::int64_t ModifiedSeconds = 0, ModifiedNanoseconds = 0;
};

// Those of the file at `path` (a link followed); none when it cannot be looked at.
std::optional<FileOwnerAndTimes> OwnerAndTimesOf(const std::string& path);

// Gives them to the file at `path` as far as the user may: the times to a file the user
// owns, the owner only to the administrator (anyone else may not give a file away, and the
// file then stays the user's own); the group where the user belongs to it.
void GiveOwnerAndTimes(const std::string& path, const FileOwnerAndTimes& wanted);

// Why the file at `path` cannot be replaced by a new one, in words for a message; "" when
// it can. A missing file, anything but a regular file, a file whose owner has no write
// permission (the user made it read-only), one the user may not write, and a file in a
// folder that takes no new file, each have their own reason.
std::string WhyFileCannotBeReplaced(const std::string& path);
