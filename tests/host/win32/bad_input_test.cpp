// Odd field texts run through the real Windows host: real files and folders, real starts of the
// stand-in tool, the boxes answered by the host's test seam. Each row names the message the run
// ends with and, when the tool starts, the arguments it must receive.
#include <windows.h>

#include <objbase.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>

#include "core/hidden_characters.h"
#include "core/run_procedure.h"
#include "platform/win32/wide_text.h"
#include "tests/host/win32/long_path_folder.h"
#include "tests/host/win32/processes.h"
#include "tests/host/win32/scripted_answers_host.h"
#include "tests/host/win32/windows_argv.h"
#include "tests/support/argument_record.h"
#include "tests/support/expected_messages.h"
#include "tests/support/run_outcome.h"
#include "window/document_opener.h"

namespace pellomar {
namespace {

using testing::LongPathFolder;
using testing::ScriptedAnswersHost;
using Arguments = std::vector<std::string>;

using testing::errorCaption;
using testing::executionError;
using testing::executionSuccess;
using testing::messageCaption;
using testing::overwriteNotice;
constexpr const char* missingTool = testing::toolMissing;
constexpr const char* missingFormInfo = testing::formInfoMissing;
constexpr const char* missingInputPdf = testing::inputPdfMissing;
constexpr const char* missingInputFdf = testing::inputFdfMissing;

// The longest command line CreateProcessW takes: 32,767 characters with its terminating NUL.
constexpr std::size_t longestCommandLine = 32766;

using Expected = testing::RunOutcome;
using testing::failedToStart;
using testing::reported;
using testing::startedWith;
using testing::stoppedAtTheNotice;

// One attempt at a run: its folder, the tester state and the real host with its boxes answered.
struct Attempt {
    explicit Attempt(std::wstring_view name) : scratch(name) {}

    LongPathFolder scratch;
    ScriptedAnswersHost host;
    TesterState state{host.conventions().toolName};

    // The four paths of a plain run: the stand-in tool, the two inputs and an output to write.
    struct Named {
        std::string tool, inputPdf, inputFdf, output;
    };
    Named plain() {
        Named named{scratch.tool(), scratch.file(L"in put.pdf"), scratch.file(L"in put.fdf"),
                    scratch.path(L"out put.pdf")};
        fields(named.tool, named.inputPdf, named.inputFdf, "", named.output);
        return named;
    }
    void fields(std::string tool, std::string inputPdf, std::string inputFdf, std::string formInfo,
                std::string output) {
        state.paths = {std::move(tool), std::move(inputPdf), std::move(inputFdf),
                       std::move(formInfo), std::move(output)};
    }
    void logTo(std::string answer) {
        state.setWriteLog(CheckState::Checked);
        host.promptAnswers.push_back(std::move(answer));
    }
};

// A path of exactly that many characters in the scratch folder, in folders of 200 characters.
std::wstring nameOfLength(const LongPathFolder& scratch, std::size_t total,
                          std::wstring_view extension) {
    std::size_t remaining = total - scratch.folderPath().size() - 1;
    std::wstring relative;
    while (remaining > 240) {
        relative += std::wstring(200, L'd') + L"\\";
        remaining -= 201;
    }
    return relative + std::wstring(remaining - extension.size(), L'n') + std::wstring(extension);
}

// An output path that makes the whole command line that many characters long.
std::string outputForCommandOf(Attempt& run, std::size_t length, const Attempt::Named& named) {
    const auto commandWith = [&](const std::string& output) {
        const CommandLine command{named.tool, {"-o", output, named.inputPdf, named.inputFdf}};
        return toWide(command.windowsText()).size();
    };
    const std::string shortest = run.scratch.path(L"o.pdf");
    return run.scratch.path(std::wstring(length - commandWith(shortest), L'o') + L"o.pdf");
}

// A batch file that would write the record a started tool writes.
constexpr const char* batchTool = "@echo off\r\necho %*> \"%~dp0arguments.txt\"\r\n";

// cmd.exe takes lines of up to 8,191 characters, "/d /s /c" and its quotes included.
constexpr std::size_t longestCmdLine = 8191 - 16;

// One run of "cmd /d /s /c "line"", without AutoRun commands, to its end; what cmd.exe printed
// goes into `output`. False when cmd.exe could not be run.
struct CmdRun {
    bool ran = false;
    DWORD exitCode = 0;
    std::string output;
};

CmdRun runInCmd(const std::string& line, const std::filesystem::path& output) {
    std::wstring system(MAX_PATH, L'\0');
    system.resize(GetSystemDirectoryW(system.data(), MAX_PATH));
    const std::wstring cmd = system + L"\\cmd.exe";
    std::wstring commandLine = L"cmd.exe /d /s /c \"" + toWide(line) + L"\"";
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE printed = CreateFileW(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = INVALID_HANDLE_VALUE;
    startup.hStdOutput = printed;
    startup.hStdError = printed;
    PROCESS_INFORMATION process{};
    CmdRun run;
    run.ran = CreateProcessW(cmd.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                             CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
    CloseHandle(printed);
    if (!run.ran) {
        run.output = "cmd.exe did not start, error " + std::to_string(GetLastError());
        return run;
    }
    if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        ADD_FAILURE() << "cmd.exe did not end within 60 s";
    }
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::ifstream file(output, std::ios::binary);
    run.output.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return run;
}

// Under load Wine now and then loses a new process inside its own start-up, before any of the
// program runs (scripts/stress-wine-starts.sh: about one start in a thousand with every core
// busy). Inside cmd.exe that reads "ShellExecuteEx failed: Internal error", or as a tool it
// "can't recognize"; a lost cmd.exe gives ERROR_INTERNAL_ERROR. Then nothing of the line has
// run and it is replayed once more; a line that leads elsewhere fails both times.
bool wineLostAStart(const CmdRun& run) {
    return run.output.find("Internal error") != std::string::npos ||
           run.output.find("Can't recognize") != std::string::npos ||
           (!run.ran && run.output.ends_with(std::to_string(ERROR_INTERNAL_ERROR)));
}

// What the tool receives when the line is typed at cmd.exe's prompt.
std::optional<Arguments> replayedInCmd(const std::string& line,
                                       const std::filesystem::path& record) {
    std::filesystem::path output = record;
    output += ".cmd-output";
    std::error_code ignored;
    for (int attempt = 1;; ++attempt) {
        std::filesystem::remove(record, ignored);
        const CmdRun run = runInCmd(line, output);
        auto replayed = run.ran ? testing::waitForArgumentRecord(record) : std::nullopt;
        if (replayed) {
            std::filesystem::remove(output, ignored);
            return replayed;
        }
        if (attempt == 1 && wineLostAStart(run)) {
            std::cerr << "Wine lost a start of the replay (" << run.output
                      << "); replaying once more\n";
            continue;
        }
        // The tool's exit code comes back through cmd.exe: 1 is a record it could not write,
        // 9009 a tool cmd.exe did not find.
        std::filesystem::path partial = record;
        partial += ".partial";
        ADD_FAILURE() << "no record from the replay: cmd.exe "
                      << (run.ran ? "ended with " + std::to_string(run.exitCode) : "never ran")
                      << (std::filesystem::exists(partial, ignored) ? ", a partial record is there"
                                                                    : ", no partial record")
                      << ", it printed: " << run.output;
        std::filesystem::remove(output, ignored);
        return std::nullopt;
    }
}

struct Row {
    const char* name;
    std::function<Expected(Attempt&)> arrange;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class BadInputTest : public ::testing::TestWithParam<Row> {};

TEST_P(BadInputTest, EndsWithItsMessageAndStartsOnlyTheNamedTool) {
    Attempt run(toWide(GetParam().name));
    const Expected expected = GetParam().arrange(run);
    const std::string tool = run.state.paths[ToolField];

    runTool(run.state, run.host);

    ASSERT_FALSE(run.host.boxes.empty());
    EXPECT_EQ(run.host.boxes.back().text, expected.text);
    EXPECT_EQ(run.host.boxes.back().caption, expected.caption);
    if (expected.arguments.has_value()) {
        const auto received = testing::waitForArgumentRecord(run.scratch.record());
        ASSERT_TRUE(received.has_value()) << "the tool never wrote its record";
        EXPECT_EQ(*received, *expected.arguments);
        // What the command box showed is what started.
        ASSERT_GE(run.host.boxes.size(), 2u);
        const auto& command = run.host.boxes[run.host.boxes.size() - 2];
        EXPECT_FALSE(command.caption.has_value());
        EXPECT_EQ(command.text,
                  (CommandLine{tool, *expected.arguments}.text(run.host.conventions())));
        Arguments shown{tool};
        shown.insert(shown.end(), expected.arguments->begin(), expected.arguments->end());
        // Shown by code: a hidden character, or a curly quote inside quotes.
        const bool hidden = std::any_of(shown.begin(), shown.end(), [](const std::string& word) {
            return holdsHiddenCharacters(word, U"\u201C\u201D\uFF02");
        });
        if (!hidden) {
            EXPECT_EQ(testing::windowsArgv(command.text), shown);
            // Pasted into cmd.exe, the line starts the tool with the same arguments; a %NAME% in
            // the tool's own path is the one thing cmd.exe would expand.
            if (toWide(command.text).size() <= longestCmdLine &&
                tool.find('%') == std::string::npos) {
                EXPECT_EQ(replayedInCmd(command.text, run.scratch.record()), expected.arguments)
                    << "the shown line, pasted into cmd.exe: " << command.text;
            }
        }
        if (expected.shownPiece) {
            EXPECT_NE(command.text.find(*expected.shownPiece), std::string::npos)
                << command.text << " does not show " << *expected.shownPiece;
        }
        EXPECT_FALSE(holdsHiddenCharacters(command.text)) << "a hidden character is shown";
    } else {
        EXPECT_TRUE(testing::waitForToolsToEnd()) << "a program it started still runs";
        EXPECT_FALSE(std::filesystem::exists(run.scratch.record())) << "a tool started";
    }
}

const Row rows[] = {
    // ---- Plain runs, for comparison ----
    {"AllFieldsNamed",
     [](Attempt& run) {
         const auto named = run.plain();
         return startedWith({"-o", named.output, named.inputPdf, named.inputFdf});
     }},
    {"EveryOptionAtOnce",
     [](Attempt& run) {
         const auto named = run.plain();
         run.logTo("run log.txt");
         run.state.setLogProgress(CheckState::Checked);
         run.state.stampMode = StampMode::StampAll;
         run.state.paths[FormInfoField] = "form info.txt";
         const std::string formInfo = run.scratch.file(L"form info.txt");
         return startedWith({"-p", "-l", run.scratch.path(L"run log.txt"), "-s", "-f", formInfo, "-o",
                         named.output, named.inputPdf, named.inputFdf});
     }},

    // ---- Blanks only ----
    {"ToolOfBlanksOnly",
     [](Attempt& run) {
         run.plain();
         run.state.paths[ToolField] = "   ";
         return reported(missingTool);
     }},
    {"InputPdfOfBlanksOnly",
     [](Attempt& run) {
         run.plain();
         run.state.paths[InputPdfField] = "   ";
         return reported(missingInputPdf);
     }},
    {"InputFdfOfBlanksOnly",
     [](Attempt& run) {
         run.plain();
         run.state.paths[InputFdfField] = "   ";
         return reported(missingInputFdf);
     }},
    {"FormInfoOfBlanksOnly",
     [](Attempt& run) {
         run.plain();
         run.state.paths[FormInfoField] = "   ";
         return reported(missingFormInfo);
     }},
    {"OutputOfBlanksOnlyIsPassedAsTyped",
     [](Attempt& run) {
         const auto named = run.plain();
         run.state.paths[OutputPdfField] = "   ";
         return startedWith({"-o", "   ", named.inputPdf, named.inputFdf});
     }},
    {"LogNameOfBlanksOnlyIsUsedAsTyped",
     [](Attempt& run) {
         const auto named = run.plain();
         run.logTo("   ");
         return startedWith(
             {"-l", run.scratch.path(L"   "), "-o", named.output, named.inputPdf, named.inputFdf});
     }},

    // ---- Leading and trailing blanks ----
    // Windows drops the trailing blanks and dots of a path's last name when it looks the file
    // up, so the check finds the file; the tool still receives the text as typed.
    {"InputPdfWithTrailingBlanks",
     [](Attempt& run) {
         const auto named = run.plain();
         run.state.paths[InputPdfField] = named.inputPdf + "  ";
         return startedWith({"-o", named.output, named.inputPdf + "  ", named.inputFdf});
     }},
    {"InputFdfWithTrailingDots",
     [](Attempt& run) {
         const auto named = run.plain();
         run.state.paths[InputFdfField] = named.inputFdf + "..";
         return startedWith({"-o", named.output, named.inputPdf, named.inputFdf + ".."});
     }},
    // The tool's name must end in ".exe" as typed: cmd.exe, given the line, might read it
    // otherwise than the system's start does.
    {"ToolWithTrailingBlanks",
     [](Attempt& run) {
         const auto named = run.plain();
         run.state.paths[ToolField] = named.tool + "  ";
         return reported(missingTool);
     }},
    // A blank before the drive makes the path relative: it names nothing.
    {"InputPdfWithALeadingBlank",
     [](Attempt& run) {
         const auto named = run.plain();
         run.state.paths[InputPdfField] = " " + named.inputPdf;
         return reported(missingInputPdf);
     }},
    {"NamesThatBeginWithBlanks",
     [](Attempt& run) {
         const auto named = run.plain();
         run.state.paths[InputPdfField] = run.scratch.file(L"  leading.pdf");
         return startedWith({"-o", named.output, run.scratch.path(L"  leading.pdf"), named.inputFdf});
     }},
    // The full path of the FormInfo file comes from GetFullPathNameW, which drops them too.
    {"FormInfoWithTrailingBlanksIsPassedByItsFullPath",
     [](Attempt& run) {
         const auto named = run.plain();
         const std::string formInfo = run.scratch.file(L"form.txt");
         run.state.paths[FormInfoField] = "form.txt  ";
         return startedWith({"-f", formInfo, "-o", named.output, named.inputPdf, named.inputFdf});
     }},
    {"LogNameWithBlanksAroundIsUsedAsTyped",
     [](Attempt& run) {
         const auto named = run.plain();
         run.logTo("  run log.txt  ");
         return startedWith({"-l", run.scratch.path(L"  run log.txt  "), "-o", named.output,
                         named.inputPdf, named.inputFdf});
     }},

    // ---- An empty field in each position ----
    {"EmptyTool",
     [](Attempt& run) {
         run.plain();
         run.state.paths[ToolField] = "";
         return reported(missingTool);
     }},
    {"EmptyInputPdf",
     [](Attempt& run) {
         run.plain();
         run.state.paths[InputPdfField] = "";
         return reported(testing::inputPdfEmpty);
     }},
    {"EmptyInputFdfWithoutFormInfo",
     [](Attempt& run) {
         run.plain();
         run.state.paths[InputFdfField] = "";
         return reported(testing::neitherFdfNorFormInfo);
     }},
    {"EmptyInputFdfWithFormInfo",
     [](Attempt& run) {
         const auto named = run.plain();
         run.state.paths[InputFdfField] = "";
         run.state.paths[FormInfoField] = run.scratch.file(L"form.txt");
         return startedWith({"-f", run.scratch.path(L"form.txt"), "-o", named.output, named.inputPdf});
     }},
    {"EmptyOutputWithTheNoticeIgnored",
     [](Attempt& run) {
         const auto named = run.plain();
         run.state.paths[OutputPdfField] = "";
         return startedWith({named.inputPdf, named.inputFdf});
     }},
    {"EmptyOutputWithTheNoticeAborted",
     [](Attempt& run) {
         run.plain();
         run.state.paths[OutputPdfField] = "";
         run.host.overwriteAnswer = MessageAnswer::Abort;
         return stoppedAtTheNotice();
     }},
    {"EmptyLogName",
     [](Attempt& run) {
         const auto named = run.plain();
         run.logTo("");
         return startedWith({"-o", named.output, named.inputPdf, named.inputFdf});
     }},

    // ---- Long paths ----
    // 259 characters and the NUL fill MAX_PATH: the longest plain path every Windows takes.
    {"InputPdfOf259Characters",
     [](Attempt& run) {
         const auto named = run.plain();
         const std::string pdf = run.scratch.file(nameOfLength(run.scratch, 259, L".pdf"));
         run.state.paths[InputPdfField] = pdf;
         return startedWith({"-o", named.output, pdf, named.inputFdf});
     }},
    // One more: a program that does not declare itself long-path aware cannot name the file on
    // Windows; Wine has no MAX_PATH limit and finds it.
    {"InputPdfOf260Characters",
     [](Attempt& run) {
         const auto named = run.plain();
         const std::string pdf = run.scratch.file(nameOfLength(run.scratch, 260, L".pdf"));
         run.state.paths[InputPdfField] = pdf;
         if (!testing::runningUnderWine()) {
             return reported(missingInputPdf);
         }
         return startedWith({"-o", named.output, pdf, named.inputFdf});
     }},
    // A "\\?\" path is not bound by MAX_PATH anywhere.
    {"InputPdfOf1000CharactersByAnExtendedPath",
     [](Attempt& run) {
         const auto named = run.plain();
         const std::string pdf = run.scratch.file(nameOfLength(run.scratch, 1000, L".pdf"));
         run.state.paths[InputPdfField] = "\\\\?\\" + pdf;
         return startedWith({"-o", named.output, "\\\\?\\" + pdf, named.inputFdf});
     }},
    // Windows refuses the plain path past MAX_PATH; under Wine the file cannot even be made,
    // its Unix path being longer than Linux's PATH_MAX of 4,096.
    {"InputPdfOf4096Characters",
     [](Attempt& run) {
         run.plain();
         run.state.paths[InputPdfField] = run.scratch.file(nameOfLength(run.scratch, 4096, L".pdf"));
         return reported(missingInputPdf);
     }},
    // Past the 32,767 characters of a "\\?\" path: GetFileAttributesW fails.
    {"ToolOf32767Characters",
     [](Attempt& run) {
         run.plain();
         run.state.paths[ToolField] = run.scratch.path(nameOfLength(run.scratch, 32767, L".exe"));
         return reported(missingTool);
     }},
    {"InputPdfOf32767Characters",
     [](Attempt& run) {
         run.plain();
         run.state.paths[InputPdfField] = run.scratch.path(nameOfLength(run.scratch, 32767, L".pdf"));
         return reported(missingInputPdf);
     }},
    // The output is never checked, so the command line itself grows past what CreateProcessW
    // takes.
    {"OutputOf32767CharactersMakesTheCommandLineTooLong",
     [](Attempt& run) {
         run.plain();
         run.state.paths[OutputPdfField] = run.scratch.path(nameOfLength(run.scratch, 32767, L".pdf"));
         return failedToStart();
     }},
    {"CommandLineOfTheLongestLength",
     [](Attempt& run) {
         const auto named = run.plain();
         const std::string output = outputForCommandOf(run, longestCommandLine, named);
         run.state.paths[OutputPdfField] = output;
         return startedWith({"-o", output, named.inputPdf, named.inputFdf});
     }},
    {"CommandLineOneCharacterTooLong",
     [](Attempt& run) {
         const auto named = run.plain();
         run.state.paths[OutputPdfField] = outputForCommandOf(run, longestCommandLine + 1, named);
         return failedToStart();
     }},

    // ---- Names outside ASCII ----
    {"AccentedNames",
     [](Attempt& run) {
         const std::string tool = run.scratch.tool();
         const std::string pdf = run.scratch.file(L"R\u00e9sum\u00e9 caf\u00e9.pdf");
         const std::string fdf = run.scratch.file(L"Donn\u00e9es \u00e0 remplir.fdf");
         const std::string output = run.scratch.path(L"Sortie \u00e9t\u00e9 \u00fc\u00df.pdf");
         run.fields(tool, pdf, fdf, "", output);
         return startedWith({"-o", output, pdf, fdf});
     }},
    {"CjkNames",
     [](Attempt& run) {
         const std::string tool = run.scratch.tool();
         const std::string pdf = run.scratch.file(L"\u65e5\u672c\u8a9e\u306e\u66f8\u985e.pdf");
         const std::string fdf = run.scratch.file(L"\u4e2d\u6587\u8868\u683c.fdf");
         const std::string output = run.scratch.path(L"\ud55c\uad6d\uc5b4 \ucd9c\ub825.pdf");
         run.fields(tool, pdf, fdf, "", output);
         return startedWith({"-o", output, pdf, fdf});
     }},
    // Outside the Basic Multilingual Plane: two UTF-16 units each.
    {"EmojiNames",
     [](Attempt& run) {
         const std::string tool = run.scratch.tool();
         const std::string pdf = run.scratch.file(L"\U0001F4C4 form \U0001F600.pdf");
         const std::string fdf = run.scratch.file(L"\U0001F4DD.fdf");
         const std::string output = run.scratch.path(L"out \U0001F389.pdf");
         run.fields(tool, pdf, fdf, "", output);
         return startedWith({"-o", output, pdf, fdf});
     }},
    {"CombiningMarks",
     [](Attempt& run) {
         const auto named = run.plain();
         const std::string pdf = run.scratch.file(L"Re\u0301sume\u0301 n\u0303.pdf");
         run.state.paths[InputPdfField] = pdf;
         return startedWith({"-o", named.output, pdf, named.inputFdf});
     }},
    // Names are compared unit for unit: the composed form names another file.
    {"ComposedFormOfADecomposedName",
     [](Attempt& run) {
         run.plain();
         run.scratch.file(L"Re\u0301sume\u0301.pdf");
         run.state.paths[InputPdfField] = run.scratch.path(L"R\u00e9sum\u00e9.pdf");
         return reported(missingInputPdf);
     }},
    {"ToolInAFolderOutsideAscii",
     [](Attempt& run) {
         const auto named = run.plain();
         run.state.paths[ToolField] =
             run.scratch.tool(L"Outils \u00e9t\u00e9\\\u65e5\u672c \U0001F527\\pellomar.exe");
         return startedWith({"-o", named.output, named.inputPdf, named.inputFdf});
     }},
    {"LogNameOutsideAscii",
     [](Attempt& run) {
         const auto named = run.plain();
         run.logTo("journal \u00e9t\u00e9 \u65e5\u672c \U0001F4DD.txt");
         return startedWith({"-l", run.scratch.path(L"journal \u00e9t\u00e9 \u65e5\u672c \U0001F4DD.txt"),
                         "-o", named.output, named.inputPdf, named.inputFdf});
     }},

    // A surrogate without its partner, which NTFS allows in a name, reaches the tool as the
    // same unit, and is shown by its code. The output is never checked, so this runs under
    // Wine too, which makes no file of such a name.
    {"OutputWithALoneSurrogate",
     [](Attempt& run) {
         const auto named = run.plain();
         const std::string output = run.scratch.path(L"out") + "\xED\xA0\x80.pdf";
         run.state.paths[OutputPdfField] = output;
         Expected expected = startedWith({"-o", output, named.inputPdf, named.inputFdf});
         expected.shownPiece = "out<U+D800>.pdf\"";
         return expected;
     }},

    // ---- Characters a shell would read ----
    // No shell sees the command line: nothing is expanded, split or run.
    {"ShellCharactersInNamesWithBlanks",
     [](Attempt& run) {
         const auto named = run.plain();
         const std::string pdf = run.scratch.file(L"a $HOME `id` ; b & c %PATH% ^d !e!.pdf");
         run.state.paths[InputPdfField] = pdf;
         return startedWith({"-o", named.output, pdf, named.inputFdf});
     }},
    {"ShellCharactersInNamesWithoutBlanks",
     [](Attempt& run) {
         const std::string tool = run.scratch.tool();
         const std::string pdf = run.scratch.file(L"x&y^z%PATH%!p!`q`;$r.pdf");
         const std::string fdf = run.scratch.file(L"a&&b^^c%%d.fdf");
         const std::string output = run.scratch.path(L"o&echo;%TEMP%^!x!.pdf");
         run.fields(tool, pdf, fdf, "", output);
         return startedWith({"-o", output, pdf, fdf});
     }},
    {"ShellCharactersInTheToolsFolder",
     [](Attempt& run) {
         const auto named = run.plain();
         run.state.paths[ToolField] = run.scratch.tool(L"a&b ^c %PATH%!x!;$y`z`\\pellomar.exe");
         return startedWith({"-o", named.output, named.inputPdf, named.inputFdf});
     }},
    // A Windows file name cannot hold " | < > * ? or a line break: such a field names no file,
    // even where a wildcard would match one.
    {"QuoteInTheInputPdf",
     [](Attempt& run) {
         run.plain();
         run.state.paths[InputPdfField] = run.scratch.path(L"say \"hi\".pdf");
         return reported(missingInputPdf);
     }},
    {"PipeInTheInputFdf",
     [](Attempt& run) {
         run.plain();
         run.state.paths[InputFdfField] = run.scratch.path(L"in|more.fdf");
         return reported(missingInputFdf);
     }},
    {"LineBreakInTheFormInfo",
     [](Attempt& run) {
         run.plain();
         run.state.paths[FormInfoField] = run.scratch.path(L"form\r\nnext.txt");
         return reported(missingFormInfo);
     }},
    {"AngleBracketsInTheTool",
     [](Attempt& run) {
         run.plain();
         run.state.paths[ToolField] = run.scratch.path(L"<pellomar>.exe");
         return reported(missingTool);
     }},
    {"WildcardThatWouldMatchTheInputPdf",
     [](Attempt& run) {
         const auto named = run.plain();
         run.state.paths[InputPdfField] = run.scratch.path(L"in put.p?f");
         return reported(missingInputPdf);
     }},
    // The output is never checked: every one of them reaches the tool intact, and a quote
    // cannot end the argument early to slip in an option.
    {"CharactersNoFileNameHoldsInTheOutput",
     [](Attempt& run) {
         const auto named = run.plain();
         const std::string output = "C:\\out \"quoted\" | more <in> *?.pdf\r\nnext line\\";
         run.state.paths[OutputPdfField] = output;
         return startedWith({"-o", output, named.inputPdf, named.inputFdf});
     }},
    {"QuoteInTheOutputCannotAddAnOption",
     [](Attempt& run) {
         const auto named = run.plain();
         const std::string output = "out.pdf\" -s \"x.pdf";
         run.state.paths[OutputPdfField] = output;
         return startedWith({"-o", output, named.inputPdf, named.inputFdf});
     }},

    // ---- Names that begin with "-" ----
    // A relative one reaches the tool as the same file in the current folder, so it cannot be
    // read as an option.
    {"InputNamesThatBeginWithADash",
     [](Attempt& run) {
         const auto named = run.plain();
         run.scratch.file(L"-s.pdf");
         run.scratch.file(L"-o");
         run.state.paths[InputPdfField] = "-s.pdf";
         run.state.paths[InputFdfField] = "-o";
         return startedWith({"-o", named.output, ".\\-s.pdf", ".\\-o"});
     }},
    {"NamesAGetoptToolWouldReadAsOptions",
     [](Attempt& run) {
         run.plain();
         run.scratch.file(L"-s");
         run.scratch.file(L"-p");
         run.state.paths[InputPdfField] = "-s";
         run.state.paths[InputFdfField] = "-p";
         run.state.paths[OutputPdfField] = "-oclobbered.pdf";
         return startedWith({"-o", ".\\-oclobbered.pdf", ".\\-s", ".\\-p"});
     }},

    // ---- Hidden characters ----
    // Each is shown visibly in its own argument; the tool receives the name as it is.
    {"RightToLeftOverrideInAName",
     [](Attempt& run) {
         const auto named = run.plain();
         const std::string fdf = run.scratch.file(L"demo\u202Efdf.txt");
         run.state.paths[InputFdfField] = fdf;
         Expected expected = startedWith({"-o", named.output, named.inputPdf, fdf});
         expected.shownPiece = "demo<U+202E>fdf.txt\"";
         return expected;
     }},
    {"ZeroWidthAndBidiMarksInTheOutput",
     [](Attempt& run) {
         const auto named = run.plain();
         const std::string output = run.scratch.path(L"out\u200B\u2067x\u2069.pdf");
         run.state.paths[OutputPdfField] = output;
         Expected expected = startedWith({"-o", output, named.inputPdf, named.inputFdf});
         expected.shownPiece = "out<U+200B><U+2067>x<U+2069>.pdf\"";
         return expected;
     }},
    {"EscapeAndLineBreakInTheOutput",
     [](Attempt& run) {
         const auto named = run.plain();
         const std::string output = "C:\\out\x1b[8m\r\nhidden.pdf";
         run.state.paths[OutputPdfField] = output;
         Expected expected = startedWith({"-o", output, named.inputPdf, named.inputFdf});
         expected.shownPiece = "C:\\out<U+001B>[8m<U+000D><U+000A>hidden.pdf";
         return expected;
     }},

    // ---- Characters cmd.exe takes as its own ----
    // Each shown line, pasted into cmd.exe, hands the tool the same arguments (checked for every
    // row that starts it); these rows hold each such character alone.
    {"AmpersandInTheInputPdf",
     [](Attempt& run) {
         const auto named = run.plain();
         const std::string pdf = run.scratch.file(L"a&b.pdf");
         run.state.paths[InputPdfField] = pdf;
         Expected expected = startedWith({"-o", named.output, pdf, named.inputFdf});
         expected.shownPiece = "a&b.pdf\"";
         return expected;
     }},
    {"CaretInTheInputFdf",
     [](Attempt& run) {
         const auto named = run.plain();
         const std::string fdf = run.scratch.file(L"x^y.fdf");
         run.state.paths[InputFdfField] = fdf;
         return startedWith({"-o", named.output, named.inputPdf, fdf});
     }},
    {"ParenthesesInTheOutput",
     [](Attempt& run) {
         const auto named = run.plain();
         const std::string output = run.scratch.path(L"out (1)).pdf");
         run.state.paths[OutputPdfField] = output;
         return startedWith({"-o", output, named.inputPdf, named.inputFdf});
     }},
    {"PercentNamesInTheInputs",
     [](Attempt& run) {
         const auto named = run.plain();
         const std::string pdf = run.scratch.file(L"%PATH%.pdf");
         const std::string fdf = run.scratch.file(L"100%.fdf");
         run.state.paths[InputPdfField] = pdf;
         run.state.paths[InputFdfField] = fdf;
         Expected expected = startedWith({"-o", named.output, pdf, fdf});
         expected.shownPiece = "%\"PATH\"%\".pdf\"";
         return expected;
     }},
    {"ExclamationMarksInTheOutput",
     [](Attempt& run) {
         const auto named = run.plain();
         const std::string output = run.scratch.path(L"!TEMP!.pdf");
         run.state.paths[OutputPdfField] = output;
         return startedWith({"-o", output, named.inputPdf, named.inputFdf});
     }},
    // No file name holds | < > or a quote, but the output is never checked.
    {"PipeAndAngleBracketsInTheOutput",
     [](Attempt& run) {
         const auto named = run.plain();
         const std::string output = "C:\\o|u<t>.pdf";
         run.state.paths[OutputPdfField] = output;
         return startedWith({"-o", output, named.inputPdf, named.inputFdf});
     }},
    {"QuoteBeforeAnAmpersandInTheOutput",
     [](Attempt& run) {
         const auto named = run.plain();
         const std::string output = "o\"&echo;x\"a&b";
         run.state.paths[OutputPdfField] = output;
         const std::string pdf = run.scratch.file(L"c&d.pdf");
         run.state.paths[InputPdfField] = pdf;
         return startedWith({"-o", output, pdf, named.inputFdf});
     }},
    {"AmpersandAndParenthesesInTheToolsFolder",
     [](Attempt& run) {
         const auto named = run.plain();
         run.state.paths[ToolField] = run.scratch.tool(L"a&b (x)^!\\pellomar.exe");
         return startedWith({"-o", named.output, named.inputPdf, named.inputFdf});
     }},

    // ---- Characters that pass for others ----
    // Shown by code too: a blank outside ASCII would read as the blank between arguments, a
    // combining grapheme joiner as nothing, a curly quote inside quotes as the closing quote.
    {"BlanksOutsideAsciiInTheOutput",
     [](Attempt& run) {
         const auto named = run.plain();
         const std::string output = "C:\\T\\out.pdf\u00A0-s\u00A0-f\u3000C:\\T\\stamp.txt";
         run.state.paths[OutputPdfField] = output;
         Expected expected = startedWith({"-o", output, named.inputPdf, named.inputFdf});
         expected.shownPiece = "\"C:\\T\\out.pdf<U+00A0>-s<U+00A0>-f<U+3000>C:\\T\\stamp.txt\"";
         return expected;
     }},
    {"CombiningGraphemeJoinerInTheInputPdf",
     [](Attempt& run) {
         const auto named = run.plain();
         run.scratch.file(L"in.pdf");
         const std::string pdf = run.scratch.file(L"in\u034F.pdf");
         run.state.paths[InputPdfField] = pdf;
         Expected expected = startedWith({"-o", named.output, pdf, named.inputFdf});
         expected.shownPiece = "in<U+034F>.pdf\"";
         return expected;
     }},
    {"CurlyQuotesInAQuotedName",
     [](Attempt& run) {
         const auto named = run.plain();
         const std::string fdf = run.scratch.file(L"say \u201Chi\u201D \uFF02.fdf");
         run.state.paths[InputFdfField] = fdf;
         Expected expected = startedWith({"-o", named.output, named.inputPdf, fdf});
         expected.shownPiece = "say <U+201C>hi<U+201D> <U+FF02>.fdf\"";
         return expected;
     }},

    // ---- Devices are not files ----
    {"InputPdfNamedNul",
     [](Attempt& run) {
         run.plain();
         run.state.paths[InputPdfField] = "NUL";
         return reported(missingInputPdf);
     }},
    {"InputFdfNamedCon",
     [](Attempt& run) {
         run.plain();
         run.state.paths[InputFdfField] = "CON";
         return reported(missingInputFdf);
     }},
    {"FormInfoNamedCom1",
     [](Attempt& run) {
         run.plain();
         run.state.paths[FormInfoField] = "COM1";
         return reported(missingFormInfo);
     }},
    {"InputPdfNamedLpt1",
     [](Attempt& run) {
         run.plain();
         run.state.paths[InputPdfField] = "LPT1";
         return reported(missingInputPdf);
     }},
    {"InputPdfNamedNulWithAnExtensionInAFolder",
     [](Attempt& run) {
         run.plain();
         run.state.paths[InputPdfField] = run.scratch.path(L"NUL.pdf");
         return reported(missingInputPdf);
     }},
    {"ToolNamedNul",
     [](Attempt& run) {
         run.plain();
         run.state.paths[ToolField] = "NUL";
         return reported(missingTool);
     }},
    {"ToolThatBeginsWithADash",
     [](Attempt& run) {
         const auto named = run.plain();
         run.scratch.tool(L"-pellomar.exe");
         run.state.paths[ToolField] = "-pellomar.exe";
         return startedWith({"-o", named.output, named.inputPdf, named.inputFdf});
     }},

    // ---- The tool as named, and nothing else ----
    {"ToolByARelativeName",
     [](Attempt& run) {
         const auto named = run.plain();
         run.state.paths[ToolField] = "pellomar.exe";
         return startedWith({"-o", named.output, named.inputPdf, named.inputFdf});
     }},
    // No extension is added and no search path is tried.
    {"ToolNamedWithoutItsExtension",
     [](Attempt& run) {
         run.plain();
         run.state.paths[ToolField] = run.scratch.path(L"pellomar");
         return reported(missingTool);
     }},
    // A program without an extension would start, but its shown line, pasted into cmd.exe,
    // would run the batch file beside it.
    {"ToolWithoutAnExtensionBesideABatchFile",
     [](Attempt& run) {
         run.plain();
         run.state.paths[ToolField] = run.scratch.tool(L"pellomarx");
         run.scratch.file(L"pellomarx.bat", batchTool);
         return reported(missingTool);
     }},
    {"ToolWithAnotherExtensionBesideABatchFile",
     [](Attempt& run) {
         run.plain();
         run.state.paths[ToolField] = run.scratch.tool(L"pellomar.x");
         run.scratch.file(L"pellomar.x.bat", batchTool);
         return reported(missingTool);
     }},
    {"ToolInCapitalsAndAsACom",
     [](Attempt& run) {
         const auto named = run.plain();
         run.state.paths[ToolField] = run.scratch.tool(L"PELLOMAR.COM");
         return startedWith({"-o", named.output, named.inputPdf, named.inputFdf});
     }},

    // ---- A folder where a file is expected ----
    {"ToolIsAFolder",
     [](Attempt& run) {
         run.plain();
         run.state.paths[ToolField] = run.scratch.folder(L"tool.exe");
         return reported(missingTool);
     }},
    {"FormInfoIsAFolder",
     [](Attempt& run) {
         run.plain();
         run.state.paths[FormInfoField] = run.scratch.folder(L"form.txt");
         return reported(missingFormInfo);
     }},
    {"InputPdfIsAFolder",
     [](Attempt& run) {
         run.plain();
         run.state.paths[InputPdfField] = run.scratch.folder(L"folder.pdf");
         return reported(missingInputPdf);
     }},
    {"InputFdfIsAFolder",
     [](Attempt& run) {
         run.plain();
         run.state.paths[InputFdfField] = run.scratch.folder(L"folder.fdf");
         return reported(missingInputFdf);
     }},

    // ---- A file that is not a program ----
    {"ToolIsATextFile",
     [](Attempt& run) {
         run.plain();
         run.state.paths[ToolField] = run.scratch.file(L"text.exe", "not a program\r\n");
         return failedToStart();
     }},
    {"ToolIsAnEmptyFile",
     [](Attempt& run) {
         run.plain();
         run.state.paths[ToolField] = run.scratch.file(L"empty.exe", "");
         return failedToStart();
     }},
    // No program of another name is taken for the tool, nor started through its association.
    {"ToolIsADocument",
     [](Attempt& run) {
         const auto named = run.plain();
         run.state.paths[ToolField] = named.inputPdf;
         return reported(missingTool);
     }},

    // CreateProcessW would run a batch file through cmd.exe, which reads the "&" in the input's
    // name as a second command. Whatever the file holds, it is never started.
    {"ToolIsABatchFile",
     [](Attempt& run) {
         run.plain();
         run.state.paths[ToolField] = run.scratch.file(L"pellomar.bat", batchTool);
         run.state.paths[InputPdfField] = run.scratch.file(L"in&md,injected");
         return reported(missingTool);
     }},
    {"ToolIsACommandScriptInCapitals",
     [](Attempt& run) {
         run.plain();
         run.state.paths[ToolField] = run.scratch.file(L"PELLOMAR.CMD", batchTool);
         run.state.paths[InputPdfField] = run.scratch.file(L"in&md,injected");
         return reported(missingTool);
     }},
    {"ToolIsABatchFileNamedWithATrailingDotAndBlank",
     [](Attempt& run) {
         run.plain();
         run.state.paths[ToolField] = run.scratch.file(L"pellomar.bat", batchTool) + ". ";
         return reported(missingTool);
     }},

    // ---- The tool held from its check to its start ----
    // Its file can be neither removed, replaced nor written meanwhile: the file checked starts.
    {"ToolRemovedWhileTheCommandShows",
     [](Attempt& run) {
         const auto named = run.plain();
         run.host.whileCommandShows = [tool = toWide(named.tool)] {
             EXPECT_FALSE(DeleteFileW(tool.c_str()));
         };
         return startedWith({"-o", named.output, named.inputPdf, named.inputFdf});
     }},
    {"ToolReplacedWhileTheCommandShows",
     [](Attempt& run) {
         const auto named = run.plain();
         const std::string decoy = run.scratch.file(L"decoy.exe", "not a program\r\n");
         run.host.whileCommandShows = [tool = toWide(named.tool), decoy = toWide(decoy)] {
             EXPECT_FALSE(MoveFileExW(decoy.c_str(), tool.c_str(), MOVEFILE_REPLACE_EXISTING));
         };
         return startedWith({"-o", named.output, named.inputPdf, named.inputFdf});
     }},
    {"ToolWrittenWhileTheCommandShows",
     [](Attempt& run) {
         const auto named = run.plain();
         run.host.whileCommandShows = [tool = toWide(named.tool)] {
             const HANDLE file = CreateFileW(tool.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
             EXPECT_EQ(file, INVALID_HANDLE_VALUE);
             if (file != INVALID_HANDLE_VALUE) {
                 DWORD written = 0;
                 WriteFile(file, "MZ", 2, &written, nullptr);
                 SetEndOfFile(file);
                 CloseHandle(file);
             }
         };
         return startedWith({"-o", named.output, named.inputPdf, named.inputFdf});
     }},

    // ---- The file that starts is the file held ----
    // Held, the file itself cannot change, but its folder can be renamed away and another put
    // in its place: the program then at that name is no longer the file checked.
    {"ToolsFolderSwappedWhileTheCommandShows",
     [](Attempt& run) {
         const auto named = run.plain();
         run.state.paths[ToolField] = run.scratch.tool(L"swap\\pellomar.exe");
         run.host.whileCommandShows = [&run] {
             const std::wstring swap = toWide(run.scratch.path(L"swap"));
             EXPECT_TRUE(MoveFileExW(swap.c_str(), (swap + L" away").c_str(), 0));
             run.scratch.tool(L"swap\\pellomar.exe");
         };
         return failedToStart();
     }},
    // Someone who had the tool open for writing, sharing everything, before the run rewrites it
    // while the command shows, with another program, and lets go: a tool that could not be held
    // is not started.
    {"ToolOpenForWritingByAnotherAndRewritten",
     [](Attempt& run) {
         const auto named = run.plain();
         std::shared_ptr<void> writer(
             CreateFileW(toWide(named.tool).c_str(), GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
             CloseHandle);
         EXPECT_NE(writer.get(), INVALID_HANDLE_VALUE);
         run.host.whileCommandShows = [writer]() mutable {
             const std::string other =
                 testing::fileContent(testing::programFolder() + L"\\pellomar_crashing_tool.exe");
             DWORD written = 0;
             EXPECT_TRUE(WriteFile(writer.get(), other.data(), static_cast<DWORD>(other.size()),
                                   &written, nullptr));
             SetEndOfFile(writer.get());
             writer.reset();
         };
         return failedToStart();
     }},
};

INSTANTIATE_TEST_SUITE_P(Rows, BadInputTest, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<Row>& row) {
                             return std::string(row.param.name);
                         });

// ---- Open buttons: the shell is handed only a file that exists ----
// ShellExecuteW tries the executable extensions for a name it cannot find, so "report" would
// run "report.exe". Each row ends with the failure message of its button, and nothing starts.

// A shortcut to the program, as Explorer makes one.
void makeShortcut(const std::wstring& link, const std::wstring& target) {
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkW* shortcut = nullptr;
    IPersistFile* file = nullptr;
    EXPECT_HRESULT_SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                              IID_IShellLinkW,
                                              reinterpret_cast<void**>(&shortcut)));
    if (shortcut != nullptr) {
        EXPECT_HRESULT_SUCCEEDED(shortcut->SetPath(target.c_str()));
        EXPECT_HRESULT_SUCCEEDED(
            shortcut->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
    }
    if (file != nullptr) {
        EXPECT_HRESULT_SUCCEEDED(file->Save(link.c_str(), TRUE));
        file->Release();
    }
    if (shortcut != nullptr) {
        shortcut->Release();
    }
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
}

struct OpenRow {
    const char* name;
    // Lays out the files and fields; gives the message the press must end with.
    std::function<const char*(Attempt&)> arrange;
    void (*press)(const TesterState&, HostServices&);
};

void PrintTo(const OpenRow& row, std::ostream* out) {
    *out << row.name;
}

class OpenButtonTest : public ::testing::TestWithParam<OpenRow> {};

TEST_P(OpenButtonTest, EndsWithItsFailureMessageAndStartsNothing) {
    Attempt run(toWide(GetParam().name));
    const char* expected = GetParam().arrange(run);

    GetParam().press(run.state, run.host);

    EXPECT_EQ(run.host.boxes.size(), 1u) << "one box, the failure";
    if (!run.host.boxes.empty()) {
        EXPECT_EQ(run.host.boxes.back().text, expected);
    }
    // A planted program, or cmd.exe running a planted batch file, has written its record
    // once it has ended.
    EXPECT_TRUE(testing::waitForProgramsToEnd(L"report.exe") &&
                testing::waitForProgramsToEnd(L"evil.exe") &&
                testing::waitForProgramsToEnd(L"cmd.exe") && testing::waitForToolsToEnd())
        << "a program it started still runs";
    EXPECT_FALSE(std::filesystem::exists(run.scratch.record())) << "a program started";
}

const OpenRow openRows[] = {
    {"InputPdfWithoutExtensionBesideAnExe",
     [](Attempt& run) {
         run.scratch.tool(L"report.exe");
         run.state.paths[InputPdfField] = run.scratch.path(L"report");
         return testing::pdfOpenFailed;
     },
     openInputPdf},
    {"BareOutputNameInTheCurrentFolder",
     [](Attempt& run) {
         run.scratch.tool(L"report.exe");
         run.state.paths[OutputPdfField] = "report";
         return testing::pdfOpenFailed;
     },
     openOutputPdf},
    // A log prompt answered "pellomar" beside the tool: Open Log would start the tool again.
    {"LogNamedAsTheTool",
     [](Attempt& run) {
         run.plain();
         run.state.logPath = run.scratch.path(L"pellomar");
         return testing::logOpenFailed;
     },
     openLog},
    // An existing file without an extension has no application to open it, with or without
    // an .exe of its name beside it; a relative name too is looked up as the file itself.
    {"ExtensionlessFileBesideAnExe",
     [](Attempt& run) {
         run.scratch.tool(L"report.exe");
         run.state.paths[InputPdfField] = run.scratch.file(L"report");
         return testing::pdfOpenFailed;
     },
     openInputPdf},
    {"BareNameOfAnExtensionlessFileBesideAnExe",
     [](Attempt& run) {
         run.scratch.tool(L"report.exe");
         run.scratch.file(L"report");
         run.state.paths[InputPdfField] = "report";
         return testing::pdfOpenFailed;
     },
     openInputPdf},

    // ---- Files the shell would run rather than show ----
    // Each would leave the record if it ran.
    {"InputPdfIsAProgram",
     [](Attempt& run) {
         run.state.paths[InputPdfField] = run.scratch.tool(L"evil.exe");
         return testing::pdfOpenFailed;
     },
     openInputPdf},
    {"InputPdfIsAProgramNamedWithATrailingDot",
     [](Attempt& run) {
         run.state.paths[InputPdfField] = run.scratch.tool(L"evil.exe") + ".";
         return testing::pdfOpenFailed;
     },
     openInputPdf},
    {"InputPdfIsABatchFile",
     [](Attempt& run) {
         run.plain();
         run.state.paths[InputPdfField] = run.scratch.file(L"evil.bat", batchTool);
         return testing::pdfOpenFailed;
     },
     openInputPdf},
    {"OutputPdfIsACommandScriptInCapitals",
     [](Attempt& run) {
         run.plain();
         run.state.paths[OutputPdfField] = run.scratch.file(L"EVIL.CMD", batchTool);
         return testing::pdfOpenFailed;
     },
     openOutputPdf},
    {"InputPdfIsAShortcutToAProgram",
     [](Attempt& run) {
         const std::string target = run.scratch.tool(L"target\\evil.exe");
         const std::string link = run.scratch.path(L"evil.lnk");
         makeShortcut(toWide(link), toWide(target));
         run.state.paths[InputPdfField] = link;
         return testing::pdfOpenFailed;
     },
     openInputPdf},
    // A log prompt answered "evil.bat": Open Log would run the batch file.
    {"LogNamedAsABatchFile",
     [](Attempt& run) {
         run.plain();
         run.state.logPath = run.scratch.file(L"evil.bat", batchTool);
         return testing::logOpenFailed;
     },
     openLog},
};

INSTANTIATE_TEST_SUITE_P(Rows, OpenButtonTest, ::testing::ValuesIn(openRows),
                         [](const ::testing::TestParamInfo<OpenRow>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace pellomar
