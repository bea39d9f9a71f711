#pragma once

#include <filesystem>
#include <string>

namespace pellomar::testing {

// A file whose full path is exactly `length` characters: nested folders of at most 200
// characters (a name may hold 255 bytes), then a leaf ending in `ending`. Built one folder at a
// time from descriptors, so it also exists where the whole path is longer than the system will
// take in one piece (PATH_MAX, 4096 with its NUL). With `linkTo`, the leaf is a hard link to it.
std::string makeDeepFile(const std::filesystem::path& base, std::size_t length,
                         const std::string& ending,
                         const std::filesystem::path& linkTo = std::filesystem::path());

// Makes nested folders of at most 200 characters below `base` until the path is at least
// `length` characters, makes the last one the current directory, and gives its path. The
// system takes such a path in no single call; relative names inside it are short.
std::string enterDeepFolder(const std::filesystem::path& base, std::size_t length);

// The descriptors this process holds open.
int openDescriptorCount();

}  // namespace pellomar::testing
