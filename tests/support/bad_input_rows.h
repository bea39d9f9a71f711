#pragma once

#include <vector>

#include "tests/support/run_set_up.h"

namespace pellomar::testing {

// Odd fields that every host must take alike: each suite of a real host runs every row in a
// real folder of its own, with the real stand-in tool and the host's real checks and start.
// What only the core decides is tested in the core's tests; what one platform alone does, in
// that platform's suite.
const std::vector<BadInputRow>& badInputRowsOfEveryHost();

}  // namespace pellomar::testing
