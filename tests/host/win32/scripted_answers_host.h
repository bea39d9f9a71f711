#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/win32/win32_host.h"
#include "tests/support/fake_host.h"

namespace pellomar::testing {

// The real Windows host with its boxes and the log prompt answered at once and recorded; every
// file query and every start goes to the real API.
class ScriptedAnswersHost final : public Win32Host {
  public:
    using Box = FakeHost::Box;

    // The button for the overwrite notice; every other box is closed with OK.
    MessageAnswer overwriteAnswer = MessageAnswer::Ignore;
    // An empty queue cancels the prompt.
    std::deque<std::string> promptAnswers;
    // Called while the command box is open: after every check, before the start.
    std::function<void()> whileCommandShows = [] {};

    std::vector<Box> boxes;

    void showCommandBox(const std::string& commandLine) override;
    MessageAnswer showBox(const std::string& text, MessageButtons buttons,
                          const std::string& caption) override;
    std::string askText(const std::string& prompt, const std::string& caption,
                        const std::string& defaultText) override;
};

}  // namespace pellomar::testing
