#pragma once

#include <vector>

namespace pellomar::testing {

// The children of this process that have ended but were never reaped (Linux, from /proc).
std::vector<int> zombieChildren();

}  // namespace pellomar::testing
