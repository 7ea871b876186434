#include "jukebox/LibrarySongFields.h"

#include "explorer/WholeNumber.h"

bool IsMarkedMissing(std::string_view present) { return ReadWholeNumber(present) == 0L; }

int RankNumber(std::string_view rank) { return static_cast<int>(ReadWholeNumber(rank).value_or(2)); }
