#include <algorithm>
#include <cstring>

#include "BenchHarness.h"

std::vector<std::pair<std::string, std::function<void()>>>& RegisteredBenchSuites() {
    static std::vector<std::pair<std::string, std::function<void()>>> suites;
    return suites;
}

BenchSuite::BenchSuite(std::string name, std::function<void()> run) {
    RegisteredBenchSuites().emplace_back(std::move(name), std::move(run));
}

int main(int argc, char** argv) {
    auto suites = RegisteredBenchSuites();
    std::sort(suites.begin(), suites.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, run] : suites) {
        if (argc > 1 && name.find(argv[1]) == std::string::npos) continue;
        std::printf("== %s\n", name.c_str());
        run();
    }
    return 0;
}
