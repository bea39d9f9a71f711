#pragma once

#include <string>
#include <vector>

namespace pellomar::testing {

// A command line split the way the Microsoft C runtime of a started program splits it, by the
// real CommandLineToArgvW: the program first, then each argument.
std::vector<std::string> windowsArgv(const std::string& commandLine);

}  // namespace pellomar::testing
