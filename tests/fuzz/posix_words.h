#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar::fuzzing {

// Reads one simple command the way a POSIX shell splits it into the program's argv, for the
// forms our quoting writes: words of unquoted plain characters, single-quoted strings, \' and
// bash's $'...' with \xHH, \n, \t and \r between them, separated by blanks. Leading assignments are
// dropped as the shell drops them. Anything outside these forms (expansions, operators, globs, a
// reserved word in the command position, an unclosed quote) gives nullopt: reading those would take
// the whole shell grammar, and our quoting must never produce them.
std::optional<std::vector<std::string>> readPosixCommand(std::string_view text);

}  // namespace pellomar::fuzzing
