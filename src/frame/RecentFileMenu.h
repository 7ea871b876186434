#pragma once

#include <array>
#include <string>

class clsINI;

// A menu caption of more than 45 characters becomes its first 20, " .... " and its last 25
// (51 in all); a shorter one stays as it is.
std::string ShortenMenuPath(const std::string& text);

// The captions of the three recent-file items, from the most recent jukebox file of the
// settings on: "&1.  " + path shortened, and so on; "" where the setting is empty, which
// leaves that item as it was.
std::array<std::string, 3> RecentFileCaptions(const clsINI& settings);
