/*
 * Drives runTool against a FakeHost and reads the outcome from the boxes shown, the commands
 * started and the state left behind. A Machine begins with everything a run needs; a test or table
 * row then changes some of it and calls runTool. The order pinned here is: tool, log prompt,
 * FormInfo file, notice for an empty output, input PDF, input FDF, and then the command box and
 * the result box. A check that fails ends the run, but what earlier steps wrote into the state
 * stays. Most expectations therefore cover the state as well as the messages.
 */
#include "core/run_procedure.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/expected_messages.h"
#include "tests/support/fake_host.h"

namespace pellomar {
namespace {

using testing::FakeHost;
using Box = FakeHost::Box;
using Args = std::vector<std::string>;

using testing::errorCaption;
using testing::executionError;
using testing::executionSuccess;
using testing::messageCaption;
using testing::overwriteNotice;

// A machine where everything the start-up named exists: the tool in its first install folder,
// the samples beside the program, the log answered with the default name.
struct Machine {
    explicit Machine(const Conventions& conventions)
        : host(conventions), state(conventions.toolName) {
        const bool windows = conventions.platform == Platform::Windows;
        // The current folder and the samples folder differ on purpose, so a path joined to the
        // wrong one shows up in the expected text.
        host.currentDir = windows ? "C:\\Work" : "/home/tester/work";
        samples = windows ? "C:\\T" : "/srv/t";
        // Joined without a separator, so an install folder entry has to end in its own: the folder
        // part "C:\Korvalen\Pellomar\" and "pellomar.exe" give the path the worked example
        // expects.
        state.paths[ToolField] = conventions.installFolders[0] + conventions.toolName;
        state.setStampMode(StampMode::NoStamp);
        // Ticking the log box also enables Open Log, which is why runs that end before the prompt
        // still expect openLogEnabled to be true.
        state.setWriteLog(CheckState::Checked);
        // Turns the bare default names into full paths, for example "FDF_demo.pdf" into
        // "C:\T\FDF_demo.pdf". FormInfoField is left out and stays empty, so by default no -f is
        // passed.
        for (const std::size_t field : {InputPdfField, InputFdfField, OutputPdfField}) {
            state.paths[field] = conventions.join(samples, state.paths[field]);
        }
        // The output PDF is not listed: a run succeeds without it existing beforehand.
        host.files = {state.paths[ToolField], state.paths[InputPdfField],
                      state.paths[InputFdfField]};
        host.promptAnswers = {"pellomar.txt"};
    }

    std::string in(const std::string& name) const { return host.conventions().join(samples, name); }
    std::string inWork(const std::string& name) const {
        return host.conventions().join(host.currentDir, name);
    }
    // The arguments of the one command started, or nothing when none was.
    std::optional<Args> startedArguments() const {
        // Two starts also give nothing, so comparing the result with a list proves at the same
        // time that the tool was started exactly once.
        if (host.started.size() != 1) {
            return std::nullopt;
        }
        return host.started.front().arguments;
    }

    FakeHost host;
    TesterState state;
    std::string samples;
};

// Traces a full run: the answer "pellomar.txt" is joined to C:\Work for -l, StampAll adds -s, the
// output follows -o, and the input PDF and FDF come last without a switch.
TEST(RunProcedureTest, TheWorkedExampleUnderWindows) {
    Machine machine(windowsConventions());
    machine.state.setStampMode(StampMode::StampAll);

    runTool(machine.state, machine.host);

    const std::string text =
        "C:\\Korvalen\\Pellomar\\pellomar.exe -l C:\\Work\\pellomar.txt -s -o "
        "C:\\T\\PellomarOutput.pdf C:\\T\\FDF_demo.pdf C:\\T\\FDF_demo.fdf";
    // The box without a caption is the one that shows the command; the result box comes after it
    // and carries a caption.
    const std::vector<Box> boxes{{text, MessageButtons::Ok, std::nullopt},
                                 {executionSuccess, MessageButtons::Ok, messageCaption}};
    EXPECT_EQ(machine.host.boxes, boxes);
    ASSERT_EQ(machine.host.started.size(), 1u);
    EXPECT_EQ(machine.host.started[0].program, "C:\\Korvalen\\Pellomar\\pellomar.exe");
    // Compared as a list besides the shown text, since the text alone would not tell where one
    // argument ends and the next begins.
    EXPECT_EQ(machine.host.started[0].arguments,
              (Args{"-l", "C:\\Work\\pellomar.txt", "-s", "-o", "C:\\T\\PellomarOutput.pdf",
                    "C:\\T\\FDF_demo.pdf", "C:\\T\\FDF_demo.fdf"}));
    EXPECT_EQ(machine.state.logPath, "C:\\Work\\pellomar.txt");
    EXPECT_TRUE(machine.state.openLogEnabled);
}

TEST(RunProcedureTest, TheWorkedExampleUnderLinux) {
    Machine machine(linuxConventions());
    machine.state.setStampMode(StampMode::StampAll);

    runTool(machine.state, machine.host);

    ASSERT_EQ(machine.host.boxes.size(), 2u);
    EXPECT_EQ(machine.host.boxes[0].text,
              "/opt/Korvalen/Pellomar/pellomar -l /home/tester/work/pellomar.txt -s -o "
              "/srv/t/PellomarOutput.pdf /srv/t/FDF_demo.pdf /srv/t/FDF_demo.fdf");
    // No caption marks the command box, here as under Windows.
    EXPECT_EQ(machine.host.boxes[0].caption, std::nullopt);
    EXPECT_EQ(machine.host.boxes[1], (Box{executionSuccess, MessageButtons::Ok, messageCaption}));
}

TEST(RunProcedureTest, AsksForTheLogNameAtEveryRunWithTheDefault) {
    Machine machine(windowsConventions());
    machine.host.promptAnswers = {"first.txt", "second.txt"};
    runTool(machine.state, machine.host);
    runTool(machine.state, machine.host);
    // The default offered stays "pellomar.txt" in the second prompt although the first was
    // answered with "first.txt": an earlier answer does not become the next default.
    const FakeHost::Prompt prompt{testing::logPrompt, testing::logPromptCaption, "pellomar.txt"};
    EXPECT_EQ(machine.host.prompts, (std::vector<FakeHost::Prompt>{prompt, prompt}));
    EXPECT_EQ(machine.state.logPath, "C:\\Work\\second.txt");
}

// What a run leaves in the state when it ends, or goes on, at each check.
struct FailureRow {
    std::string name;
    // Applied to a fresh Machine just before the run, so a row states only how it departs from a
    // working setup.
    std::function<void(Machine&)> arrange;
    std::optional<Box> lastBox;  // the box the run ends on; nothing when it runs to the end
    // Whether a start was attempted, not whether it worked: the row where the host reports
    // StartResult::Failed expects true.
    bool started;
    bool openLogEnabled;
    // Empty when the run ended before the prompt or the prompt was cancelled; otherwise the joined
    // path, even if a later check ended the run.
    std::string logPath;
    // Tells how far the run came: still the bare name if the FormInfo check failed, the full path
    // once it passed.
    std::string formInfoField;
};

// The rows follow no rollback rule: a run that ends early leaves the log path and the rewritten
// FormInfo field as they were at that moment.
TEST(RunProcedureTest, EachCheckShowsItsMessageAndKeepsWhatTheRunChanged) {
    const Box toolMissing{testing::toolMissing, MessageButtons::Ok, errorCaption};
    const Box formInfoMissing{testing::formInfoMissing, MessageButtons::Ok, errorCaption};
    const Box inputEmpty{testing::inputPdfEmpty, MessageButtons::Ok, errorCaption};
    const Box inputMissing{testing::inputPdfMissing, MessageButtons::Ok, errorCaption};
    const Box fdfMissing{testing::inputFdfMissing, MessageButtons::Ok, errorCaption};
    const Box neither{testing::neitherFdfNorFormInfo, MessageButtons::Ok, errorCaption};
    const Box cannotStart{executionError, MessageButtons::Ok, errorCaption};
    const std::string log = "C:\\Work\\pellomar.txt";
    const std::string sig1 = "C:\\Work\\Sig1FormFile.txt";
    // StampAllFormInfo fills the FormInfo field with the bare name "Sig1FormFile.txt". The fake
    // file is added under that same bare name because existence is asked for the name as typed,
    // before the path is made absolute.
    const auto withSig1 = [](Machine& b) {
        b.state.setStampMode(StampMode::StampAllFormInfo);
        b.host.files.insert("Sig1FormFile.txt");
    };

    const std::vector<FailureRow> rows{
        {"tool missing ends before the log prompt",
         [](Machine& b) { b.host.files.erase(b.state.paths[ToolField]); }, toolMissing, false, true,
         "", ""},
        {"FormInfo named but missing ends after the log name was taken",
         [](Machine& b) { b.state.setStampMode(StampMode::Page1); }, formInfoMissing, false, true,
         log, "Sig2FormFile.txt"},
        {"output empty gives the notice and goes on on Ignore",
         [](Machine& b) { b.state.paths[OutputPdfField].clear(); }, std::nullopt, true, true, log,
         ""},
        {"input PDF empty, after FormInfo was made absolute",
         [&](Machine& b) {
             // With a FormInfo file that exists, the run passes that check and rewrites the field,
             // so the expected sig1 shows the input PDF is looked at afterwards.
             withSig1(b);
             b.state.paths[InputPdfField].clear();
         },
         inputEmpty, false, true, log, sig1},
        {"input PDF missing",
         [&](Machine& b) {
             withSig1(b);
             b.host.files.erase(b.state.paths[InputPdfField]);
         },
         inputMissing, false, true, log, sig1},
        {"input FDF named but missing",
         [](Machine& b) { b.host.files.erase(b.state.paths[InputFdfField]); }, fdfMissing, false,
         true, log, ""},
        {"neither an FDF nor a FormInfo file",
         [](Machine& b) { b.state.paths[InputFdfField].clear(); }, neither, false, true, log, ""},
        {"the tool cannot be started", [](Machine& b) { b.host.startResult = StartResult::Failed; },
         cannotStart, true, true, log, ""},
        {"log prompt cancelled, then FormInfo missing: logging stays off",
         [](Machine& b) {
             // With no answer prepared the prompt counts as cancelled. That turns logging off and
             // leaves the log path empty, and the FormInfo failure that follows does not turn it
             // on again.
             b.host.promptAnswers.clear();
             b.state.setLogProgress(CheckState::Checked);
             b.state.setStampMode(StampMode::Page2);
         },
         formInfoMissing, false, false, "", "Sig3FormFile.txt"},
        {"the current folder cannot be read: nothing is asked, nothing starts",
         [](Machine& b) { b.host.currentDir.clear(); },
         Box{testing::currentFolderUnreadable, MessageButtons::Ok, errorCaption}, false, true, "",
         ""},
        // cmd.exe, given the shown line, would try ".com", ".exe", ".bat"... on the name.
        {"a tool with no extension ends before the log prompt",
         [](Machine& b) {
             // The file is added below, so it does exist; the lack of an extension alone brings
             // the tool message.
             b.state.paths[ToolField] = "C:\\T\\pellomarx";
             b.host.files.insert("C:\\T\\pellomarx");
         },
         toolMissing, false, true, "", ""},
        {"a batch file as the tool ends before the log prompt",
         [](Machine& b) {
             // This file exists as well, so the run ends because of the .bat extension.
             b.state.paths[ToolField] = "C:\\T\\pellomar.bat";
             b.host.files.insert("C:\\T\\pellomar.bat");
         },
         toolMissing, false, true, "", ""},
        {"no log asked for: Open Log stays unavailable",
         [](Machine& b) {
             // Unticking the log box disables Open Log before the run. The tool is then removed so
             // that the run ends at its first check and nothing else can change that flag.
             b.state.setWriteLog(CheckState::Unchecked);
             b.host.files.erase(b.state.paths[ToolField]);
         },
         toolMissing, false, false, "", ""},
    };

    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Machine machine(windowsConventions());
        row.arrange(machine);

        runTool(machine.state, machine.host);

        // Stops the test if no box was shown, because back() on an empty vector is undefined.
        ASSERT_FALSE(machine.host.boxes.empty());
        if (row.lastBox) {
            EXPECT_EQ(machine.host.boxes.back(), *row.lastBox);
        } else {
            // A run that reaches its end is recognised by the success message coming last,
            // whatever notice was shown on the way.
            EXPECT_EQ(machine.host.boxes.back().text, executionSuccess);
        }
        EXPECT_EQ(machine.host.started.size(), row.started ? 1u : 0u);
        EXPECT_EQ(machine.state.openLogEnabled, row.openLogEnabled);
        EXPECT_EQ(machine.state.logPath, row.logPath);
        EXPECT_EQ(machine.state.paths[FormInfoField], row.formInfoField);
    }
}

// Decided here on either platform: the host is never asked about an empty field.
TEST(RunProcedureTest, AnEmptyInputEndsTheRunWithoutAskingTheHost) {
    struct Row {
        std::string name;
        // A reference, so each row points at the conventions object the function returns and makes
        // no copy of it.
        const Conventions& conventions;
        std::size_t emptied;
        const char* message;
    };
    const std::vector<Row> rows{
        {"Windows: an empty input PDF", windowsConventions(), InputPdfField,
         testing::inputPdfEmpty},
        {"Linux: an empty input PDF", linuxConventions(), InputPdfField, testing::inputPdfEmpty},
        {"Windows: an empty input FDF and no FormInfo", windowsConventions(), InputFdfField,
         testing::neitherFdfNorFormInfo},
        {"Linux: an empty input FDF and no FormInfo", linuxConventions(), InputFdfField,
         testing::neitherFdfNorFormInfo},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Machine machine(row.conventions);
        // No stamp mode is set and FormInfo is empty, so clearing the FDF leaves the run with
        // neither source, while clearing the PDF stops it one check earlier.
        machine.state.paths[row.emptied].clear();

        runTool(machine.state, machine.host);

        // Exactly one box: the command box must not appear when a check has failed.
        EXPECT_EQ(machine.host.boxes,
                  (std::vector<Box>{{row.message, MessageButtons::Ok, errorCaption}}));
        EXPECT_TRUE(machine.host.started.empty());
        // Looks at every query made, because the message would be the same if the host had been
        // asked about "" and had answered no.
        for (const std::string& asked : machine.host.existenceQueries) {
            EXPECT_FALSE(asked.empty()) << "the host was asked about the empty field";
        }
    }
}

TEST(RunProcedureTest, ChecksComeInTheirOrderWhenEverythingIsWrong) {
    Machine machine(windowsConventions());
    // Page1 puts a FormInfo name in its field and the next line removes all files, so this run has
    // a FormInfo file that cannot be found.
    machine.state.setStampMode(StampMode::Page1);
    machine.host.files.clear();
    machine.host.files.insert(machine.state.paths[ToolField]);
    machine.state.paths[OutputPdfField].clear();

    runTool(machine.state, machine.host);

    // The log prompt and the notice come before the FormInfo check ends the run.
    EXPECT_EQ(machine.host.prompts.size(), 1u);
    // The only box is the FormInfo message although the output field is empty too, so the
    // overwrite notice has not been shown when that check ends the run.
    ASSERT_EQ(machine.host.boxes.size(), 1u);
    EXPECT_EQ(machine.host.boxes[0].text, testing::formInfoMissing);

    // NoStamp empties the FormInfo field, so the second run gets past that check and on to the
    // ones behind it.
    machine.state.setStampMode(StampMode::NoStamp);
    // The fake host keeps adding to its records, so the box from the first run has to go before
    // the second is counted.
    machine.host.boxes.clear();
    runTool(machine.state, machine.host);
    ASSERT_EQ(machine.host.boxes.size(), 2u);
    EXPECT_EQ(machine.host.boxes[0],
              (Box{overwriteNotice, MessageButtons::AbortRetryIgnore, messageCaption}));
    // The input FDF is gone as well, but the run ends at the PDF, which is checked first.
    EXPECT_EQ(machine.host.boxes[1].text, testing::inputPdfMissing);
}

// Retry does not ask again or try anything again: it ends the run just as Abort does.
TEST(RunProcedureTest, OverwriteNoticeGoesOnOnlyOnIgnore) {
    const std::vector<std::pair<MessageAnswer, bool>> rows{
        {MessageAnswer::Ignore, true},
        {MessageAnswer::Abort, false},
        {MessageAnswer::Retry, false},
    };
    for (const auto& [answer, goesOn] : rows) {
        Machine machine(windowsConventions());
        machine.state.paths[OutputPdfField].clear();
        machine.host.messageAnswers = {answer};

        runTool(machine.state, machine.host);

        EXPECT_EQ(machine.host.boxes.front(),
                  (Box{overwriteNotice, MessageButtons::AbortRetryIgnore, messageCaption}));
        if (goesOn) {
            // An empty output leaves out -o together with its value, so no empty argument reaches
            // the tool.
            EXPECT_EQ(machine.startedArguments(),
                      (Args{"-l", "C:\\Work\\pellomar.txt", "C:\\T\\FDF_demo.pdf",
                            "C:\\T\\FDF_demo.fdf"}));
        } else {
            EXPECT_EQ(machine.host.boxes.size(), 1u);
            EXPECT_TRUE(machine.host.started.empty());
            // The log name was taken before the notice appeared, and ending the run there does not
            // undo it.
            EXPECT_EQ(machine.state.logPath, "C:\\Work\\pellomar.txt");
        }
    }
}

// A relative answer becomes current folder, separator, answer, with nothing tidied up: "/" and
// "pellomar.txt" give "//pellomar.txt". What counts as absolute depends on the platform, so
// "C:\run.txt" is an ordinary relative name under Linux.
TEST(RunProcedureTest, LogPromptAnswers) {
    struct Row {
        std::string name;
        const Conventions& conventions;
        std::string currentDir;
        std::optional<std::string> answer;  // nothing: the prompt is cancelled
        CheckState progress;
        // An empty list stands for a run without logging; the checks at the end of the loop derive
        // their expected flags from that.
        Args logArguments;  // the arguments before the input PDF
        std::string logPath;
    };
    // Put into the state before each run, to tell a path that was kept from one that was replaced.
    // Only the two cancel rows expect to find it again.
    const std::string earlier = "C:\\Earlier\\pellomar.txt";
    const std::vector<Row> rows{
        {"progress off",
         windowsConventions(),
         "C:\\Work",
         "pellomar.txt",
         CheckState::Unchecked,
         {"-l", "C:\\Work\\pellomar.txt"},
         "C:\\Work\\pellomar.txt"},
        {"progress on puts -p before -l",
         windowsConventions(),
         "C:\\Work",
         "pellomar.txt",
         CheckState::Checked,
         {"-p", "-l", "C:\\Work\\pellomar.txt"},
         "C:\\Work\\pellomar.txt"},
        {"progress grayed counts as on",
         windowsConventions(),
         "C:\\Work",
         "run.txt",
         CheckState::Grayed,
         {"-p", "-l", "C:\\Work\\run.txt"},
         "C:\\Work\\run.txt"},
        {"a root folder gives two separators",
         windowsConventions(),
         "C:\\",
         "pellomar.txt",
         CheckState::Unchecked,
         {"-l", "C:\\\\pellomar.txt"},
         "C:\\\\pellomar.txt"},
        {"a relative answer joins the current folder",
         windowsConventions(),
         "C:\\Work",
         "logs\\run 1.txt",
         CheckState::Unchecked,
         {"-l", "C:\\Work\\logs\\run 1.txt"},
         "C:\\Work\\logs\\run 1.txt"},
        {"an absolute answer is used as given",
         windowsConventions(),
         "C:\\Work",
         "D:\\Logs\\run.txt",
         CheckState::Unchecked,
         {"-l", "D:\\Logs\\run.txt"},
         "D:\\Logs\\run.txt"},
        {"a UNC answer is used as given",
         windowsConventions(),
         "C:\\Work",
         "\\\\server\\logs\\run.txt",
         CheckState::Unchecked,
         {"-l", "\\\\server\\logs\\run.txt"},
         "\\\\server\\logs\\run.txt"},
        {"cancel starts the tool without a log and keeps the earlier path",
         windowsConventions(),
         "C:\\Work",
         std::nullopt,
         CheckState::Checked,
         {},
         earlier},
        {"a cleared answer is a cancel",
         windowsConventions(),
         "C:\\Work",
         "",
         CheckState::Checked,
         {},
         earlier},
        {"Linux: progress on",
         linuxConventions(),
         "/home/tester/work",
         "pellomar.txt",
         CheckState::Checked,
         {"-p", "-l", "/home/tester/work/pellomar.txt"},
         "/home/tester/work/pellomar.txt"},
        {"Linux: the root folder gives two separators",
         linuxConventions(),
         "/",
         "pellomar.txt",
         CheckState::Unchecked,
         {"-l", "//pellomar.txt"},
         "//pellomar.txt"},
        {"Linux: an absolute answer is used as given",
         linuxConventions(),
         "/home/tester/work",
         "/tmp/run.txt",
         CheckState::Unchecked,
         {"-l", "/tmp/run.txt"},
         "/tmp/run.txt"},
        {"Linux: a Windows-looking answer is relative there",
         linuxConventions(),
         "/w",
         "C:\\run.txt",
         CheckState::Unchecked,
         {"-l", "/w/C:\\run.txt"},
         "/w/C:\\run.txt"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Machine machine(row.conventions);
        machine.host.currentDir = row.currentDir;
        machine.host.promptAnswers.clear();
        // No prepared answer is how the fake host plays a cancelled prompt. An empty string is
        // still pushed as an answer, so its row tests that runTool itself treats it as a cancel.
        if (row.answer) {
            machine.host.promptAnswers.push_back(*row.answer);
        }
        machine.state.logPath = earlier;
        machine.state.setLogProgress(row.progress);

        runTool(machine.state, machine.host);

        Args expected = row.logArguments;
        // These pieces are the same in every row, so a cancelled log prompt must change nothing
        // but the part in front of them.
        expected.insert(expected.end(), {"-o", machine.in("PellomarOutput.pdf"),
                                         machine.in("FDF_demo.pdf"), machine.in("FDF_demo.fdf")});
        EXPECT_EQ(machine.startedArguments(), expected);
        EXPECT_EQ(machine.state.logPath, row.logPath);
        // After a cancel the write-log box is off, Open Log and the progress box are disabled, and
        // progress falls back to unchecked even though those rows had ticked it.
        const bool logged = !row.logArguments.empty();
        EXPECT_EQ(machine.state.openLogEnabled, logged);
        EXPECT_EQ(machine.state.logProgressEnabled, logged);
        EXPECT_EQ(isOn(machine.state.writeLog), logged);
        // A grayed box passes -p like a ticked one but stays grayed: the run does not turn it into
        // Checked.
        EXPECT_EQ(machine.state.logProgress, logged ? row.progress : CheckState::Unchecked);
    }
}

// The stamp mode decides about -s and the FormInfo field about -f, each without regard to the
// other.
TEST(RunProcedureTest, StampAndFormInfoPieces) {
    struct Row {
        std::string name;
        std::function<void(Machine&)> arrange;
        Args expected;
    };
    const std::vector<Row> rows{
        {"StampAll with a typed FormInfo path gives both -s and -f",
         [](Machine& b) {
             b.state.setStampMode(StampMode::StampAll);
             // Typed after the mode is set, because setStampMode can itself rewrite this field.
             b.state.paths[FormInfoField] = "forms\\mine.txt";
             b.host.files.insert("forms\\mine.txt");
         },
         {"-l", "C:\\Work\\pellomar.txt", "-s", "-f", "C:\\Work\\forms\\mine.txt", "-o",
          "C:\\T\\PellomarOutput.pdf", "C:\\T\\FDF_demo.pdf", "C:\\T\\FDF_demo.fdf"}},
        {"a FormInfo file stands in for an empty FDF: the input PDF comes last",
         [](Machine& b) {
             // This mode gives -f without -s, and with the FDF field empty the list simply ends at
             // the input PDF.
             b.state.setStampMode(StampMode::StampAllFormInfo);
             b.host.files.insert("Sig1FormFile.txt");
             b.state.paths[InputFdfField].clear();
         },
         {"-l", "C:\\Work\\pellomar.txt", "-f", "C:\\Work\\Sig1FormFile.txt", "-o",
          "C:\\T\\PellomarOutput.pdf", "C:\\T\\FDF_demo.pdf"}},
        {"a FormInfo path typed under No Stamp is still passed",
         [](Machine& b) {
             // NoStamp is still in force here; the path is absolute already and is passed on
             // unchanged.
             b.state.paths[FormInfoField] = "C:\\Forms\\x.txt";
             b.host.files.insert("C:\\Forms\\x.txt");
         },
         {"-l", "C:\\Work\\pellomar.txt", "-f", "C:\\Forms\\x.txt", "-o",
          "C:\\T\\PellomarOutput.pdf", "C:\\T\\FDF_demo.pdf", "C:\\T\\FDF_demo.fdf"}},
        {"only the FormInfo path is made absolute",
         [](Machine& b) {
             // The fields stand in the order tool, input PDF, input FDF, FormInfo, output.
             b.state.paths = {"pellomar.exe", "in.pdf", "in.fdf", "Sig2FormFile.txt", "out.pdf"};
             // Assigned directly instead of through setStampMode, so the FormInfo name given just
             // above is not touched.
             b.state.stampMode = StampMode::Page1;
             b.host.files = {"pellomar.exe", "in.pdf", "in.fdf", "Sig2FormFile.txt"};
         },
         {"-l", "C:\\Work\\pellomar.txt", "-f", "C:\\Work\\Sig2FormFile.txt", "-o", "out.pdf",
          "in.pdf", "in.fdf"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Machine machine(windowsConventions());
        row.arrange(machine);
        // Copied before the run, so that a run that altered the tool field could not also alter
        // what is expected.
        const std::string tool = machine.state.paths[ToolField];

        runTool(machine.state, machine.host);

        EXPECT_EQ(machine.startedArguments(), row.expected);
        ASSERT_FALSE(machine.host.started.empty());
        EXPECT_EQ(machine.host.started[0].program, tool);
    }
}

TEST(RunProcedureTest, ShownTextQuotesWhatWouldOtherwiseSplitAndStartsTheSameList) {
    Machine machine(windowsConventions());
    // The blank in "Program Files" forces quotes in the shown text.
    machine.state.paths[ToolField] = "C:\\Program Files\\Korvalen\\Pellomar\\pellomar.exe";
    // Without quotes this one file name would read as an output followed by a second -o. It has to
    // remain a single argument both in the text and in the started list.
    machine.state.paths[OutputPdfField] = "C:\\T\\out -o C:\\Windows\\evil.pdf";
    machine.host.files.insert(machine.state.paths[ToolField]);

    runTool(machine.state, machine.host);

    ASSERT_EQ(machine.host.boxes.size(), 2u);
    EXPECT_EQ(machine.host.boxes[0].text,
              "\"C:\\Program Files\\Korvalen\\Pellomar\\pellomar.exe\" -l C:\\Work\\pellomar.txt "
              "-o \"C:\\T\\out -o C:\\Windows\\evil.pdf\" C:\\T\\FDF_demo.pdf C:\\T\\FDF_demo.fdf");
    // The started list carries the bare value; the quotes belong to the shown text only.
    EXPECT_EQ(machine.startedArguments(),
              (Args{"-l", "C:\\Work\\pellomar.txt", "-o", "C:\\T\\out -o C:\\Windows\\evil.pdf",
                    "C:\\T\\FDF_demo.pdf", "C:\\T\\FDF_demo.fdf"}));
}

// A program without an extension is a tool on Linux, where no shell adds one.
TEST(RunProcedureTest, AToolWithoutAnExtensionStartsOnLinux) {
    Machine machine(linuxConventions());
    machine.state.paths[ToolField] = "/srv/t/pellomarx";
    machine.host.files.insert("/srv/t/pellomarx");

    runTool(machine.state, machine.host);

    ASSERT_EQ(machine.host.started.size(), 1u);
    EXPECT_EQ(machine.host.started[0].program, "/srv/t/pellomarx");
    EXPECT_EQ(machine.host.boxes.back().text, executionSuccess);
}

TEST(RunProcedureTest, FieldsAreCheckedExactlyAsTyped) {
    Machine machine(windowsConventions());
    // A leading blank makes it a different file name, and the field is not trimmed before the
    // check.
    machine.state.paths[InputPdfField] = " " + machine.state.paths[InputPdfField];

    runTool(machine.state, machine.host);

    // Two queries only: the empty FormInfo field is not asked about, and the run ends at the PDF
    // before it gets to the FDF.
    EXPECT_EQ(machine.host.existenceQueries,
              (std::vector<std::string>{machine.state.paths[ToolField], " C:\\T\\FDF_demo.pdf"}));
    EXPECT_EQ(machine.host.boxes.back().text, testing::inputPdfMissing);
}

// A file named "-s" would otherwise be read as the stamp switch. Prefixing the current folder
// turns it into "./-s", or ".\-s" under Windows, which still names the same file.
TEST(RunProcedureTest, NamesThatBeginWithADashAreStartedAndShownAsFilesInTheCurrentFolder) {
    struct Row {
        const Conventions& conventions;
        std::string tool;
        std::string shown;
        Args arguments;
    };
    const std::vector<Row> rows{
        {windowsConventions(),
         "pellomar.exe",
         "pellomar.exe -l C:\\Work\\pellomar.txt -o .\\-oclobbered.pdf .\\-s .\\-p",
         {"-l", "C:\\Work\\pellomar.txt", "-o", ".\\-oclobbered.pdf", ".\\-s", ".\\-p"}},
        // A bare name is started, and shown, as the file in the current folder.
        {linuxConventions(),
         "pellomar",
         "./pellomar -l /home/tester/work/pellomar.txt -o ./-oclobbered.pdf ./-s ./-p",
         {"-l", "/home/tester/work/pellomar.txt", "-o", "./-oclobbered.pdf", "./-s", "./-p"}},
        {linuxConventions(),
         "-pellomar",
         "./-pellomar -l /home/tester/work/pellomar.txt -o ./-oclobbered.pdf ./-s ./-p",
         {"-l", "/home/tester/work/pellomar.txt", "-o", "./-oclobbered.pdf", "./-s", "./-p"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.shown);
        Machine machine(row.conventions);
        machine.state.paths = {row.tool, "-s", "-p", "", "-oclobbered.pdf"};
        // The fake files carry the names without a prefix, so the existence check has to use the
        // field as typed; the prefix is added later, for the command.
        machine.host.files = {row.tool, "-s", "-p"};

        runTool(machine.state, machine.host);

        ASSERT_EQ(machine.host.boxes.size(), 2u);
        EXPECT_EQ(machine.host.boxes[0].text, row.shown);
        ASSERT_EQ(machine.host.started.size(), 1u);
        // Renders the started command again and expects the text from the box, so what was shown
        // is what was started.
        EXPECT_EQ(machine.host.started[0].text(row.conventions), row.shown);
        EXPECT_EQ(machine.host.started[0].arguments, row.arguments);
    }
}

}  // namespace
}  // namespace pellomar
