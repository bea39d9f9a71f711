#pragma once

#include <string_view>

namespace pellomar::testing {

// Whether cmd.exe, given the line at its prompt (delayed expansion off, as it starts), hands it
// to the program unchanged: no operator, caret or line break outside its quotes (every quote
// mark flips them, escaped or not), and no "%" that could begin the name of a variable, which
// cmd.exe expands even inside quotes: each "%" has a quote mark right after it.
bool cmdHandsOverUnchanged(std::string_view line);

}  // namespace pellomar::testing
