#include "support/TestFiles.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // An empty file gives an empty string; only one that cannot be opened throws.
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string CrLfLines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

void WriteProgram(const std::string& path, unsigned mode) {
    WriteBytes(path, "#!/bin/sh\nexit 0\n");
    if (::chmod(path.c_str(), static_cast<mode_t>(mode)) != 0) throw std::runtime_error("cannot chmod " + path);
}
