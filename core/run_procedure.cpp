#include "core/run_procedure.h"

#include <string>

#include "core/command_line.h"
#include "core/messages.h"

namespace pellomar {

namespace {

constexpr const char* defaultLogName = "pellomar.txt";

void reportError(HostServices& host, const char* message) {
    host.showMessage(message, MessageButtons::Ok, errorCaption);
}

// An absolute answer is taken as given; prefixing it would name a path no tool can create.
std::string logPathFor(const std::string& answer, HostServices& host) {
    const Conventions& conventions = host.conventions();
    if (conventions.isAbsolute(answer)) {
        return answer;
    }
    return conventions.join(host.currentDirectory(), answer);
}

// Lets go of the held tool when the run ends before the start; the start lets go of it itself.
class ProgramHold {
  public:
    explicit ProgramHold(HostServices& host) : host_(host) {}
    ~ProgramHold() {
        if (!started_) {
            host_.releaseProgram();
        }
    }
    ProgramHold(const ProgramHold&) = delete;
    ProgramHold& operator=(const ProgramHold&) = delete;

    StartResult start(const CommandLine& command) {
        started_ = true;
        return host_.startProgram(command, ProgramWindow::MinimizedWithFocus);
    }

  private:
    HostServices& host_;
    bool started_ = false;
};

// Turning Write Log File off also makes Log Progress Information unavailable.
void turnLoggingOff(TesterState& state) {
    state.setWriteLog(CheckState::Unchecked);
    state.setLogProgress(CheckState::Unchecked);
    state.openLogEnabled = false;
}

}  // namespace

void runTool(TesterState& state, HostServices& host) {
    if (isOn(state.writeLog)) {
        state.openLogEnabled = true;
    }
    mergeStuff(state, host);
}

void mergeStuff(TesterState& state, HostServices& host) {
    // What the fields hold as the run begins; of them, only the FormInfo file's full path is
    // written back.
    const std::string tool = state.paths[ToolField];
    const std::string inputPdf = state.paths[InputPdfField];
    const std::string inputFdf = state.paths[InputFdfField];
    std::string formInfo = state.paths[FormInfoField];
    const std::string output = state.paths[OutputPdfField];
    const Conventions& conventions = host.conventions();

    // Relative names and the log are found in the current folder; without it they would be
    // looked for at the root.
    if (host.currentDirectory().empty()) {
        return reportError(host, currentFolderUnreadable);
    }

    // The tool is held from its check to its start, so that no other file takes its place, and
    // named so that the shown line, pasted, starts it and nothing beside it.
    if (!conventions.isProgramName(tool) || !host.holdProgram(tool)) {
        return reportError(host, toolMissing);
    }
    ProgramHold hold(host);
    CommandLine command{programPath(tool, conventions), {}};

    // The log's name is asked for at every run; cancelling turns logging off.
    if (isOn(state.writeLog)) {
        const std::string answer = host.askText(logPrompt, logPromptCaption, defaultLogName);
        if (!answer.empty()) {
            if (isOn(state.logProgress)) {
                command.add("-p");
            }
            state.logPath = logPathFor(answer, host);
            command.add("-l", state.logPath);
        } else {
            turnLoggingOff(state);
        }
    }

    if (state.stampMode == StampMode::StampAll) {
        command.add("-s");
    }

    if (!formInfo.empty()) {
        if (!host.fileExists(formInfo)) {
            return reportError(host, formInfoMissing);
        }
        formInfo = host.absolutePath(formInfo);
        state.paths[FormInfoField] = formInfo;
        command.add("-f", formInfo);
    }

    // Without an output the tool overwrites the input PDF. Only Ignore goes on: Abort and Retry
    // (and Esc) keep the input from being overwritten.
    if (!output.empty()) {
        command.add("-o", fileArgument(output, conventions));
    } else {
        const MessageAnswer answer =
            host.showMessage(overwriteNotice, MessageButtons::AbortRetryIgnore, messageCaption);
        if (answer != MessageAnswer::Ignore) {
            return;
        }
    }

    if (inputPdf.empty()) {
        return reportError(host, inputPdfEmpty);
    }
    if (!host.fileExists(inputPdf)) {
        return reportError(host, inputPdfMissing);
    }
    command.add(fileArgument(inputPdf, conventions));

    // A FormInfo file can stand in for the input FDF.
    if (!inputFdf.empty()) {
        if (!host.fileExists(inputFdf)) {
            return reportError(host, inputFdfMissing);
        }
        command.add(fileArgument(inputFdf, conventions));
    } else if (formInfo.empty()) {
        return reportError(host, neitherFdfNorFormInfo);
    }

    // The tool starts only once the command box is closed.
    host.showMessage(command.text(conventions), MessageButtons::Ok, std::nullopt);

    // Nothing waits for the tool: the success reported is that it started.
    if (hold.start(command) == StartResult::Failed) {
        return reportError(host, executionError);
    }
    host.showMessage(executionSuccess, MessageButtons::Ok, messageCaption);
}

}  // namespace pellomar
