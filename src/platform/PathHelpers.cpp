#include "platform/PathHelpers.h"

#include <fcntl.h>

#include <climits>
#include <cstdlib>
#include <unistd.h>

#include "platform/Failure.h"
#include "platform/TextCase.h"

std::string GetSystemFolder() { return std::string("/usr/lib") + PathSeparator; }

std::string NameWithoutExtension(const std::string& path) {
    std::string name = path.substr(path.find_last_of(PathSeparator) + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

std::string GetFileTitle(const std::string& path) {
    const std::string trimmed = TrimBlanks(path);
    const std::size_t separator = trimmed.find_last_of(PathSeparator);
    const std::string name = separator == std::string::npos ? trimmed : trimmed.substr(separator + 1);
    // A name of exactly four characters passes and gives an empty title.
    if (CharacterCount(name) < 4) throw RaisedFailure(5, "Invalid procedure call or argument");
    return std::string(WithoutLastCharacters(name, 4));
}

std::string GetFolderOfPath(std::string& path) {
    path = TrimBlanks(path);
    const std::size_t separator = path.find_last_of(PathSeparator);
    // "/Juke/Rock.juk" has its last separator at 5, so six characters, "/Juke/", are returned.
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

std::string CanonicalPath(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) == nullptr ? std::string() : std::string(resolved);
}

std::string RunningProgramPath() {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink writes no closing zero, so the text is built from the returned length.
    return length <= 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(length));
}

std::string FolderOfRunningProgram() {
    // A variable is needed because GetFolderOfPath trims its argument in place.
    std::string program = RunningProgramPath();
    if (program.empty()) return std::string(".") + PathSeparator;
    return GetFolderOfPath(program);
}

bool FolderIsWritable(const std::string& folder) { return ::access(folder.c_str(), W_OK) == 0; }

bool FolderIsSearchable(const std::string& folder) {
    // The effective user is the one whose stat the answer stands for.
    return ::faccessat(AT_FDCWD, folder.c_str(), X_OK, AT_EACCESS) == 0;
}

bool HoldsControlCharacter(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return true;
    }
    return false;
}
