#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What the fuzz targets share: a work folder for the files they read, and a plain way to
// put bytes in a file and read them back. The folder is under /dev/shm when there is one:
// the atomic replace flushes every file it writes, and millions of flushes on a real disk
// would both slow the fuzzer down and wear the disk for nothing.
namespace Fuzz {

// The work folder of this process (made on first use, ends with "/"; removed at exit). It
// serves as an application folder too: its Grouping/System folder is there.
const std::string& WorkFolder();

// The input as a text.
inline std::string_view Input(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

void WriteFile(const std::string& path, std::string_view bytes);
std::string ReadFile(const std::string& path);

// Stops the run with a message, so libFuzzer keeps the input that broke a property.
[[noreturn]] void PropertyBroken(const char* what);

}  // namespace Fuzz
