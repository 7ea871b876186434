#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/FileDialogs.h"

// File dialogs for tests: each takes the next scripted file name ("" when the script has
// run out, as a cancelled dialog gives) and records the folder and filter it was opened
// with (and the name a save dialog suggested).
class ScriptedFileDialogs : public FileDialogs {
public:
    struct Shown {
        std::string InitialFolder;
        std::string Filter;
        std::string SuggestedName;
    };

    std::string ShowOpenDialog(const std::string& initialFolder, const std::string& filter) override {
        Opened.push_back({initialFolder, filter, ""});
        return NextAnswer();
    }
    std::string ShowSaveDialog(const std::string& initialFolder, const std::string& suggestedName,
                               const std::string& filter) override {
        Opened.push_back({initialFolder, filter, suggestedName});
        return NextAnswer();
    }
    // Records the first kind offered as the filter; the kind picked is the next of
    // ChosenFilters (the first kind when that has run out).
    std::string ShowSaveDialog(const std::string& initialFolder, const std::string& suggestedName,
                               const std::vector<std::string>& filters, int& chosen) override {
        Opened.push_back({initialFolder, filters.front(), suggestedName});
        Offered.push_back(filters);
        chosen = 0;
        if (!ChosenFilters.empty()) {
            chosen = ChosenFilters.front();
            ChosenFilters.pop_front();
        }
        return NextAnswer();
    }

    std::deque<std::string> Answers;
    std::deque<int> ChosenFilters;
    std::vector<Shown> Opened;
    std::vector<std::vector<std::string>> Offered;

private:
    std::string NextAnswer() {
        if (Answers.empty()) return "";
        std::string answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
};
