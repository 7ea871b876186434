#pragma once

#include <functional>
#include <string>
#include <vector>

// The least work that gives what an operation of the program gives, for the baselines:
// none of it is the program's own code.

// Walks the tree below `root` (ending with the separator) by the type byte of each listing
// entry: no stat of any folder or file. Calls `eachFile` with the folder and the name of
// every entry that is not a folder. Returns the number of folders listed.
long DirectoryTypeWalk(const std::string& root,
                       const std::function<void(const std::string& folder, const char* name)>& eachFile = {});

// The least reading that gives a song's tags: one open, one read of the file's first bytes
// (a second for a larger ID3v2 tag), one of its last 128 bytes, one close. Returns the
// bytes read (0 when the file cannot be opened), so nothing is optimised away. With
// `firstFrame` also the header of the first audio frame after the ID3v2 tag (a read of its
// own where the first read ends before it), which tells how long the song plays.
long ReadTagBlocks(const std::string& path, bool firstFrame = false);

// Lists every entry of each folder named by a line (CR LF) of `folderList`. Returns the entries.
long ListFoldersOfList(const std::string& folderList);
