#include "host/posix/xdg_open.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "host/posix/detached_start.h"
#include "host/posix/posix_files.h"

namespace pellomar::posix {

namespace {

bool exists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

// Names the desktop starts rather than shows when handed to the opener: its launchers, and
// the programs that Wine, Java or the desktop itself run by their name alone.
constexpr std::array<std::string_view, 19> programEndings{
    ".desktop", ".exe", ".com", ".bat", ".cmd", ".msi", ".msp",  ".lnk",      ".url", ".pif",
    ".scr",     ".cpl", ".hta", ".vbs", ".wsf", ".jar", ".jnlp", ".appimage", ".run"};

bool hasProgramEnding(std::string_view path) {
    std::string name(path.substr(path.rfind('/') + 1));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(programEndings.begin(), programEndings.end(),
                       [&](std::string_view ending) { return name.ends_with(ending); });
}

// Judged by the names and the mode, as the opener's own choice of application begins: an
// executable file may be run instead of shown, and a link counts by its own name and by those
// of the links and the file it leads to.
bool wouldBeRun(const std::string& path) {
    constexpr int mostLinks = 40;  // as the system follows
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) {
        return true;
    }
    std::string name = path;
    for (int links = 0; !hasProgramEnding(name); ++links) {
        struct stat own {};
        if (::lstat(name.c_str(), &own) != 0) {
            return true;
        }
        if (!S_ISLNK(own.st_mode)) {
            return false;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(name.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) == target.size() || links == mostLinks) {
            return true;
        }
        target.resize(static_cast<std::size_t>(length));
        const std::size_t slash = name.rfind('/');
        name = target.starts_with('/') || slash == std::string::npos
                   ? target
                   : name.substr(0, slash + 1) + target;
    }
    return true;
}

// The first xdg-open on PATH. An empty or relative entry would mean the current folder, where
// anyone's file may lie, so only absolute entries count.
std::string findOpener() {
    const char* path = std::getenv("PATH");
    std::string defaultPath;
    if (path == nullptr) {
        defaultPath.resize(::confstr(_CS_PATH, nullptr, 0));
        ::confstr(_CS_PATH, defaultPath.data(), defaultPath.size());
        defaultPath.resize(std::char_traits<char>::length(defaultPath.c_str()));
        path = defaultPath.c_str();
    }
    std::string_view entries = path;
    while (!entries.empty()) {
        const std::size_t colon = entries.find(':');
        const std::string_view entry = entries.substr(0, colon);
        entries = colon == std::string_view::npos ? std::string_view{} : entries.substr(colon + 1);
        if (!entry.starts_with('/')) {
            continue;
        }
        std::string candidate(entry);
        candidate += "/xdg-open";
        struct stat info {};
        if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

// With SIGCHLD ignored the system reaps the opener itself and its exit status is lost; this
// program never asks for that, it could only have been handed it by whoever started it.
void keepChildrenWaitable() {
    struct sigaction current {};
    if (::sigaction(SIGCHLD, nullptr, &current) != 0) {
        return;
    }
    const bool ignored = (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN;
    if (ignored || (current.sa_flags & SA_NOCLDWAIT) != 0) {
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        sigemptyset(&byDefault.sa_mask);
        ::sigaction(SIGCHLD, &byDefault, nullptr);
    }
}

pid_t startOpener(const std::string& argument) {
    const std::string opener = findOpener();
    if (opener.empty()) {
        return -1;
    }
    keepChildrenWaitable();
    // Started as the tool is: signals the tester was started with ignored or blocked would be
    // handed on to the opener and the application it starts.
    return startChild(opener, {argument});
}

// Waits on this one child only, so children that others started are left to them.
void reapWhenDone(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

bool sleepFor(std::chrono::milliseconds moment) {
    std::this_thread::sleep_for(moment);
    return true;
}

std::int32_t openWithXdgOpen(const std::string& file, std::chrono::milliseconds patience,
                             const Pause& pause) {
    const std::optional<std::string> full = resolvedPath(file);
    if (!exists(file) || !full) {
        return documentNotFound;
    }
    if (wouldBeRun(file)) {
        return notADocument;
    }
    // An absolute path can be taken neither for an option nor for a URL by the opener.
    const pid_t pid = startOpener(*full);
    if (pid < 0) {
        return noOpener;
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // Most openers hand the file on within milliseconds: look again soon, then less often.
    std::chrono::milliseconds moment(1);
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? openedDocument : noOpener;
        }
        if (done < 0 && errno != EINTR) {
            return openedDocument;  // reaped by someone else: started, outcome unknown
        }
        if (std::chrono::steady_clock::now() >= deadline || !pause(moment)) {
            reapWhenDone(pid);
            return openedDocument;
        }
        moment = std::min(moment * 2, std::chrono::milliseconds(10));
    }
}

}  // namespace pellomar::posix
