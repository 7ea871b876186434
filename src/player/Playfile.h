#pragma once

#include <string>

class WinAMP_Control;

// Appends a file to the player's playlist: copy data of kind 100 holding the path and a
// closing zero byte. Does nothing at all (no message either) while no player window is known.
void AddFileToWinamp(WinAMP_Control& control, const std::string& path);
