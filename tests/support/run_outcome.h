#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/expected_messages.h"

namespace pellomar::testing {

// The last box a run ends with and, when the tool starts, what it must receive.
struct RunOutcome {
    std::string text;
    std::string caption;
    std::optional<std::vector<std::string>> arguments;  // the tool started with exactly these
    bool startTried = false;  // the command line was shown and a start tried
    std::optional<std::string> shownPiece = std::nullopt;  // a text the command box must show
};

inline RunOutcome reported(const char* error) {
    return {error, errorCaption, std::nullopt, false};
}
inline RunOutcome startedWith(std::vector<std::string> arguments) {
    return {executionSuccess, messageCaption, std::move(arguments), true};
}
inline RunOutcome failedToStart() {
    return {executionError, errorCaption, std::nullopt, true};
}
inline RunOutcome stoppedAtTheNotice() {
    return {overwriteNotice, messageCaption, std::nullopt, false};
}

}  // namespace pellomar::testing
