#include "host/posix/posix_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <string_view>
#include <utility>
#include <vector>

namespace pellomar::posix {

bool fileExists(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    struct stat info {};
    // Only a regular file: a FIFO would leave the tool waiting for a writer, and a device is
    // no document.
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    // A path whose full form cannot be named would be passed on as another.
    return path.find("..") == std::string::npos || resolvedPath(path).has_value();
}

std::string foldPath(const std::string& absolute) {
    std::vector<std::string_view> parts;
    std::string_view rest = absolute;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
            continue;
        }
        parts.push_back(part);
    }
    if (parts.empty()) {
        return "/";
    }
    std::string folded;
    for (const std::string_view part : parts) {
        folded += '/';
        folded += part;
    }
    return folded;
}

namespace {

// Where the path's last ".." part ends, or npos when it has none.
std::size_t afterLastParentStep(std::string_view path) {
    std::size_t after = std::string_view::npos;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (path.substr(start, slash - start) == "..") {
            after = slash;
        }
        start = slash + 1;
    }
    return after;
}

std::deque<std::string> partsOf(std::string_view path) {
    std::deque<std::string> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
    }
    return parts;
}

class Descriptor {
  public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() { reset(-1); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return descriptor_; }
    int release() { return std::exchange(descriptor_, -1); }
    void reset(int descriptor) {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = descriptor;
    }

  private:
    int descriptor_;
};

std::optional<std::string> linkTarget(int link, off_t size) {
    std::string target(static_cast<std::size_t>(std::max<off_t>(size, 255)) + 1, '\0');
    for (;;) {
        const ssize_t length = ::readlinkat(link, "", target.data(), target.size());
        if (length < 0) {
            return std::nullopt;
        }
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// The folder an absolute path leads to, named without links, as the system resolves it: one
// part at a time from the descriptor of the folder before it, so no length limit applies.
// Nothing when a part cannot be found or entered, or a link's target cannot be read.
std::optional<std::string> resolvedFolder(std::string_view absolute) {
    constexpr int mostLinks = 40;  // as the system follows
    Descriptor folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::vector<std::string> names;
    std::deque<std::string> pending = partsOf(absolute);
    int links = 0;
    while (folder.get() >= 0 && !pending.empty()) {
        const std::string part = std::move(pending.front());
        pending.pop_front();
        if (part == "..") {
            // Named without links, the folder's parent is its name's parent.
            if (!names.empty()) {
                folder.reset(::openat(folder.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
                names.pop_back();
            }
            continue;
        }
        Descriptor next(::openat(folder.get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat info {};
        if (next.get() < 0 || ::fstat(next.get(), &info) != 0) {
            return std::nullopt;
        }
        if (S_ISLNK(info.st_mode)) {
            const std::optional<std::string> target = linkTarget(next.get(), info.st_size);
            if (!target || ++links > mostLinks) {
                return std::nullopt;
            }
            std::deque<std::string> targetParts = partsOf(*target);
            pending.insert(pending.begin(), targetParts.begin(), targetParts.end());
            if (target->starts_with('/')) {
                folder.reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                names.clear();
            }
            continue;
        }
        if (!S_ISDIR(info.st_mode)) {
            return std::nullopt;
        }
        folder.reset(next.release());
        names.push_back(part);
    }
    if (folder.get() < 0) {
        return std::nullopt;
    }
    std::string resolved;
    for (const std::string& name : names) {
        resolved += '/';
        resolved += name;
    }
    return resolved.empty() ? std::string("/") : resolved;
}

bool isOursOrRoots(uid_t owner) {
    return owner == 0 || owner == ::geteuid();
}

// Group write permission stands for every user an access list lets write, too.
bool othersMayWrite(mode_t mode) {
    return (mode & (S_IWGRP | S_IWOTH)) != 0;
}

// Whether only we or root can give the entry's name in the folder to another file.
bool entryStaysPut(const struct stat& folder, const struct stat& entry) {
    if (!isOursOrRoots(folder.st_uid)) {
        return false;
    }
    if (!othersMayWrite(folder.st_mode)) {
        return true;
    }
    return (folder.st_mode & S_ISVTX) != 0 && isOursOrRoots(entry.st_uid);
}

}  // namespace

std::optional<std::string> resolvedPath(const std::string& path) {
    std::string full = path;
    if (!path.starts_with('/')) {
        const std::string folder = currentDirectory();
        if (folder.empty()) {
            return std::nullopt;
        }
        full = folder + "/" + path;
    }
    // After a symbolic link, ".." is the parent of the link's target: the system resolves the
    // path up to its last "..", so the full path names the file a check of the path found.
    const std::size_t after = afterLastParentStep(full);
    if (after == std::string::npos) {
        return foldPath(full);
    }
    const std::optional<std::string> folder =
        resolvedFolder(std::string_view(full).substr(0, after));
    if (!folder) {
        return std::nullopt;
    }
    return foldPath(*folder + full.substr(after));
}

std::string absolutePath(const std::string& path) {
    if (const std::optional<std::string> resolved = resolvedPath(path)) {
        return *resolved;
    }
    return foldPath(path.starts_with('/') ? path : currentDirectory() + "/" + path);
}

bool onlyOursAndRootsToChange(const std::string& path) {
    constexpr int mostLinks = 40;  // as the system follows
    Descriptor folder(::open(path.starts_with('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::deque<std::string> pending = partsOf(path);
    int links = 0;
    while (folder.get() >= 0 && !pending.empty()) {
        const std::string part = std::move(pending.front());
        pending.pop_front();
        Descriptor next(::openat(folder.get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat folderInfo {};
        struct stat info {};
        if (next.get() < 0 || ::fstat(folder.get(), &folderInfo) != 0 ||
            ::fstat(next.get(), &info) != 0 || !entryStaysPut(folderInfo, info)) {
            return false;
        }
        if (S_ISLNK(info.st_mode)) {
            // A link cannot be changed, only replaced, which its folder has just allowed.
            const std::optional<std::string> target = linkTarget(next.get(), info.st_size);
            if (!target || ++links > mostLinks) {
                return false;
            }
            std::deque<std::string> targetParts = partsOf(*target);
            pending.insert(pending.begin(), targetParts.begin(), targetParts.end());
            if (target->starts_with('/')) {
                folder.reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
            }
            continue;
        }
        if (pending.empty()) {
            return S_ISREG(info.st_mode) && isOursOrRoots(info.st_uid) &&
                   !othersMayWrite(info.st_mode);
        }
        if (!S_ISDIR(info.st_mode)) {
            return false;
        }
        folder.reset(next.release());
    }
    return false;
}

std::string currentDirectory() {
    std::string buffer(256, '\0');
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(std::char_traits<char>::length(buffer.c_str()));
    return buffer;
}

std::string applicationDirectory() {
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) {
            return {};
        }
        if (static_cast<std::size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(length));
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    const std::size_t slash = buffer.rfind('/');
    if (slash == std::string::npos) {
        return {};
    }
    return slash == 0 ? std::string("/") : buffer.substr(0, slash);
}

bool folderIsWritable(const std::string& folder) {
    struct stat status {};
    if (folder.empty() || ::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return false;
    }
    // The effective user, as a file is created; a read-only mount gives EROFS.
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace pellomar::posix
