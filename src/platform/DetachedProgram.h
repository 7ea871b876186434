#pragma once

#include <string>
#include <vector>

// Starts the program at `path` (no arguments, no shell) on its own: in a new session, with
// standard input and output on /dev/null and no other open file inherited, not a child this
// process must wait for. Returns true when the program was started; false when the file is
// missing, not executable, or cannot be started. Does not wait for the program to do
// anything.
bool StartDetachedProgram(const std::string& path);

// The same, with `environment` ("NAME=value" entries) given to the program besides this
// process's own environment, an entry of the same name replaced.
bool StartDetachedProgram(const std::string& path, const std::vector<std::string>& environment);

// "`name`=" followed by this process's id: for a program that is to know who started it.
std::string ThisProcessEntry(const std::string& name);
