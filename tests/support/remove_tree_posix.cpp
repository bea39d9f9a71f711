// Trees are emptied one folder at a time from descriptors: a test may build paths longer than
// the system takes in one piece (PATH_MAX), which a path-based removal cannot reach.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace pellomar::testing {

namespace {

// Empties the folder open as `folder`, then closes it.
void emptyFolder(int folder) {
    DIR* entries = ::fdopendir(folder);
    if (entries == nullptr) {
        ::close(folder);
        return;
    }
    std::vector<std::pair<std::string, bool>> names;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        struct stat info {};
        const bool isFolder = ::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                              S_ISDIR(info.st_mode);
        names.emplace_back(name, isFolder);
    }
    for (const auto& [name, isFolder] : names) {
        if (isFolder) {
            // A folder left without search or read permission by a test is opened all the same.
            ::fchmodat(folder, name.c_str(), 0700, 0);
            const int inner =
                ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inner >= 0) {
                emptyFolder(inner);
            }
        }
        ::unlinkat(folder, name.c_str(), isFolder ? AT_REMOVEDIR : 0);
    }
    ::closedir(entries);  // closes `folder` too
}

}  // namespace

void removeTree(const std::filesystem::path& path) {
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        ::unlink(path.c_str());
        return;
    }
    emptyFolder(folder);
    ::rmdir(path.c_str());
}

}  // namespace pellomar::testing
