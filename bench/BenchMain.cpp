#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BenchHarness.h"
#include "platform/PathHelpers.h"

std::vector<std::pair<std::string, std::function<void()>>>& RegisteredBenchSuites() {
    // A function-local static exists by the first registration, whatever order the files' objects
    // are constructed in.
    static std::vector<std::pair<std::string, std::function<void()>>> suites;
    return suites;
}

BenchSuite::BenchSuite(std::string name, std::function<void()> run) {
    RegisteredBenchSuites().emplace_back(std::move(name), std::move(run));
}

std::vector<std::pair<std::string, std::function<double()>>>& RegisteredBenchTasks() {
    static std::vector<std::pair<std::string, std::function<double()>>> tasks;
    return tasks;
}

BenchTask::BenchTask(std::string name, std::function<double()> run) {
    RegisteredBenchTasks().emplace_back(std::move(name), std::move(run));
}

double RunTaskInFreshProcess(const std::string& name) {
    const std::string program = RunningProgramPath();
    if (program.empty()) return -1;
    const std::string command = "'" + program + "' --task '" + name + "'";
    FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr) return -1;
    double value = -1;
    if (std::fscanf(child, "%lf", &value) != 1) value = -1;
    // A child that exits with an error gives -1 even if a number was read; an unknown task name
    // exits with 1.
    return ::pclose(child) == 0 ? value : -1;
}

extern char** environ;

double SecondsOfTaskInFreshProcess(const std::string& name,
                                   const std::vector<std::pair<std::string, std::string>>& environment) {
    const std::string program = RunningProgramPath();
    if (program.empty()) return -1;
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) variables.emplace_back(*variable);
    for (const auto& [key, value] : environment) variables.push_back(key + "=" + value);
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string taskOption = "--task", taskName = name, programText = program;
    char* argv[] = {programText.data(), taskOption.data(), taskName.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int failed = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return -1;
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return -1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--task") == 0) {
        for (const auto& [name, run] : RegisteredBenchTasks()) {
            if (name == argv[2]) {
                std::printf("%.6f\n", run());
                return 0;
            }
        }
        return 1;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--scale") == 0)
        return RunScaleTable(argc == 3 ? std::atol(argv[2]) : 1'000'000);
    auto suites = RegisteredBenchSuites();
    std::sort(suites.begin(), suites.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, run] : suites) {
        if (argc > 1 && name.find(argv[1]) == std::string::npos) continue;
        std::printf("== %s\n", name.c_str());
        run();
    }
    return PrintBenchTable() > 0 ? 1 : 0;
}
