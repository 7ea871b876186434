#pragma once

#include <cstdint>
#include <string>

// Files the program opens only to show them to the user: the background picture, the help
// and the tips beside the program, the read-me. Any of them may have been replaced by
// something that is no file to show: a FIFO, whose opening waits for a writer that never
// comes, a device, or a file so large that reading it freezes the window and fills the
// memory. Each kind has a largest size; a larger file is refused like a missing one.
inline constexpr std::uint64_t MaxPictureFileBytes = 32u << 20;  // a large photograph
inline constexpr std::uint64_t MaxHelpFileBytes = 1u << 20;      // the help is about 12 KB
inline constexpr std::uint64_t MaxTipFileBytes = 256u << 10;     // thousands of tips
inline constexpr std::uint64_t MaxReadMeFileBytes = 1u << 20;    // the read-me is about 3 KB

// True for a regular file (a link to one counts) of at most `maxBytes`, asked without
// opening it.
bool IsFileToShow(const std::string& path, std::uint64_t maxBytes);

// Reads such a file whole; false, and `content` unchanged, when it is none. Never waits on a
// FIFO and never reads more than `maxBytes`, even from a file that grows meanwhile.
bool ReadFileToShow(const std::string& path, std::uint64_t maxBytes, std::string& content);
