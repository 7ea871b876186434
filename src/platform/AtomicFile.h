#pragma once

#include <string>
#include <string_view>

// Every file the program writes goes through here: the new content is written to a
// temporary file in the same folder, flushed to the disk and renamed over the old file, so
// a crash or a full disk leaves either the old file or the new one, never a mixture.
// A symbolic link is followed: its target is replaced and the link stays. The new file
// keeps the permission bits of the file it replaces.
// Returns false (and leaves the old file as it was) when anything fails.
bool ReplaceFileAtomically(const std::string& path, std::string_view content);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& content);

// True for an existing regular file (false for a folder, a malformed path, a missing drive).
bool FileExists(const std::string& path);

// True for an existing folder.
bool FolderExists(const std::string& path);
