#pragma once

// The file name of the player program that the player search looks for. It is compared
// without regard to case; the path found is kept exactly as the file system spells it.
#ifdef _WIN32
inline constexpr const char* PlayerProgramName = "winamp.exe";
#else
// The stand-in player that the build puts beside the organizer.
inline constexpr const char* PlayerProgramName = "ovplayer";
#endif
