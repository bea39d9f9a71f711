#pragma once

#include <string>
#include <vector>

namespace pellomar::posix {

// Starts the program with exactly these arguments, byte for byte, never through a shell and
// never looked for on PATH. It runs as a grandchild in a session of its own, so it is never
// our zombie and nobody waits for it. False when it could not be started (the exec failed:
// missing, a folder, no execute bit, not a program).
bool startDetached(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace pellomar::posix
