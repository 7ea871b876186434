#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/FileDialogs.h"

// Open dialogs for tests: each takes the next scripted file name ("" when the script has
// run out, as a cancelled dialog gives) and records the folder and filter it was opened with.
class ScriptedFileDialogs : public FileDialogs {
public:
    struct Shown {
        std::string InitialFolder;
        std::string Filter;
    };

    std::string ShowOpenDialog(const std::string& initialFolder, const std::string& filter) override {
        Opened.push_back({initialFolder, filter});
        if (Answers.empty()) return "";
        std::string answer = Answers.front();
        Answers.pop_front();
        return answer;
    }

    std::deque<std::string> Answers;
    std::vector<Shown> Opened;
};
