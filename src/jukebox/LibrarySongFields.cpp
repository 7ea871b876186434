/*
 * Reads a record's text fields as numbers, with a fixed outcome for text that is none.
 */
#include "jukebox/LibrarySongFields.h"

#include "library/clsMain.h"
#include "platform/NumberText.h"

bool IsMarkedMissing(std::string_view present) { return ReadWholeNumber(present) == 0L; }

int RankNumber(std::string_view rank) { return static_cast<int>(ReadWholeNumber(rank).value_or(2)); }

std::optional<long> LiveRecordOfKey(std::string_view key, const clsMain& library) {
    const auto number = ReadWholeNumber(key);
    // The range is checked first, so Mp3Info is never asked here for a record outside the library.
    if (!number || *number < 1 || *number > library.UBoundOfMp3Array()) return std::nullopt;
    if (IsMarkedMissing(library.Mp3Info(Present, *number))) return std::nullopt;
    return number;
}
