/*
 * Loads the tip file into lines and picks one at random, held as a number counted from 1. A failed
 * load leaves the earlier lines and the current tip as they were.
 */
#include "extras/TipOfTheDay.h"

#include "platform/AtomicFile.h"

std::string MissingTipFileText() {
    return std::string("That the ") + TipFileName + " file was not found? " + "\r\n\r\n" + "Create a text file named " +
           TipFileName + " using NotePad with 1 tip per line. " +
           "Then place it in the same directory as the application. ";
}

bool ReadTipFile(const std::string& path, std::vector<std::string>& tips) {
    // Only a plain file is read, and only as far as it is long: a pipe in its place would
    // wait for a writer.
    std::string content;
    if (!ReadRegularFile(path, content)) return false;
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A line end at the very end of the file adds no empty tip: "a\r\n\r\nb\n" gives "a", "" and
    // "b".
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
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
    // An empty file loads successfully with no lines, and the distribution below must not be given
    // the range 1 to 0.
    if (Lines.empty()) {
        Current = 0;
        return;
    }
    std::uniform_int_distribution<long> anyTip(1, static_cast<long>(Lines.size()));
    Current = anyTip(Random);
}

std::string TipOfTheDay::CurrentTipText() const {
    // Covers 0, when no tip is chosen; tip 1 is Lines[0].
    if (Current < 1 || Current > static_cast<long>(Lines.size())) return "";
    return Lines[static_cast<std::size_t>(Current - 1)];
}
