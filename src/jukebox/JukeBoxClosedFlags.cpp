/*
 * Maps window indices, which start at 1, onto a zero-based vector of flags, with a range check
 * before an element is touched.
 */
#include "jukebox/JukeBoxClosedFlags.h"

#include <charconv>

long JukeBoxClosedFlags::AddWindow(long index) {
    if (index < 1) return 0;
    if (index > UBound()) Flags.resize(static_cast<std::size_t>(index), false);
    Flags[static_cast<std::size_t>(index - 1)] = false;
    return index;
}

bool JukeBoxClosedFlags::IsClosed(long index) const {
    return index >= 1 && index <= UBound() && Flags[static_cast<std::size_t>(index - 1)];
}

void JukeBoxClosedFlags::MarkClosedByTag(const std::string& tag) {
    long index = 0;
    const auto [end, error] = std::from_chars(tag.data(), tag.data() + tag.size(), index);
    // The whole tag must parse: "12" can mark window 12, but "12a", " 12", "0" and an empty tag
    // change nothing.
    if (error != std::errc() || end != tag.data() + tag.size() || index < 1 || index > UBound()) return;
    Flags[static_cast<std::size_t>(index - 1)] = true;
}
