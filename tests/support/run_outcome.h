#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pellomar::testing {

// The last box a run ends with and, when the tool starts, what it must receive.
struct RunOutcome {
    std::string text;
    std::string caption;
    std::optional<std::vector<std::string>> arguments;  // the tool started with exactly these
    bool startTried = false;  // the command line was shown and a start tried
    std::optional<std::string> shownPiece = std::nullopt;  // a text the command box must show
};

}  // namespace pellomar::testing
