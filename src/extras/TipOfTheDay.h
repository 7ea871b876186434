#pragma once

#include <random>
#include <string>
#include <vector>

// The tip file beside the program: one tip a line.
inline constexpr const char* TipFileName = "TIPOFDAY.TXT";

// What the tip dialog shows when the tip file is not there, telling the user how to make one.
std::string MissingTipFileText();

// Reads the tip file's lines into `tips`, in file order, as UTF-8 text. A line ends in CR LF
// (a lone LF is taken too); every line counts, empty ones included, and the end of the last
// line is the end of the file. A file that is valid UTF-8 is read as UTF-8 (a leading byte
// order mark dropped), any other as Windows-1252. False, with `tips` untouched, when the
// path is "", names no regular file (a folder, or a pipe that would wait for a writer for
// ever), is larger than MaxTipFileBytes or cannot be read.
bool ReadTipFile(const std::string& path, std::vector<std::string>& tips);

// The tips of the dialog and the one shown now. Tips are numbered from 1; CurrentTip is 0
// while none has been chosen.
class TipOfTheDay {
public:
    // The dialog seeds it from the clock; tests give a fixed seed.
    explicit TipOfTheDay(unsigned seed);

    // Reads the tip file and chooses a tip; false when the file could not be read.
    bool LoadTips(const std::string& path);
    // Every tip from 1 to the count is equally likely, the one shown now included.
    void ChooseRandomTip();

    const std::vector<std::string>& Tips() const { return Lines; }
    long CurrentTip() const { return Current; }
    // The tip shown now; "" when there are no tips.
    std::string CurrentTipText() const;

private:
    std::vector<std::string> Lines;
    long Current = 0;
    std::mt19937 Random;
};
