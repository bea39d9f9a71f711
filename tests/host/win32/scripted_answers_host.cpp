/*
 * Answers message boxes and the text prompt from values the test has set, showing nothing and
 * keeping the boxes in order.
 */
#include "tests/host/win32/scripted_answers_host.h"

namespace pellomar::testing {

MessageAnswer ScriptedAnswersHost::showMessage(const std::string& text, MessageButtons buttons,
                                               const std::optional<std::string>& caption) {
    boxes.push_back({text, buttons, caption});
    // A box without a caption is the command box. It is recorded already when the hook runs, so
    // the hook can read it.
    if (!caption.has_value()) {
        whileCommandShows();
    }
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
