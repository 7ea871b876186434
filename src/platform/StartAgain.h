#pragma once

#include <string>
#include <vector>

// Replaces the running process with a new start of the same program file, given
// `arguments` (the first is the program's name, as main received it) and, in its
// environment, `variable` set to `value`. Returns only when the new start could not be made.
void StartThisProgramAgain(const std::vector<std::string>& arguments, const std::string& variable,
                           const std::string& value);
