#pragma once

#include <string>
#include <string_view>

// Every file the program writes goes through here: the new content is written to a
// temporary file in the same folder, flushed to the disk and renamed over the old file, so
// a crash or a full disk leaves either the old file or the new one, never a mixture.
// A symbolic link is followed: its target is replaced and the link stays. The new file
// keeps the permission bits of the file it replaces.
//
// A file whose owner has no write permission is one the user made read-only: it is not
// replaced, as a write into it would fail. The owner's write bit decides, not a permission
// check, because the administrator passes every permission check and would otherwise
// replace it all the same.
//
// The temporary file is the target's name followed by ".ovrane-" and six letters or
// digits, held under an exclusive advisory lock (flock) while the save runs. A save that
// was killed leaves its temporary file unlocked; the next save of the same file removes
// every such file of that target nobody holds locked. Other files, even similar names, are
// never touched.
// Returns false (and leaves the old file as it was) when anything fails.
bool ReplaceFileAtomically(const std::string& path, std::string_view content);

// Reads a stored file whole: the settings, the records file, the folder list, a jukebox
// file, the tip and help files. Anything that is not a regular file (a FIFO named like one,
// a device, a folder) is refused without being opened, so the read can neither wait for
// ever nor run without end, and no more bytes are read than the file had when it was
// opened. False, and `content` unchanged, when the file is refused or cannot be read.
bool ReadRegularFile(const std::string& path, std::string& content);

// Reads a file of the system's own (/proc, /sys) to its end, whatever size it claims: those
// report 0 or a page. Stored files are read with ReadRegularFile. False when it cannot be
// opened or read.
bool ReadWholeFile(const std::string& path, std::string& content);

// True for an existing regular file (false for a folder, a malformed path, a missing drive).
bool FileExists(const std::string& path);

// True for an existing folder.
bool FolderExists(const std::string& path);
