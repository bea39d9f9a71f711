#include "host/posix/detached_start.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include "host/posix/posix_files.h"

extern char** environ;

namespace pellomar::posix {

namespace {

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

// /dev/null on the descriptor, open across the exec.
void nothingOn(int descriptor, int access) {
    const int nothing = ::open("/dev/null", access | O_CLOEXEC);
    if (nothing == descriptor) {
        ::fcntl(descriptor, F_SETFD, 0);
    } else if (nothing >= 0) {
        ::dup2(nothing, descriptor);
        ::close(nothing);
    }
}

// Standard input reads nothing. Standard output and error stay ours; where we were started
// without them, the program gets /dev/null, or its first files would land on them (and any of
// our own descriptors that took their numbers close at the exec). The program file is moved
// out of their way first; its new descriptor is returned.
int standardDescriptors(int programFile) {
    if (programFile >= 0 && programFile <= 2) {
        programFile = ::fcntl(programFile, F_DUPFD_CLOEXEC, 3);
    }
    nothingOn(0, O_RDONLY);
    for (const int descriptor : {1, 2}) {
        const int flags = ::fcntl(descriptor, F_GETFD);
        if (flags < 0 || (flags & FD_CLOEXEC) != 0) {
            nothingOn(descriptor, O_WRONLY);
        }
    }
    return programFile;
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

// A program starts from the held file itself. A script cannot: its interpreter opens it by
// name, and through /dev/fd it would see $0 as /dev/fd/N, which breaks every wrapper that looks
// beside itself. So a script starts by its path, and only where no one but us and root can give
// that path to another file (someone else could, between any check and the interpreter's own
// open), and while it still names the held file; the exec refuses a script held close-on-exec
// with ENOENT.
void execute(int programFile, const struct stat& held, bool pathStaysPut, char** argv) {
    if (programFile < 0) {
        ::execve(argv[0], argv, environ);
        return;
    }
    ::execveat(programFile, "", argv, environ, AT_EMPTY_PATH);
    if (errno != ENOENT) {
        return;
    }
    if (!pathStaysPut) {
        errno = EACCES;
        return;
    }
    struct stat named {};
    if (::stat(argv[0], &named) != 0) {
        return;
    }
    if (named.st_dev != held.st_dev || named.st_ino != held.st_ino) {
        errno = ESTALE;
        return;
    }
    ::execve(argv[0], argv, environ);
}

// What both children need, built before the first of them starts. The children share our
// memory and run while we wait, one after the other, so only async-signal-safe calls are made
// in them, each on a stack of its own.
struct Launch {
    char** argv;
    int programFile;
    struct stat held;   // the program file's device and inode
    bool pathStaysPut;  // only we and root can change what the program's path names
    rlim_t openLimit;
    struct sigaction byDefault;
    char* toolStack;
    int error;  // why the start failed; written by a child, read once both have gone
};

constexpr std::size_t stackSize = 64 * 1024;

int runProgram(void* data) {
    Launch& launch = *static_cast<Launch*>(data);
    closeOursAtExec(launch.openLimit);
    const int programFile = standardDescriptors(launch.programFile);
    signalsAtTheirDefault(launch.byDefault);
    if (launch.programFile >= 0 && programFile < 0) {
        launch.error = EBADF;
        ::_exit(127);
    }
    execute(programFile, launch.held, launch.pathStaysPut, launch.argv);
    launch.error = errno;
    ::_exit(127);
}

// Ends as soon as the tool has started, so the tool is handed to init, never our zombie.
int detachProgram(void* data) {
    Launch& launch = *static_cast<Launch*>(data);
    ::setsid();
    if (::clone(runProgram, launch.toolStack + stackSize, CLONE_VM | CLONE_VFORK | SIGCHLD, data) <
        0) {
        launch.error = errno;
    }
    ::_exit(0);
}

// Runs `child` as our child on our memory, with the program's words, and gives its id once the
// program has started or failed to (launch.error then says why), or -1.
pid_t startOnOurMemory(int (*child)(void*), const std::string& program,
                       const std::vector<std::string>& arguments, int programFile, Launch& launch) {
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    launch.argv = argv.data();
    launch.programFile = programFile;
    if (programFile >= 0) {
        if (::fstat(programFile, &launch.held) != 0) {
            return -1;
        }
        launch.pathStaysPut = onlyOursAndRootsToChange(program);
    }
    launch.byDefault.sa_handler = SIG_DFL;
    sigemptyset(&launch.byDefault.sa_mask);
    struct rlimit openLimit {};
    launch.openLimit = ::getrlimit(RLIMIT_NOFILE, &openLimit) == 0 ? openLimit.rlim_cur : 1024;

    // Children that share our memory instead of copying it: a fork would copy every page table
    // of ours twice, and each page we then write would fault. With CLONE_VFORK we resume once
    // the tool has started or failed to.
    void* stacks = ::mmap(nullptr, 2 * stackSize, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (stacks == MAP_FAILED) {
        return -1;
    }
    char* detachStack = static_cast<char*>(stacks);
    launch.toolStack = detachStack + stackSize;
    // No handler of ours may run in a child on our memory; the tool unblocks every signal
    // once they are all at their default.
    sigset_t all;
    sigset_t previous;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t started =
        ::clone(child, detachStack + stackSize, CLONE_VM | CLONE_VFORK | SIGCHLD, &launch);
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
#if defined(__SANITIZE_ADDRESS__)
    // The children's frames leave AddressSanitizer's marks on these stacks, and it keeps them
    // past the unmap: whatever is mapped here next would read as a stack's red zone.
    __asan_unpoison_memory_region(stacks, 2 * stackSize);
#endif
    ::munmap(stacks, 2 * stackSize);
    return started;
}

void reap(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

bool startDetached(const std::string& program, const std::vector<std::string>& arguments,
                   int programFile) {
    Launch launch{};
    const pid_t child = startOnOurMemory(detachProgram, program, arguments, programFile, launch);
    if (child < 0) {
        return false;
    }
    reap(child);
    return launch.error == 0;
}

pid_t startChild(const std::string& program, const std::vector<std::string>& arguments) {
    Launch launch{};
    const pid_t child = startOnOurMemory(runProgram, program, arguments, -1, launch);
    if (child >= 0 && launch.error != 0) {
        reap(child);
        return -1;
    }
    return child;
}

}  // namespace pellomar::posix
