#pragma once

#include <optional>
#include <string_view>

// A text of the jukebox or the library read as a whole number (blanks around it allowed);
// nothing when it is not one. A song item's key that is not a number points at no song.
std::optional<long> ReadWholeNumber(std::string_view text);
