#include "extras/TipOfTheDay.h"

#include <filesystem>
#include <fstream>

std::string MissingTipFileText() {
    return std::string("That the ") + TipFileName + " file was not found? " + "\r\n\r\n" + "Create a text file named " +
           TipFileName + " using NotePad with 1 tip per line. " +
           "Then place it in the same directory as the application. ";
}

bool ReadTipFile(const std::string& path, std::vector<std::string>& tips) {
    if (path.empty()) return false;
    // Opening a pipe for reading would wait for a writer: only a plain file is read.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    if (file.bad()) return false;
    tips = std::move(lines);
    return true;
}

TipOfTheDay::TipOfTheDay(unsigned seed) : Random(seed) {}

bool TipOfTheDay::LoadTips(const std::string& path) {
    if (!ReadTipFile(path, Lines)) return false;
    ChooseRandomTip();
    return true;
}

void TipOfTheDay::ChooseRandomTip() {
    if (Lines.empty()) {
        Current = 0;
        return;
    }
    std::uniform_int_distribution<long> anyTip(1, static_cast<long>(Lines.size()));
    Current = anyTip(Random);
}

std::string TipOfTheDay::CurrentTipText() const {
    if (Current < 1 || Current > static_cast<long>(Lines.size())) return "";
    return Lines[static_cast<std::size_t>(Current - 1)];
}
