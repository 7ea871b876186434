#include "startup/AppFolderRule.h"

#include <cstdlib>
#include <filesystem>

#include "platform/AtomicFile.h"
#include "platform/PathHelpers.h"

namespace {

std::string WithSeparator(std::string folder) {
    // An empty folder becomes the bare separator, so an unset HOME leads to
    // "/.local/share/ovrane/".
    if (folder.empty() || folder.back() != PathSeparator) folder += PathSeparator;
    return folder;
}

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

AppFolderRule AppFolderRule::ForThisProgram() {
    return ForProgramIn(FolderOfRunningProgram(), Variable("XDG_DATA_HOME"), Variable("HOME"));
}

AppFolderRule AppFolderRule::ForProgramIn(const std::string& programFolder, std::string xdgDataHome, std::string home) {
    AppFolderRule rule;
    rule.ProgramFolder = WithSeparator(programFolder);
    rule.ProgramFolderIsWritable = FolderIsWritable(rule.ProgramFolder);
    rule.XdgDataHome = std::move(xdgDataHome);
    rule.Home = std::move(home);
    // What the install lays out and a build folder has not: the program in a folder named
    // bin, the texts in share/ovrane/ beside it.
    const std::string bin = std::string("bin") + PathSeparator;
    const bool inBin = rule.ProgramFolder.size() >= bin.size() + 1 &&
                       rule.ProgramFolder.compare(rule.ProgramFolder.size() - bin.size(), bin.size(), bin) == 0 &&
                       rule.ProgramFolder[rule.ProgramFolder.size() - bin.size() - 1] == PathSeparator;
    rule.ProgramIsInstalled = inBin && FolderExists(rule.ShareFolder());
    return rule;
}

std::string AppFolderRule::AppFolder() const {
    if (ProgramFolderIsWritable && !ProgramIsInstalled) return ProgramFolder;
    // The base directory rules: a relative value is to be ignored.
    if (!XdgDataHome.empty() && XdgDataHome.front() == PathSeparator) return WithSeparator(XdgDataHome) + "ovrane/";
    return WithSeparator(Home) + ".local/share/ovrane/";
}

std::string AppFolderRule::ShareFolder() const {
    std::string program = ProgramFolder;
    // Without its closing separator "/usr/bin/" becomes "/usr/bin", so the search finds the parent
    // and the prefix is "/usr/".
    if (!program.empty()) program.pop_back();
    const std::size_t separator = program.find_last_of(PathSeparator);
    const std::string prefix = separator == std::string::npos ? std::string() : program.substr(0, separator + 1);
    return prefix + "share/ovrane/";
}

std::string AppFolderRule::FolderOfShippedText(const std::string& name) const {
    const std::string app = AppFolder();
    if (FileExists(app + name)) return app;
    const std::string share = ShareFolder();
    if (FileExists(share + name)) return share;
    return app;
}

bool MakeFolders(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The folder's presence decides, not the error code, so a folder that already existed counts
    // as made.
    return FolderExists(folder);
}
