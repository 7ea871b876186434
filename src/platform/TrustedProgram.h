#pragma once

#include <string>

// Whether the program at `path` may be started as one of ours: an absolute path to a
// regular file the running user may execute, owned by that user or by root and writable by
// nobody else (no group or other write bit), in a folder that is likewise owned by the user
// or root and writable by nobody else. A copy anyone could have put or changed (one under
// /tmp, which everyone may write, sticky or not) is not started. A symbolic link is
// followed; both the folder holding the link and the one holding the file it leads to must
// pass.
bool IsTrustedProgram(const std::string& path);
