#pragma once

#include <string>

// Whole-file reads and writes for setting up and checking test files.
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// A small program (a shell script doing nothing) at `path`, with the permission bits `mode`
// (0755: one only its owner may change).
void WriteProgram(const std::string& path, unsigned mode = 0755);

// A text with CR LF after each of the given lines.
std::string CrLfLines(std::initializer_list<std::string> lines);
