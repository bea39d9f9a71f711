#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace pellomar::posix {

// Starts the program with exactly these arguments, byte for byte, never through a shell and
// never looked for on PATH. With `programFile`, a descriptor of the program file held since its
// check, that very file is started, whatever its name names by now; a script, whose interpreter
// opens it by name, is started by its path only where no one but us and root can change what the
// path names (onlyOursAndRootsToChange) and while it still names that file. It runs as a
// grandchild in a session of its own, so it is never our zombie and nobody waits for it; it starts
// with every signal at its default and none blocked, /dev/null as standard input, our standard
// output and error (/dev/null where we have none), and no other descriptor of ours. False when it
// could not be started (the exec failed: missing, a folder, no execute bit, not a program, a
// script whose path others could change).
bool startDetached(const std::string& program, const std::vector<std::string>& arguments,
                   int programFile = -1);

// Starts the program as our own child, for a caller that waits for it, with the same clean
// start (signals at their default, /dev/null as standard input, standard output and error
// always open, no other descriptor of ours). Its process id, or -1 when it could not be
// started.
pid_t startChild(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace pellomar::posix
