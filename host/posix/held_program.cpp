#include "host/posix/held_program.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pellomar::posix {

HeldProgram::~HeldProgram() {
    release();
}

bool HeldProgram::hold(const std::string& path) {
    release();
    if (path.empty()) {
        return false;
    }
    // O_PATH needs no read permission and opens a FIFO or a device without touching it.
    const int descriptor = ::open(path.c_str(), O_PATH | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(descriptor);
        return false;
    }
    descriptor_ = descriptor;
    return true;
}

void HeldProgram::release() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
}

}  // namespace pellomar::posix
