#pragma once

#include <cstdint>

// Which file system a folder lies on; two folders on the same one have the same id. The
// platform's own device number stays inside the platform layer.
using FileSystemId = std::uint64_t;
