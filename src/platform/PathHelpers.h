#pragma once

#include <string>
#include <string_view>

// The native folder separator. Wherever the program's rules speak of the separator (a
// folder text ends with it, a title is the text after the last one), it is this character.
inline constexpr char PathSeparator = '/';

// The operating system's own library folder, followed by the separator.
std::string GetSystemFolder();

// The name after the last separator (the whole text when there is none) of a copy of the
// path trimmed of blanks, without its last four characters: "/Juke/Rock Mix.juk" gives
// "Rock Mix". A name of fewer than four characters raises RaisedFailure.
std::string GetFileTitle(const std::string& path);

// The name after the last separator without its extension (from its last dot, unless the
// name starts with it): "/lists/Road Trip.m3u8" gives "Road Trip".
std::string NameWithoutExtension(const std::string& path);

// Whether the text holds a control character (a byte below 32, CR, LF and tab among them, or
// DEL). Such a path would break the line-per-value files that remember paths.
bool HoldsControlCharacter(std::string_view text);

// Trims blanks from the caller's own variable, then returns the text up to and including
// the last separator ("" when there is none).
std::string GetFolderOfPath(std::string& path);

// The absolute path with every symbolic link, "." and ".." resolved; "" when the path names
// nothing.
std::string CanonicalPath(const std::string& path);

// The full path of the running program ("" when the system does not say).
std::string RunningProgramPath();

// Whether the user may create files in the folder.
bool FolderIsWritable(const std::string& folder);

// Whether the running user may look up names in `folder` (search permission), as a stat
// of a path through it needs.
bool FolderIsSearchable(const std::string& folder);

// The folder holding the running program, followed by the separator.
std::string FolderOfRunningProgram();
