#include "host/posix/posix_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace pellomar::posix {

bool fileExists(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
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

}  // namespace

std::string absolutePath(const std::string& path) {
    const std::string full = path.starts_with('/') ? path : currentDirectory() + "/" + path;
    // After a symbolic link, ".." is the parent of the link's target: the system resolves the
    // path up to its last "..", so the full path names the file a check of the path found.
    const std::size_t after = afterLastParentStep(full);
    if (after != std::string::npos) {
        if (char* resolved = ::realpath(full.substr(0, after).c_str(), nullptr)) {
            std::string folder = resolved;
            std::free(resolved);
            return foldPath(folder + full.substr(after));
        }
    }
    return foldPath(full);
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

}  // namespace pellomar::posix
