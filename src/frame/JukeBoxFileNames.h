#pragma once

#include <string>

// The name rules of the jukebox file commands.

// The filter of the jukebox file dialogs, as the commands hand it to the dialog.
inline constexpr const char* JukeBoxFileFilter = "Juke Box Files (*.juk) |*.juk";

// The name Save As writes for the name chosen in the dialog: without blanks at either end,
// the file name (never the folders: they name real folders on a case-sensitive file system)
// in lower case, ending in one ".juk".
std::string SaveAsFileName(const std::string& chosen);

// The path Save writes for a window: its folder, then its caption in lower case and ".juk".
std::string SavePathOf(const std::string& fileLocation, const std::string& caption);

// When the folder of `path` holds a file whose name equals the name of `path` without regard
// to case, that file's path, so a jukebox is saved back into the file it came from rather
// than beside it; otherwise `path` itself.
std::string ExistingFileNamedLike(const std::string& path);
