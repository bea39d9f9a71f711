// The Execute command with any fields, options and answers, against the fake host: it must
// never crash, and it may start only the named tool with exactly the arguments the fields and
// the answers gave, shown first as a command line that reads back as that very list.
//
// Input: three bytes of settings, then texts separated by NUL bytes: the five fields, the
// current directory and the answer to the log prompt.
//   byte 0: bit 0 Windows conventions, bits 1-2 Write Log File, bits 3-4 Log Progress
//           Information, bit 5 its enabled state, bit 6 Open Log's enabled state, bit 7 the
//           start fails
//   byte 1: bits 0-2 the stamp option (6 and 7: none chosen), bit 3 runTool rather than
//           mergeStuff, bit 4 the log prompt is confirmed (else cancelled), bits 5-7 the
//           answer to the first box (Ok, Abort, Retry, Ignore; 4 and above: the default)
//   byte 2: bits 0-4 which of the five fields name an existing file

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/hidden_characters.h"
#include "core/quote_lookalikes_table.h"
#include "core/run_procedure.h"
#include "core/tester_state.h"
#include "tests/core/parse_windows_command_line.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/posix_words.h"
#include "tests/support/expected_messages.h"
#include "tests/support/fake_host.h"

using namespace pellomar;
using namespace pellomar::fuzzing;
using pellomar::testing::FakeHost;

namespace {

using pellomar::testing::errorCaption;
using pellomar::testing::executionError;
using pellomar::testing::executionSuccess;
using pellomar::testing::messageCaption;

struct Scenario {
    const Conventions* conventions;
    TesterState state{""};
    bool startFails = false;
    bool throughRunTool = false;
    std::optional<std::string> promptAnswer;  // nothing: the prompt is cancelled
    std::optional<MessageAnswer> firstBoxAnswer;
    std::array<bool, fieldCount> exists{};
    std::string currentDir;
};

CheckState checkState(unsigned bits) {
    return bits == 0 ? CheckState::Unchecked : bits == 2 ? CheckState::Grayed : CheckState::Checked;
}

std::string textAt(const std::vector<std::string>& texts, std::size_t index) {
    return index < texts.size() ? texts[index] : std::string();
}

Scenario scenarioFrom(std::string_view input) {
    std::array<unsigned, 3> settings{};
    for (std::size_t i = 0; i < settings.size() && i < input.size(); ++i) {
        settings[i] = static_cast<unsigned char>(input[i]);
    }
    const auto texts = textsSeparatedByNul(input.size() > 3 ? input.substr(3) : "");

    Scenario scenario;
    scenario.conventions = (settings[0] & 1U) != 0 ? &windowsConventions() : &linuxConventions();
    // Set directly, not through the setters: any combination must be survived.
    scenario.state.writeLog = checkState((settings[0] >> 1) & 3U);
    scenario.state.logProgress = checkState((settings[0] >> 3) & 3U);
    scenario.state.logProgressEnabled = (settings[0] & 0x20U) != 0;
    scenario.state.openLogEnabled = (settings[0] & 0x40U) != 0;
    scenario.startFails = (settings[0] & 0x80U) != 0;
    const unsigned stamp = settings[1] & 7U;
    if (stamp < 5) {
        scenario.state.stampMode = static_cast<StampMode>(stamp);
    }
    scenario.throughRunTool = (settings[1] & 8U) != 0;
    if ((settings[1] & 0x10U) != 0) {
        scenario.promptAnswer = textAt(texts, fieldCount + 1);
    }
    const unsigned answer = settings[1] >> 5;
    if (answer < 4) {
        scenario.firstBoxAnswer = static_cast<MessageAnswer>(answer);
    }
    for (std::size_t i = 0; i < fieldCount; ++i) {
        scenario.state.paths[i] = textAt(texts, i);
        scenario.exists[i] = ((settings[2] >> i) & 1U) != 0;
    }
    scenario.currentDir = textAt(texts, fieldCount);
    return scenario;
}

// What the run must start, worked out from the scenario alone: nothing, or the tool and the
// arguments of the fields and answers in their fixed order.
std::optional<CommandLine> expectedCommand(const Scenario& s, const FakeHost& host,
                                           const std::string& formInfoFullPath) {
    const auto& paths = s.state.paths;
    const auto exists = [&](std::size_t field) { return host.files.contains(paths[field]); };
    const std::string& formInfo = paths[FormInfoField];
    const std::string& output = paths[OutputPdfField];
    const std::string& inputPdf = paths[InputPdfField];
    const std::string& inputFdf = paths[InputFdfField];

    const MessageAnswer noticeAnswer = s.firstBoxAnswer.value_or(MessageAnswer::Ignore);
    // On Windows the tool must name its program by the extension (cmd.exe would try PATHEXT's
    // on any other name), in any case.
    const auto namesAProgram = [&](std::string name) {
        if (s.conventions->platform != Platform::Windows) {
            return true;
        }
        for (char& c : name) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return name.ends_with(".exe") || name.ends_with(".com");
    };
    const bool starts =
        !s.currentDir.empty() && exists(ToolField) && namesAProgram(paths[ToolField]) &&
        (formInfo.empty() || exists(FormInfoField)) &&
        (!output.empty() || noticeAnswer == MessageAnswer::Ignore) && !inputPdf.empty() &&
        exists(InputPdfField) && (inputFdf.empty() ? !formInfo.empty() : exists(InputFdfField));
    if (!starts) {
        return std::nullopt;
    }

    // A name that begins with "-" goes as the file in the current folder; so does a bare tool
    // on Linux, where a shell would look for it on PATH.
    const auto asFile = [&](const std::string& name) {
        return name.starts_with('-') ? std::string(".") + s.conventions->separator + name : name;
    };
    const std::string& tool = paths[ToolField];
    const bool bareOnLinux =
        s.conventions->platform == Platform::Linux && tool.find('/') == std::string::npos;
    CommandLine command{bareOnLinux ? "./" + tool : tool, {}};
    if (isOn(s.state.writeLog) && s.promptAnswer && !s.promptAnswer->empty()) {
        if (isOn(s.state.logProgress)) {
            command.add("-p");
        }
        const std::string& name = *s.promptAnswer;
        command.add(
            "-l", s.conventions->isAbsolute(name) ? name : s.conventions->join(s.currentDir, name));
    }
    if (s.state.stampMode == StampMode::StampAll) {
        command.add("-s");
    }
    if (!formInfo.empty()) {
        command.add("-f", formInfoFullPath);
    }
    if (!output.empty()) {
        command.add("-o", asFile(output));
    }
    command.add(asFile(inputPdf));
    if (!inputFdf.empty()) {
        command.add(asFile(inputFdf));
    }
    return command;
}

std::vector<std::string> readBack(const std::string& text, const Conventions& conventions) {
    if (conventions.platform == Platform::Windows) {
        return pellomar::testing::parseWindowsCommandLine(text);
    }
    const auto words = readPosixCommand(text);
    if (!words) {
        fail("shown command line " + text + " holds a form the shell reads otherwise");
    }
    return *words;
}

void checkStartedCommand(const FakeHost& host, const CommandLine& started) {
    std::vector<std::string> list{started.program};
    list.insert(list.end(), started.arguments.begin(), started.arguments.end());

    if (host.boxes.size() < 2) {
        fail("a command was started without being shown");
    }
    const FakeHost::Box& shownBox = host.boxes[host.boxes.size() - 2];
    if (shownBox.buttons != MessageButtons::Ok || shownBox.caption) {
        fail("the command line box is not a plain OK box under the program's title");
    }
    if (holdsHiddenCharacters(shownBox.text)) {
        fail("shown " + shownBox.text + " holds a hidden character");
    }
    // A hidden character is shown by its code, and so is a look-alike of the quote in a word
    // Windows quotes; such a line reads back as itself only in bash.
    const std::u32string_view alsoCoded =
        host.conventions().platform == Platform::Windows ? generated::quoteLookalikes : U"";
    const bool coded = std::any_of(list.begin(), list.end(), [&](const std::string& word) {
        return holdsHiddenCharacters(word, alsoCoded);
    });
    if (!coded) {
        const auto parsed = readBack(shownBox.text, host.conventions());
        if (parsed != list) {
            fail("shown " + shownBox.text + " reads as " + shown(parsed) + ", started " +
                 shown(list));
        }
    }

    const FakeHost::Box& last = host.boxes.back();
    const FakeHost::Box expected =
        host.startResult == StartResult::Started
            ? FakeHost::Box{executionSuccess, MessageButtons::Ok, messageCaption}
            : FakeHost::Box{executionError, MessageButtons::Ok, errorCaption};
    if (last != expected) {
        fail("the run ends on the box <" + last.text + "> rather than its report");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Scenario scenario = scenarioFrom(asText(data, size));
    const auto typed = scenario.state.paths;

    FakeHost host(*scenario.conventions);
    for (std::size_t i = 0; i < fieldCount; ++i) {
        // No Windows file name holds a quote, so there such a name never exists.
        const bool possible = scenario.conventions->platform != Platform::Windows ||
                              typed[i].find('"') == std::string::npos;
        if (scenario.exists[i] && possible) {
            host.files.insert(typed[i]);
        }
    }
    host.currentDir = scenario.currentDir;
    if (scenario.promptAnswer) {
        host.promptAnswers.push_back(*scenario.promptAnswer);
    }
    if (scenario.firstBoxAnswer) {
        host.messageAnswers.push_back(*scenario.firstBoxAnswer);
    }
    host.startResult = scenario.startFails ? StartResult::Failed : StartResult::Started;
    const std::string formInfoFullPath = host.absolutePath(typed[FormInfoField]);
    const auto expected = expectedCommand(scenario, host, formInfoFullPath);

    if (scenario.throughRunTool) {
        runTool(scenario.state, host);
    } else {
        mergeStuff(scenario.state, host);
    }

    if (host.started.size() > 1) {
        fail("the tool was started more than once");
    }
    const std::optional<CommandLine> started =
        host.started.empty() ? std::nullopt : std::optional<CommandLine>(host.started.front());
    if (started != expected) {
        fail("started " + (started ? started->text(*scenario.conventions) : "nothing") +
             ", expected " + (expected ? expected->text(*scenario.conventions) : "nothing"));
    }
    if (started) {
        checkStartedCommand(host, *started);
    }
    for (const std::size_t field : {ToolField, InputPdfField, InputFdfField, OutputPdfField}) {
        if (scenario.state.paths[field] != typed[field]) {
            fail("the run changed field " + std::to_string(field));
        }
    }
    return 0;
}
