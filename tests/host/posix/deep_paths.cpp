/*
 * Reaches paths longer than one system call accepts by going down a folder at a time, each made
 * and opened relative to the descriptor of the one above. One descriptor moves down with the walk;
 * the full path is kept only as text for the caller. The base is opened by its whole path, so it
 * must be short enough itself.
 */
#include "tests/host/posix/deep_paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace pellomar::testing {

namespace fs = std::filesystem;

namespace {

int openFolder(int parent, const char* name) {
    const int folder = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        throw std::runtime_error(std::string("cannot open folder ") + name);
    }
    return folder;
}

}  // namespace

std::string makeDeepFile(const fs::path& base, std::size_t length, const std::string& ending,
                         const fs::path& linkTo) {
    std::string path = base.string();
    // Leaves room for at least 20 filler letters in the leaf and keeps `remaining` from wrapping
    // below zero.
    if (length < path.size() + 1 + ending.size() + 20) {
        throw std::invalid_argument("base too long for the length asked");
    }
    std::vector<std::string> folders;
    std::size_t remaining = length - path.size();  // each part costs its separator too
    // With 257 left, a folder of 200 and its separator leave 56: a separator and a leaf of 55.
    while (remaining > 1 + 255) {
        const std::size_t part = std::min<std::size_t>(200, remaining - 1 - 21);
        folders.emplace_back(part, 'd');
        remaining -= 1 + part;
    }
    const std::string leaf = std::string(remaining - 1 - ending.size(), 'f') + ending;

    int folder = openFolder(AT_FDCWD, path.c_str());
    // A folder left by an earlier call is reused, so mkdirat may fail here; a folder that is
    // really missing shows when it is opened.
    for (const std::string& name : folders) {
        ::mkdirat(folder, name.c_str(), 0700);
        const int inner = openFolder(folder, name.c_str());
        ::close(folder);
        folder = inner;
        path += '/' + name;
    }
    const bool made =
        linkTo.empty()
            ? [&] {
                  const int file =
                      ::openat(folder, leaf.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
                  return file >= 0 && ::close(file) == 0;
              }()
            : ::linkat(AT_FDCWD, linkTo.c_str(), folder, leaf.c_str(), 0) == 0;
    ::close(folder);
    if (!made) {
        throw std::runtime_error("cannot make the deep file");
    }
    return path + '/' + leaf;
}

std::string enterDeepFolder(const fs::path& base, std::size_t length) {
    std::string path = base.string();
    int folder = openFolder(AT_FDCWD, path.c_str());
    // From a base of 100 to 4,500: 21 folders of 200 give 4,321, then one of 179 with its
    // separator gives 4,501.
    while (path.size() < length) {
        const std::string name(std::min<std::size_t>(200, length - path.size()), 'd');
        ::mkdirat(folder, name.c_str(), 0700);
        const int inner = openFolder(folder, name.c_str());
        ::close(folder);
        folder = inner;
        path += '/' + name;
    }
    const bool entered = ::fchdir(folder) == 0;
    ::close(folder);
    if (!entered) {
        throw std::runtime_error("cannot enter the deep folder");
    }
    return path;
}

int openDescriptorCount() {
    const auto entries = fs::directory_iterator("/proc/self/fd");
    // The iterator's own descriptor is among them.
    return static_cast<int>(std::distance(fs::begin(entries), fs::end(entries))) - 1;
}

}  // namespace pellomar::testing
