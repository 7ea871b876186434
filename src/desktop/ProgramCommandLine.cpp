#include "desktop/ProgramCommandLine.h"

#include "platform/AtomicFile.h"
#include "platform/PathHelpers.h"

namespace {

constexpr const char* HelpText =
    "Usage: ovrane [FILE.juk]\n"
    "       ovrane --help | --version\n"
    "\n"
    "The Ovrane of all MP3 Organizers: finds the MP3 files on the computer, keeps them in a\n"
    "song library, arranges them in jukeboxes and plays them.\n"
    "\n"
    "  FILE.juk    open that jukebox once the start-up is done, in place of the one saved\n"
    "              last; when Ovrane already runs for this user, that program opens it and\n"
    "              comes to the front, and this start ends\n"
    "  -h, --help  print this help and exit\n"
    "  --version   print the version and exit\n";

constexpr const char* TryHelp = "; try 'ovrane --help'";

ProgramCommandLine Refused(std::string line, int status) {
    ProgramCommandLine refused;
    refused.What = ProgramCommandLine::Action::Refuse;
    refused.Text = "ovrane: " + std::move(line);
    refused.ExitStatus = status;
    return refused;
}

ProgramCommandLine Printing(ProgramCommandLine::Action what, std::string text) {
    ProgramCommandLine printing;
    printing.What = what;
    printing.Text = std::move(text);
    return printing;
}

std::string AbsoluteOf(const std::string& name, std::string workingFolder) {
    if (!name.empty() && name.front() == PathSeparator) return name;
    if (workingFolder.empty() || workingFolder.back() != PathSeparator) workingFolder += PathSeparator;
    return workingFolder + name;
}

}  // namespace

std::string ProgramVersionText() { return std::string("ovrane ") + OVRANE_VERSION; }

ProgramCommandLine ReadProgramCommandLine(const std::vector<std::string>& arguments, const std::string& workingFolder) {
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
            return Printing(ProgramCommandLine::Action::PrintHelp, HelpText);
        } else if (!optionsEnded && argument == "--version") {
            return Printing(ProgramCommandLine::Action::PrintVersion, ProgramVersionText() + "\n");
        } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            return Refused("unknown option '" + argument + "'" + TryHelp, 2);
        } else {
            files.push_back(argument);
        }
    }
    if (files.size() > 1) return Refused("one jukebox file at a time" + std::string(TryHelp), 2);
    ProgramCommandLine start;
    if (files.empty()) return start;
    if (files.front().empty()) return Refused("an empty file name" + std::string(TryHelp), 2);
    start.JukeBoxFile = AbsoluteOf(files.front(), workingFolder);
    if (!FileExists(start.JukeBoxFile)) return Refused("no such jukebox file: " + start.JukeBoxFile, 1);
    return start;
}
