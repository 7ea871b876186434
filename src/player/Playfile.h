#pragma once

#include <string>

// The paths handed to the player are the library's: SongPathOfRecord of a play list item.
#include "library/SongRecordQuestions.h"

class WinAMP_Control;

// Appends a file to the player's playlist: copy data of kind 100 holding the path and a
// closing zero byte. Does nothing at all (no message either) while no player window is known.
void AddFileToWinamp(WinAMP_Control& control, const std::string& path);
