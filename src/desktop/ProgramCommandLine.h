#pragma once

#include <string>
#include <vector>

// What the program was asked to do on its command line: `ovrane [FILE.juk]`, `--help` or
// `--version`. Read before anything else, so the two questions are answered (and a wrong
// command line refused) without a display and without touching any file of the user.
struct ProgramCommandLine {
    enum class Action {
        Start,         // run the program, opening JukeBoxFile when it is not ""
        PrintHelp,     // Text to standard output, exit 0
        PrintVersion,  // Text to standard output, exit 0
        Refuse,        // Text (one line) to standard error, exit with ExitStatus
    };

    Action What = Action::Start;
    // Absolute, so a running program handed it from another folder finds the same file.
    std::string JukeBoxFile;
    std::string Text;
    int ExitStatus = 0;
};

// An unknown option or a second file is refused with status 2; a file that is not there
// (or no regular file) with status 1. `arguments` are those after the program's name;
// relative file names are taken from `workingFolder`.
ProgramCommandLine ReadProgramCommandLine(const std::vector<std::string>& arguments, const std::string& workingFolder);

// "ovrane" and the version the build was made as.
std::string ProgramVersionText();
