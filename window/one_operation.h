#pragma once

#include <utility>

namespace pellomar {

// Each operation runs to its end inside its event. While one waits in a modal box or on the
// opener, the event loop still runs: a click it delivers then (a button's animated click, a
// timer's, a message posted before the box opened) must not start another operation inside it.
class OneOperationAtATime {
  public:
    // Runs the operation unless another is running; whether it ran.
    template <typename Operation>
    bool run(Operation&& operation) {
        if (running_) {
            return false;
        }
        const Running running(running_);
        std::forward<Operation>(operation)();
        return true;
    }

  private:
    struct Running {
        explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
        ~Running() { flag_ = false; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
        bool& flag_;
    };
    bool running_ = false;
};

}  // namespace pellomar
