#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// Other programs run by a test or benchmark (a sound server, its recorder, an encoder): a
// child of this process, its output sent to a file, ended by its own process id.

// Starts `arguments` (the first is the program's full path or a name found on PATH) with
// `environment` ("NAME=value" entries) added to this process's own, its standard output and
// error going to `outputPath` ("" for /dev/null). It is killed when the thread that started it
// ends, so a test that crashes leaves none behind. The process id, or -1 when it did not start.
pid_t StartProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {},
                   const std::string& outputPath = "");

// Runs a program to its end: its exit code, -1 when it did not end within `milliseconds`
// (it is then ended) or did not start.
int RunProgram(const std::vector<std::string>& arguments, int milliseconds,
               const std::vector<std::string>& environment = {}, const std::string& outputPath = "");

// True when the child has ended (and has been reaped).
bool ChildHasEnded(pid_t pid);

// Asks the child to end, kills it when it does not within two seconds, and reaps it.
void EndChild(pid_t pid);
