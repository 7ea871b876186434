#include "FuzzSupport.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Fuzz {

namespace {

std::string MakeWorkFolder() {
    const char* base = std::getenv("OVRANE_FUZZ_TMP");
    std::string root = base && *base ? base : (std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp");
    std::string pattern = root + "/ovrane-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    // The application folder's own sub-folders, so that a save writes its settings too.
    std::filesystem::create_directories(pattern + "/Grouping/System");
    return pattern + "/";
}

// Removes the work folder when the fuzzer ends normally (a crash leaves it for a look).
struct WorkFolderOwner {
    std::string Path = MakeWorkFolder();
    ~WorkFolderOwner() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
};

}  // namespace

const std::string& WorkFolder() {
    static const WorkFolderOwner owner;
    return owner.Path;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::perror(path.c_str());
        std::abort();
    }
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void PropertyBroken(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

}  // namespace Fuzz
