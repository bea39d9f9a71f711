#pragma once

#include <optional>
#include <string>

namespace pellomar::posix {

// True for a regular file that stat finds, and whose full path can be named; a relative
// path is resolved by the system against the current directory; the empty path gives false.
bool fileExists(const std::string& path);

// The current directory joined with a relative path, "." folded, repeated separators made one;
// no trailing separator except at the root. The path up to its last ".." is resolved as the
// system resolves it, however long, so a ".." after a symbolic link leads where it does for the
// system. Nothing when that part cannot be resolved or named.
std::optional<std::string> resolvedPath(const std::string& path);

// The resolved path; one that cannot be resolved is folded by its text.
std::string absolutePath(const std::string& path);

// Lexical folding of an absolute path, ".." included.
std::string foldPath(const std::string& absolute);

// True when no one but this process's effective user and root can give the path to another
// file or change the file it names: the file and every folder the path leads through, its links
// followed, belong to one of them and no one else may write them. A folder others may write
// counts where only an entry's owner may rename it there (the sticky bit of /tmp) and the entry
// belongs to one of them. A relative path is taken from the current directory.
bool onlyOursAndRootsToChange(const std::string& path);

std::string currentDirectory();

// The folder of /proc/self/exe.
std::string applicationDirectory();

// True for a folder in which this process, as its effective user, may create files: write and
// search permission, on a file system mounted for writing.
bool folderIsWritable(const std::string& folder);

}  // namespace pellomar::posix
