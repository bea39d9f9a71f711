// Odd field texts run through the real Windows host: real files and folders, real starts of the
// stand-in tool, the boxes answered by the host's test seam. Each row names the message the run
// ends with and, when the tool starts, the arguments it must receive. The rows every host runs
// alike come from tests/support; these are the ones only Windows has.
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
#include "tests/support/bad_input_rows.h"
#include "tests/support/expected_messages.h"
#include "tests/support/run_outcome.h"
#include "tests/support/run_set_up.h"
#include "window/document_opener.h"

namespace pellomar {
namespace {

using testing::LongPathFolder;
using testing::ScriptedAnswersHost;
using Arguments = std::vector<std::string>;

using testing::BadInputRow;
using testing::fileAt;
using testing::folderAt;
using testing::pathOf;
using testing::plainArguments;
using testing::plainField;
using testing::plainWith;
using testing::RowOutcome;
using testing::RunOutcome;
using testing::standInAt;
using testing::Text;
using testing::toolAt;
constexpr const char* missingTool = testing::toolMissing;
constexpr const char* missingFormInfo = testing::formInfoMissing;
constexpr const char* missingInputPdf = testing::inputPdfMissing;
constexpr const char* missingInputFdf = testing::inputFdfMissing;

// The longest command line CreateProcessW takes: 32,767 characters with its terminating NUL.
constexpr std::size_t longestCommandLine = 32766;

using testing::failedToStart;
using testing::reported;
using testing::startedWith;

// One attempt at a run: its folder, which is the current folder, the tester state and the real
// host with its boxes answered.
struct Attempt final : testing::RunFolder {
    explicit Attempt(std::wstring_view name) : scratch(name) {}

    LongPathFolder scratch;
    ScriptedAnswersHost host;
    TesterState state{host.conventions().toolName};

    // The four paths of a plain run: the stand-in tool, the two inputs and an output to write.
    struct Named {
        std::string tool, inputPdf, inputFdf, output;
    };
    Named plain() {
        state.paths = plainFields();
        return {state.paths[ToolField], state.paths[InputPdfField], state.paths[InputFdfField],
                state.paths[OutputPdfField]};
    }

    // ---- The run's folder, as the rows name it ----
    const Conventions& conventions() const override { return host.conventions(); }
    std::string path(const std::string& name) const override { return scratch.path(toWide(name)); }
    void makeFile(const std::string& name, const std::string& content) override {
        scratch.file(toWide(name), content);
    }
    void makeFolder(const std::string& name) override { scratch.folder(toWide(name)); }
    void placeTool(const std::string& name) override { scratch.tool(toWide(name)); }
    void allowRunning(const std::string&) override {}
    testing::Fields plainFields() override {
        return {scratch.tool(), scratch.file(L"in put.pdf"), scratch.file(L"in put.fdf"), "",
                scratch.path(L"out put.pdf")};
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

// Runs the tool as the attempt is set up, and checks that the run ends as expected.
void expectTheRunToEndAs(Attempt& run, const RunOutcome& expected) {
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

std::string rowTestName(const ::testing::TestParamInfo<BadInputRow>& row) {
    return testing::testNameOf(row.param.name);
}

// ---- Rows in one line: the rows of every host, and those only Windows has ----

class BadInputRowTest : public ::testing::TestWithParam<BadInputRow> {};

TEST_P(BadInputRowTest, EndsWithItsMessageAndStartsOnlyTheNamedTool) {
    Attempt run(toWide(testing::testNameOf(GetParam().name)));
    const testing::ArrangedRun arranged =
        testing::arrange(GetParam().setUp, GetParam().expected, run);
    arranged.applyTo(run.state);
    if (arranged.logAnswer) {
        run.host.promptAnswers.push_back(*arranged.logAnswer);
    }
    run.host.overwriteAnswer = arranged.notice;

    expectTheRunToEndAs(run, arranged.expected);
}

INSTANTIATE_TEST_SUITE_P(EveryHost, BadInputRowTest,
                         ::testing::ValuesIn(testing::badInputRowsOfEveryHost()), rowTestName);

const std::vector<BadInputRow>& windowsRows() {
    const Text tool = plainField(ToolField);
    const Text pdf = plainField(InputPdfField);
    const Text fdf = plainField(InputFdfField);
    const Text output = plainField(OutputPdfField);
    static const std::vector<BadInputRow> rows{
        // ---- Leading and trailing blanks ----
        // Windows drops the trailing blanks and dots of a path's last name when it looks the
        // file up, so the check finds the file; the tool still receives the text as typed.
        {"an input PDF with trailing blanks", plainWith(InputPdfField, pdf + "  "),
         startedWith({"-o", output, pdf + "  ", fdf})},
        {"an input FDF with trailing dots", plainWith(InputFdfField, fdf + ".."),
         startedWith({"-o", output, pdf, fdf + ".."})},
        // The tool's name must end in ".exe" as typed: cmd.exe, given the line, might read it
        // otherwise than the system's start does.
        {"a tool with trailing blanks", plainWith(ToolField, tool + "  "), reported(missingTool)},
        // The full path of the FormInfo file comes from GetFullPathNameW, which drops them too.
        {"a FormInfo with trailing blanks, passed by its full path",
         plainWith(FormInfoField, "form.txt  ").making(fileAt("form.txt")),
         startedWith({"-f", pathOf("form.txt"), "-o", output, pdf, fdf})},

        // A surrogate without its partner, which NTFS allows in a name, reaches the tool as the
        // same unit, and is shown by its code. The output is never checked, so this runs under
        // Wine too, which makes no file of such a name.
        {"an output with a lone surrogate",
         plainWith(OutputPdfField, pathOf("out") + "\xED\xA0\x80.pdf"),
         startedWith({"-o", pathOf("out") + "\xED\xA0\x80.pdf", pdf, fdf})
             .showing("out<U+D800>.pdf\"")},

        // ---- Characters no Windows file name holds ----
        // A name cannot hold " | < > * ? or a line break: such a field names no file, even
        // where a wildcard would match one.
        {"a quote in the input PDF", plainWith(InputPdfField, pathOf("say \"hi\".pdf")),
         reported(missingInputPdf)},
        {"a pipe in the input FDF", plainWith(InputFdfField, pathOf("in|more.fdf")),
         reported(missingInputFdf)},
        {"a line break in the FormInfo", plainWith(FormInfoField, pathOf("form\r\nnext.txt")),
         reported(missingFormInfo)},
        {"angle brackets in the tool", plainWith(ToolField, pathOf("<pellomar>.exe")),
         reported(missingTool)},
        {"a wildcard that would match the input PDF",
         plainWith(InputPdfField, pathOf("in put.p?f")), reported(missingInputPdf)},
        // The output is never checked: every one of them reaches the tool intact.
        {"characters no file name holds in the output",
         plainWith(OutputPdfField, "C:\\out \"quoted\" | more <in> *?.pdf\r\nnext line\\"),
         startedWith({"-o", "C:\\out \"quoted\" | more <in> *?.pdf\r\nnext line\\", pdf, fdf})},

        // ---- Hidden characters ----
        // Each is shown visibly in its own argument; the tool receives the name as it is.
        {"a right-to-left override in a name",
         plainWith(InputFdfField, fileAt("demo\u202Efdf.txt")),
         startedWith({"-o", output, pdf, pathOf("demo\u202Efdf.txt")})
             .showing("demo<U+202E>fdf.txt\"")},
        {"zero-width and bidi marks in the output",
         plainWith(OutputPdfField, pathOf("out\u200B\u2067x\u2069.pdf")),
         startedWith({"-o", pathOf("out\u200B\u2067x\u2069.pdf"), pdf, fdf})
             .showing("out<U+200B><U+2067>x<U+2069>.pdf\"")},
        {"an escape and a line break in the output",
         plainWith(OutputPdfField, "C:\\out\x1b[8m\r\nhidden.pdf"),
         startedWith({"-o", "C:\\out\x1b[8m\r\nhidden.pdf", pdf, fdf})
             .showing("C:\\out<U+001B>[8m<U+000D><U+000A>hidden.pdf")},

        // ---- Characters cmd.exe takes as its own ----
        // Each shown line, pasted into cmd.exe, hands the tool the same arguments (checked for
        // every row that starts it); these rows hold each such character alone.
        {"an ampersand in the input PDF", plainWith(InputPdfField, fileAt("a&b.pdf")),
         startedWith({"-o", output, pathOf("a&b.pdf"), fdf}).showing("a&b.pdf\"")},
        {"a caret in the input FDF", plainWith(InputFdfField, fileAt("x^y.fdf")),
         startedWith({"-o", output, pdf, pathOf("x^y.fdf")})},
        {"parentheses in the output", plainWith(OutputPdfField, pathOf("out (1)).pdf")),
         startedWith({"-o", pathOf("out (1)).pdf"), pdf, fdf})},
        {"percent names in the inputs",
         plainWith(InputPdfField, fileAt("%PATH%.pdf")).with(InputFdfField, fileAt("100%.fdf")),
         startedWith({"-o", output, pathOf("%PATH%.pdf"), pathOf("100%.fdf")})
             .showing("%\"PATH\"%\".pdf\"")},
        {"exclamation marks in the output", plainWith(OutputPdfField, pathOf("!TEMP!.pdf")),
         startedWith({"-o", pathOf("!TEMP!.pdf"), pdf, fdf})},
        // No file name holds | < > or a quote, but the output is never checked.
        {"a pipe and angle brackets in the output", plainWith(OutputPdfField, "C:\\o|u<t>.pdf"),
         startedWith({"-o", "C:\\o|u<t>.pdf", pdf, fdf})},
        {"a quote before an ampersand in the output",
         plainWith(OutputPdfField, "o\"&echo;x\"a&b").with(InputPdfField, fileAt("c&d.pdf")),
         startedWith({"-o", "o\"&echo;x\"a&b", pathOf("c&d.pdf"), fdf})},
        {"an ampersand and parentheses in the tool's folder",
         plainWith(ToolField, toolAt("a&b (x)^!/pellomar")), startedWith(plainArguments())},

        // ---- Characters that pass for others ----
        // Shown by code too: a blank outside ASCII would read as the blank between arguments, a
        // combining grapheme joiner as nothing, a curly quote inside quotes as the closing quote.
        {"blanks outside ASCII in the output",
         plainWith(OutputPdfField, "C:\\T\\out.pdf\u00A0-s\u00A0-f\u3000C:\\T\\stamp.txt"),
         startedWith({"-o", "C:\\T\\out.pdf\u00A0-s\u00A0-f\u3000C:\\T\\stamp.txt", pdf, fdf})
             .showing("\"C:\\T\\out.pdf<U+00A0>-s<U+00A0>-f<U+3000>C:\\T\\stamp.txt\"")},
        {"a combining grapheme joiner in the input PDF",
         plainWith(InputPdfField, fileAt("in\u034F.pdf")).making(fileAt("in.pdf")),
         startedWith({"-o", output, pathOf("in\u034F.pdf"), fdf}).showing("in<U+034F>.pdf\"")},
        {"curly quotes in a quoted name",
         plainWith(InputFdfField, fileAt("say \u201Chi\u201D \uFF02.fdf")),
         startedWith({"-o", output, pdf, pathOf("say \u201Chi\u201D \uFF02.fdf")})
             .showing("say <U+201C>hi<U+201D> <U+FF02>.fdf\"")},

        // ---- Devices are not files ----
        {"an input PDF named NUL", plainWith(InputPdfField, "NUL"), reported(missingInputPdf)},
        {"an input FDF named CON", plainWith(InputFdfField, "CON"), reported(missingInputFdf)},
        {"a FormInfo named COM1", plainWith(FormInfoField, "COM1"), reported(missingFormInfo)},
        {"an input PDF named LPT1", plainWith(InputPdfField, "LPT1"), reported(missingInputPdf)},
        {"an input PDF named NUL with an extension in a folder",
         plainWith(InputPdfField, pathOf("NUL.pdf")), reported(missingInputPdf)},
        {"a tool named NUL", plainWith(ToolField, "NUL"), reported(missingTool)},

        // ---- The tool as named, and nothing else ----
        // No extension is added and no search path is tried.
        {"a tool named without its extension", plainWith(ToolField, pathOf("pellomar")),
         reported(missingTool)},
        // A program without an extension would start, but its shown line, pasted into cmd.exe,
        // would run the batch file beside it.
        {"a tool without an extension beside a batch file",
         plainWith(ToolField, standInAt("pellomarx")).making(fileAt("pellomarx.bat", batchTool)),
         reported(missingTool)},
        {"a tool with another extension beside a batch file",
         plainWith(ToolField, standInAt("pellomar.x")).making(fileAt("pellomar.x.bat", batchTool)),
         reported(missingTool)},
        {"a tool in capitals and as a .COM", plainWith(ToolField, standInAt("PELLOMAR.COM")),
         startedWith(plainArguments())},
        // No program of another name is taken for the tool, nor started through its
        // association.
        {"a document as the tool", plainWith(ToolField, pdf), reported(missingTool)},

        // CreateProcessW would run a batch file through cmd.exe, which reads the "&" in the
        // input's name as a second command. Whatever the file holds, it is never started.
        {"a batch file as the tool",
         plainWith(ToolField, fileAt("pellomar.bat", batchTool))
             .with(InputPdfField, fileAt("in&md,injected")),
         reported(missingTool)},
        {"a command script in capitals as the tool",
         plainWith(ToolField, fileAt("PELLOMAR.CMD", batchTool))
             .with(InputPdfField, fileAt("in&md,injected")),
         reported(missingTool)},
        {"a batch file named with a trailing dot and blank as the tool",
         plainWith(ToolField, fileAt("pellomar.bat", batchTool) + ". "), reported(missingTool)},
    };
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Windows, BadInputRowTest, ::testing::ValuesIn(windowsRows()), rowTestName);

// ---- Rows whose set-up needs the run's folder itself: its length, its files meanwhile ----

struct Row {
    const char* name;
    std::function<RowOutcome(Attempt&)> arrange;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class BadInputTest : public ::testing::TestWithParam<Row> {};

TEST_P(BadInputTest, EndsWithItsMessageAndStartsOnlyTheNamedTool) {
    Attempt run(toWide(GetParam().name));
    const RunOutcome expected = testing::resolve(GetParam().arrange(run), run);

    expectTheRunToEndAs(run, expected);
}

const Row rows[] = {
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
         run.state.paths[InputPdfField] =
             run.scratch.file(nameOfLength(run.scratch, 4096, L".pdf"));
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
         run.state.paths[InputPdfField] =
             run.scratch.path(nameOfLength(run.scratch, 32767, L".pdf"));
         return reported(missingInputPdf);
     }},
    // The output is never checked, so the command line itself grows past what CreateProcessW
    // takes.
    {"OutputOf32767CharactersMakesTheCommandLineTooLong",
     [](Attempt& run) {
         run.plain();
         run.state.paths[OutputPdfField] =
             run.scratch.path(nameOfLength(run.scratch, 32767, L".pdf"));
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
