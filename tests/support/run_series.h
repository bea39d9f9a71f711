#pragma once

#include <chrono>
#include <cstdlib>

namespace pellomar::testing {

// The real runs a resource test makes in a row: PELLOMAR_RESOURCE_RUNS of them (1000 unless
// told), fewer where a busy machine cannot make them all in the time allowed, but never fewer
// than a tenth, which still shows a leak of one handle or process a run. The test so ends well
// before the run of the suite gives up on it.
class RunSeries {
  public:
    static constexpr std::chrono::seconds allowed{150};

    RunSeries() : wanted_(wantedRuns()), until_(std::chrono::steady_clock::now() + allowed) {}

    // Whether the run with this number, counted from 0, is still to be made.
    bool another(int made) const {
        return made < wanted_ && (made < wanted_ / 10 || std::chrono::steady_clock::now() < until_);
    }
    int wanted() const { return wanted_; }

  private:
    static int wantedRuns() {
        const char* told = std::getenv("PELLOMAR_RESOURCE_RUNS");
        const int runs = told != nullptr ? std::atoi(told) : 0;
        return runs > 0 ? runs : 1000;
    }

    int wanted_;
    std::chrono::steady_clock::time_point until_;
};

}  // namespace pellomar::testing
