#pragma once

#include <string>

namespace pellomar::posix {

// A program file held open from its check to its start. The descriptor names the file itself,
// not its name, so the file started is the one checked even if the name is given to another.
class HeldProgram {
  public:
    HeldProgram() = default;
    ~HeldProgram();
    HeldProgram(const HeldProgram&) = delete;
    HeldProgram& operator=(const HeldProgram&) = delete;

    // True, holding the file, when a file that is not a folder exists at the path; the empty
    // path gives false. Lets go of any file held before.
    bool hold(const std::string& path);
    void release();

    int descriptor() const { return descriptor_; }

  private:
    int descriptor_ = -1;
};

}  // namespace pellomar::posix
