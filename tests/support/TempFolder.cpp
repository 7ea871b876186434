/*
 * Makes a uniquely named folder on construction and removes it on destruction.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

TempFolder::TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/ovrane-test-XXXXXX";
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string and
    // holds the real name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    Folder = pattern + "/";
}

TempFolder::~TempFolder() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(Folder, ignored);
}

std::string TempFolder::Make(const std::string& relativeFolder) const {
    std::string path = Folder + relativeFolder;
    if (!path.empty() && path.back() != '/') path += '/';
    std::filesystem::create_directories(path);
    return path;
}
