#pragma once

#include <thread>

namespace pellomar {

// Reads the system's font configuration on a thread of its own, begun before the application
// connects to the display: the window's first caption would otherwise wait for it, and it is
// most of the time a text-less window does not spend. Joined when it goes out of scope.
class FontWarmUp {
  public:
    FontWarmUp();
    ~FontWarmUp();

    // Waits until the configuration is read. Called before the first font is used: a font used
    // while the thread is still reading would have fontconfig read it all over again, a second
    // copy of which one is then dropped.
    void finish();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

  private:
    std::thread thread_;
};

}  // namespace pellomar
