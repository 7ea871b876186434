#include "platform/StartAgain.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

void StartThisProgramAgain(const std::vector<std::string>& arguments, const std::string& variable,
                           const std::string& value) {
    if (arguments.empty() || ::setenv(variable.c_str(), value.c_str(), 1) != 0) return;
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // What this start wrote must not be lost, nor written twice by the new one.
    std::fflush(nullptr);
    ::execv("/proc/self/exe", argv.data());
}
