#pragma once

#include <string>

// Starts the program at `path` (no arguments, no shell) on its own: in a new session, with
// standard input and output on /dev/null and no other open file inherited, not a child this
// process must wait for. Returns true when the program was started; false when the file is
// missing, not executable, or cannot be started. Does not wait for the program to do
// anything.
bool StartDetachedProgram(const std::string& path);
