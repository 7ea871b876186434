#pragma once

#include <cstddef>

// Asks the system to back a large block of fresh memory with large pages (2 MiB on x86-64),
// for a block that is about to be filled from end to end: the list of a folder with a
// hundred thousand songs is then made with a few dozen page faults in place of thousands.
// Only the whole large pages inside the block are asked for; a small block, or a system
// that says no, is left as it is. Nothing about the memory's content or use changes.
void AskForLargePages(void* start, std::size_t bytes);
