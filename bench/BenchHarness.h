#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

// A benchmark measures the program's operation and a baseline doing the same plain work in
// the same run, and prints both with their ratio and the target ratio, so a result does not
// depend on how fast this particular machine is.

// The best of `repetitions` runs of `work`, in seconds. `prepare` runs before each
// repetition and is not timed.
inline double BestSeconds(int repetitions, const std::function<void()>& work, const std::function<void()>& prepare = {}) {
    double best = 1e300;
    for (int k = 0; k < repetitions; ++k) {
        if (prepare) prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds < best) best = seconds;
    }
    return best;
}

// Writes out what earlier benchmarks left for the disk (the deletion of a large generated
// tree, say), so that it does not slow the fsync of a file benchmark that follows.
inline void QuietDisk() { ::sync(); }

inline void ReportRatio(const std::string& name, double ours, double baseline, double target) {
    const double ratio = baseline > 0 ? ours / baseline : 0;
    std::printf("%-58s %9.4f s  baseline %9.4f s  ratio %5.2fx  target <= %.1fx  %s\n", name.c_str(), ours, baseline, ratio,
                target, ratio <= target ? "ok" : "OVER");
    std::fflush(stdout);
}

inline void ReportValue(const std::string& name, double value, const std::string& unit, double target) {
    std::printf("%-58s %9.2f %s  target <= %.1f %s  %s\n", name.c_str(), value, unit.c_str(), target, unit.c_str(),
                value < 0 ? "FAILED" : value <= target ? "ok" : "OVER");
    std::fflush(stdout);
}

inline void ReportFigure(const std::string& name, double value, const std::string& unit) {
    std::printf("%-58s %9.3f %s\n", name.c_str(), value, unit.c_str());
    std::fflush(stdout);
}

// Each benchmark file registers its suites with a file-scope BenchSuite object; the
// program runs them in name order, or only those whose name contains the first argument.
struct BenchSuite {
    BenchSuite(std::string name, std::function<void()> run);
};

std::vector<std::pair<std::string, std::function<void()>>>& RegisteredBenchSuites();

// A task that runs in a fresh process of the benchmark program, for figures that the
// earlier suites would spoil (the memory a fresh process needs). It prints one number.
struct BenchTask {
    BenchTask(std::string name, std::function<double()> run);
};

std::vector<std::pair<std::string, std::function<double()>>>& RegisteredBenchTasks();

// Runs a registered task in a new process and returns its number (-1 when it failed).
double RunTaskInFreshProcess(const std::string& name);
