#pragma once

#include <sstream>
#include <string>
#include <vector>

// One counted system call of the helper's saves, as the fault shim logs it.
struct Step {
    std::string Call, Path;
    bool OnFolder() const { return Path.rfind("folder ", 0) == 0; }
    bool OfLibrary() const { return Path.find("/Grouping/") != std::string::npos; }
    bool OfRecordsFile() const { return Path.find("FileLocNames.lmz") != std::string::npos; }
    bool OfJukeBox() const { return Path.find("mix.juk") != std::string::npos; }
};

inline std::vector<Step> StepsIn(const std::string& log) {
    std::vector<Step> steps;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string number;
        Step step;
        fields >> number >> step.Call;
        std::getline(fields >> std::ws, step.Path);
        steps.push_back(step);
    }
    return steps;
}
