#pragma once

#include <string>

namespace pellomar::posix {

// True for anything but a folder that stat finds; a relative path is resolved by the system
// against the current directory; the empty path gives false.
bool fileExists(const std::string& path);

// The current directory joined with a relative path, "." and ".." folded, repeated separators
// made one; no trailing separator except at the root.
std::string absolutePath(const std::string& path);

// Lexical folding of an absolute path, as absolutePath does it.
std::string foldPath(const std::string& absolute);

std::string currentDirectory();

// The folder of /proc/self/exe.
std::string applicationDirectory();

}  // namespace pellomar::posix
