/*
 * Passes the kernel a hint for the whole 2 MiB pages inside a memory block.
 */
#include "platform/LargePages.h"

#include <sys/mman.h>

#include <cstdint>

void AskForLargePages(void* start, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t LargePage = std::uintptr_t{2} << 20;
    // The start rounds up and the end down: 3 MiB to 9 MiB asks for 4 to 8.
    const auto first = (reinterpret_cast<std::uintptr_t>(start) + LargePage - 1) & ~(LargePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(LargePage - 1);
    // A refusal only means small pages, as before.
    if (end > first) (void)::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)start;
    (void)bytes;
#endif
}
