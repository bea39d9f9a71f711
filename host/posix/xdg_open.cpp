#include "host/posix/xdg_open.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "host/posix/posix_files.h"

extern char** environ;

namespace pellomar::posix {

namespace {

bool exists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

pid_t spawnOpener(const std::string& argument) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string program = "xdg-open";
    std::string file = argument;
    char* argv[] = {program.data(), file.data(), nullptr};
    pid_t pid = -1;
    const int error = ::posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? pid : -1;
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
    if (!exists(file)) {
        return documentNotFound;
    }
    // An absolute path can be taken neither for an option nor for a URL by the opener.
    const pid_t pid = spawnOpener(absolutePath(file));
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
