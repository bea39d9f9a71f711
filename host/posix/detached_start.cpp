#include "host/posix/detached_start.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace pellomar::posix {

namespace {

void reportErrno(int pipe) {
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(pipe, &error, sizeof error);
}

// What a launcher handed us stays ours: a pipe's write end passed on would keep whoever waits
// on that pipe waiting for the tool. Marked close-on-exec, ours still serve until the exec.
void closeOursAtExec(rlim_t openLimit) {
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) {
        return;
    }
    for (rlim_t descriptor = 3; descriptor < std::min<rlim_t>(openLimit, 1 << 20); ++descriptor) {
        ::fcntl(static_cast<int>(descriptor), F_SETFD, FD_CLOEXEC);
    }
}

void readFromNothing() {
    const int nothing = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (nothing > 0) {
        ::dup2(nothing, 0);
        ::close(nothing);
    } else if (nothing == 0) {
        ::fcntl(0, F_SETFD, 0);
    }
}

// Ignored signals and the blocked mask survive an exec; a tester started with SIGINT or SIGCHLD
// ignored would hand that on to the tool.
void signalsAtTheirDefault(const struct sigaction& byDefault) {
    for (int number = 1; number < NSIG; ++number) {
        ::sigaction(number, &byDefault, nullptr);
    }
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

void execute(int programFile, char** argv) {
    if (programFile < 0) {
        ::execve(argv[0], argv, environ);
        return;
    }
    ::execveat(programFile, "", argv, environ, AT_EMPTY_PATH);
    if (errno == ENOENT) {
        // A script: its interpreter reads it through /dev/fd, so the descriptor must stay open.
        ::fcntl(programFile, F_SETFD, 0);
        ::execveat(programFile, "", argv, environ, AT_EMPTY_PATH);
    }
}

}  // namespace

bool startDetached(const std::string& program, const std::vector<std::string>& arguments,
                   int programFile) {
    // Everything the child needs is built before the fork: the program has other threads, so
    // between fork and exec only async-signal-safe calls are allowed.
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    struct rlimit openLimit {};
    if (::getrlimit(RLIMIT_NOFILE, &openLimit) != 0) {
        openLimit.rlim_cur = 1024;
    }

    // The write end closes at the exec: an empty read means the program started.
    int started[2];
    if (::pipe2(started, O_CLOEXEC) != 0) {
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(started[0]);
        ::close(started[1]);
        return false;
    }
    if (child == 0) {
        ::close(started[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0) {
            closeOursAtExec(openLimit.rlim_cur);
            readFromNothing();
            signalsAtTheirDefault(byDefault);
            execute(programFile, argv.data());
            reportErrno(started[1]);
            ::_exit(127);
        }
        if (grandchild < 0) {
            reportErrno(started[1]);
        }
        ::_exit(0);
    }
    ::close(started[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(started[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(started[0]);
    return got == 0;
}

}  // namespace pellomar::posix
