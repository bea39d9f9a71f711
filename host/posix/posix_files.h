#pragma once

#include <string>

namespace pellomar::posix {

// True for anything but a folder that stat finds; a relative path is resolved by the system
// against the current directory; the empty path gives false.
bool fileExists(const std::string& path);

// The current directory joined with a relative path, "." folded, repeated separators made one;
// no trailing separator except at the root. The path up to its last ".." is resolved by the
// system, so a ".." after a symbolic link leads where it does for the system.
std::string absolutePath(const std::string& path);

// Lexical folding of an absolute path, ".." included.
std::string foldPath(const std::string& absolute);

std::string currentDirectory();

// The folder of /proc/self/exe.
std::string applicationDirectory();

}  // namespace pellomar::posix
