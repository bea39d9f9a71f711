/*
 * Answers the host calls from what a test has scripted and records them, so a test fills the sets
 * and queues first and compares the recorded calls afterwards. Calls that stand for a window run
 * whileBoxIsOpen before they record anything; queued answers are then taken from the front, one a
 * call, with a default once the queue is empty.
 */
#include "tests/support/fake_host.h"

namespace pellomar::testing {

void FakeHost::boxIsOpen() const {
    if (whileBoxIsOpen) {
        whileBoxIsOpen();
    }
}

bool FakeHost::fileExists(const std::string& path) {
    // Repeated questions are recorded again, so the list shows how often and in what order paths
    // were checked.
    existenceQueries.push_back(path);
    return files.contains(path);
}

bool FakeHost::folderIsWritable(const std::string& folder) {
    writableQueries.push_back(folder);
    return !readOnlyFolders.contains(folder);
}

std::string FakeHost::absolutePath(const std::string& path) {
    // Works on the text alone: a relative path is joined to the scripted current folder and no
    // real folder is looked at.
    return conventions_.isAbsolute(path) ? path : conventions_.join(currentDir, path);
}

// The command box is recorded as the box without a caption, and takes its scripted answer too,
// so the answers of the boxes after it stay in order.
void FakeHost::showCommandBox(const std::string& commandLine) {
    answerBox({commandLine, MessageButtons::Ok, std::nullopt});
}

MessageAnswer FakeHost::showBox(const std::string& text, MessageButtons buttons,
                                const std::string& caption) {
    return answerBox({text, buttons, caption});
}

MessageAnswer FakeHost::answerBox(const Box& box) {
    // The hook runs before the box is recorded, so a hook that looks at the boxes finds only the
    // earlier ones.
    boxIsOpen();
    boxes.push_back(box);
    if (!messageAnswers.empty()) {
        const MessageAnswer answer = messageAnswers.front();
        messageAnswers.pop_front();
        return answer;
    }
    // The default lets a run go on: the three-button box is ignored, and a box with any other
    // buttons is answered Ok.
    return box.buttons == MessageButtons::AbortRetryIgnore ? MessageAnswer::Ignore
                                                           : MessageAnswer::Ok;
}

std::string FakeHost::askText(const std::string& prompt, const std::string& caption,
                              const std::string& defaultText) {
    boxIsOpen();
    prompts.push_back({prompt, caption, defaultText});
    if (promptAnswers.empty()) {
        // A scripted empty answer gives the same result, so a caller of this fake cannot tell it
        // from a cancelled prompt.
        return {};
    }
    std::string answer = promptAnswers.front();
    promptAnswers.pop_front();
    return answer;
}

// Each start gets the same scripted result, and the queues are left alone. The window argument is
// not recorded, so a test cannot check it here.
StartResult FakeHost::startProgram(const CommandLine& command, ProgramWindow) {
    started.push_back(command);
    return startResult;
}

std::int32_t FakeHost::shellOpen(const std::string& verb, const std::string& file,
                                 const std::string& parameters, const std::string& folder,
                                 int show) {
    boxIsOpen();
    opened.push_back({verb, file, parameters, folder, show});
    return shellOpenResult;
}

std::optional<std::string> FakeHost::chooseFileToOpen(const std::string& initialName,
                                                      const std::string& filterList,
                                                      int filterIndex) {
    boxIsOpen();
    dialogs.push_back({initialName, filterList, filterIndex});
    if (dialogResults.empty()) {
        return initialName;
    }
    auto result = dialogResults.front();
    dialogResults.pop_front();
    return result;
}

}  // namespace pellomar::testing
