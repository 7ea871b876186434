#pragma once

#include <vector>

class Folder;
class clsMain;

// The candidate flags for a folder: index k (1 .. N, the library's record count) is true
// when row k is a present song that no song item of the folder carries; index 0 is unused.
// An empty library gives just the unused index. Keys that are not record numbers of the
// library change nothing.
std::vector<bool> MarkUnfiledSongs(const Folder& folder, const clsMain& library);
