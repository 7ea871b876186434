#include "extras/TipOfTheDay.h"

#include "platform/ShownFile.h"
#include "platform/Utf8.h"
#include "platform/Windows1252.h"

std::string MissingTipFileText() {
    return std::string("That the ") + TipFileName + " file was not found? " + "\r\n\r\n" + "Create a text file named " +
           TipFileName + " using NotePad with 1 tip per line. " +
           "Then place it in the same directory as the application. ";
}

namespace {

// Tip files are written with whatever editor is at hand: UTF-8 (with Notepad's byte order
// mark or without), or the single-byte code page of the older editors.
std::string TipText(std::string bytes) {
    if (!IsValidUtf8(bytes)) return DecodeWindows1252(bytes);
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    return bytes;
}

}  // namespace

bool ReadTipFile(const std::string& path, std::vector<std::string>& tips) {
    // Only a plain file of a sensible size is read: a pipe in its place would wait for a
    // writer, and a huge one would freeze the dialog.
    std::string bytes;
    if (!ReadFileToShow(path, MaxTipFileBytes, bytes)) return false;
    const std::string content = TipText(std::move(bytes));
    std::vector<std::string> lines;
    std::size_t start = 0;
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
