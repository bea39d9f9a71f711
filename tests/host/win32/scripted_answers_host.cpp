/*
 * Boxes and the prompt are answered from preset members and no window opens. Each box is appended
 * to boxes in the order it came, so a test can compare the whole sequence afterwards.
 */
#include "tests/host/win32/scripted_answers_host.h"

namespace pellomar::testing {

// Recorded as the box without a caption.
void ScriptedAnswersHost::showCommandBox(const std::string& commandLine) {
    boxes.push_back({commandLine, MessageButtons::Ok, std::nullopt});
    // Runs after the box is recorded, so the callback already finds the command line in boxes.
    whileCommandShows();
}

MessageAnswer ScriptedAnswersHost::showBox(const std::string& text, MessageButtons buttons,
                                           const std::string& caption) {
    boxes.push_back({text, buttons, caption});
    return buttons == MessageButtons::AbortRetryIgnore ? overwriteAnswer : MessageAnswer::Ok;
}

std::string ScriptedAnswersHost::askText(const std::string&, const std::string&,
                                         const std::string&) {
    if (promptAnswers.empty()) {
        return {};
    }
    std::string answer = promptAnswers.front();
    promptAnswers.pop_front();
    return answer;
}

}  // namespace pellomar::testing
