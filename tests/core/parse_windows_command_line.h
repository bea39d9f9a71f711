#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pellomar::testing {

// Splits a command line the way the Microsoft C runtime and CommandLineToArgvW do: the program
// up to the first blank or closing quote without escapes, then arguments by the backslash and
// quote rules. Used to check our quoting on machines without Windows.
std::vector<std::string> parseWindowsCommandLine(std::string_view text);

}  // namespace pellomar::testing
