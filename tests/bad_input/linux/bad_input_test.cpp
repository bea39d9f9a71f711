// Odd fields, odd files and odd tools, run through the real Linux host: real files in a scratch
// folder, real starts of the stand-in tool, the real Qt boxes answered through the host's seam.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/run_procedure.h"
#include "core/tester_state.h"
#include "host/qt/qt_host.h"
#include "tests/bad_input/linux/box_answerer.h"
#include "tests/bad_input/linux/deep_paths.h"
#include "tests/support/argument_record.h"
#include "tests/support/expected_messages.h"
#include "tests/support/scratch_folder.h"

namespace pellomar {
namespace {

namespace fs = std::filesystem;
using testing::BoxAnswerer;
using Fields = std::array<std::string, fieldCount>;
using Arguments = std::vector<std::string>;

using testing::errorCaption;
using testing::executionError;
using testing::executionSuccess;
using testing::messageCaption;
using testing::overwriteNotice;
using testing::programTitle;

// A box shows the lines of its message split by LF alone, and bytes that are not UTF-8 as
// U+FFFD: it cannot show them otherwise.
std::string asShown(std::string text) {
    // Decoding to QString and back turns bytes that are not UTF-8 into U+FFFD: "caf\xe9 tools"
    // comes back as "caf\xef\xbf\xbd tools". Expected texts go through this before they are
    // compared with what a box showed.
    text = QString::fromStdString(text).toStdString();
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
        text.replace(at, 2, "\n");
    }
    return text;
}

// The last box of a run and, when the tool starts, what it must receive.
struct Outcome {
    // Caption and text belong to the last box only; boxes before it, such as the notice about an
    // empty output, are not compared.
    std::string caption;
    std::string text;
    std::optional<Arguments> arguments;  // the tool started with exactly these
    bool startTried = false;             // the command line was shown and a start tried
};

// The run ends at a check of the fields: the error is the last box, and neither the command line
// box nor a start follows.
Outcome reported(const char* error) {
    return {errorCaption, error, std::nullopt, false};
}
// The arguments are those after the tool's own name, in order; run() compares them with the record
// the tool leaves.
Outcome startedWith(Arguments arguments) {
    return {messageCaption, executionSuccess, std::move(arguments), true};
}
// The checks passed and the command line was shown, but the start itself failed, so no record may
// exist.
Outcome failedToStart() {
    return {errorCaption, executionError, std::nullopt, true};
}
// The notice is itself the last box here: the run ends with its answer, before the command line is
// shown.
Outcome stoppedAtTheNotice() {
    return {messageCaption, overwriteNotice, std::nullopt, false};
}

// One run and its expected end. The defaults leave Write Log File off, answer the notice with
// Ignore and do nothing at the command line box, so most rows give just a name, fields and
// outcome.
struct Row {
    std::string name;
    Fields fields;  // tool, input PDF, input FDF, FormInfo, output
    Outcome expected;
    std::optional<std::string> log = std::nullopt;  // Write Log File on, the prompt answered so
    bool logCancelled = false;                      // Write Log File on, the prompt cancelled
    MessageAnswer notice = MessageAnswer::Ignore;
    std::function<void()> atCommandLine = {};
};

// Each test gets a fresh scratch folder as its current directory, prepares odd files in it and
// hands a table of rows to run(), which fills the fields, runs the tool through the Qt host and
// compares the last box, the command line box and the tool's record.
class BadInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both are kept before they are changed, as TearDown has to put them back.
        previousDirectory_ = fs::current_path();
        previousPath_ = std::getenv("PATH");
        // Relative names in the rows, such as " in.pdf " or "-pellomar", are looked up from here,
        // and recordOf() resolves relative tools against the same folder.
        fs::current_path(folder_.path());

        folder_.copyTool("pellomar");
        for (const char* name : {"FDF_demo.pdf", "FDF_demo.fdf", "Sig1FormFile.txt"}) {
            folder_.writeFile(name);
        }
        folder_.makeFolder("a folder");
        // Only on PATH: a bare name must never be looked for there.
        folder_.makeFolder("bin");
        folder_.copyTool("bin/pellomar on path");
        ::setenv("PATH", (folder_.at("bin") + ":" + previousPath_).c_str(), 1);
    }
    // The current directory and PATH belong to the whole process; left changed, they would reach
    // the tests that follow.
    void TearDown() override {
        ::setenv("PATH", previousPath_.c_str(), 1);
        fs::current_path(previousDirectory_);
    }

    std::string at(const std::string& name) const { return folder_.at(name); }

    // The plain run every row departs from: tool, input PDF, input FDF, no FormInfo, output.
    Fields plain() const {
        return {at("pellomar"), at("FDF_demo.pdf"), at("FDF_demo.fdf"), "", at("out.pdf")};
    }
    // Changes one field and leaves the other four valid, so a row's outcome can be put down to
    // that field.
    Fields plainWith(std::size_t field, std::string text) const {
        Fields fields = plain();
        fields[field] = std::move(text);
        return fields;
    }
    // The arguments of the plain run.
    Arguments plainArguments() const {
        // The output comes with its switch ahead of the inputs. Rows with an empty output expect
        // both "-o" and its value gone, not an empty argument.
        return {"-o", at("out.pdf"), at("FDF_demo.pdf"), at("FDF_demo.fdf")};
    }

    // The stand-in writes its record beside its own file.
    fs::path recordOf(const std::string& tool) const {
        // A bare "pellomar" and an empty tool both lead to the record in the scratch folder
        // itself; "/x/tools/pellomar" leads to the one in "/x/tools".
        const fs::path path = fs::path(tool).is_absolute() ? fs::path(tool) : folder_.path() / tool;
        return path.parent_path() / testing::argumentRecordName;
    }

    // Runs one row from a clean start. A failed ASSERT in here leaves only this function, so the
    // remaining rows of the table still run.
    void run(const Row& row) {
        SCOPED_TRACE(row.name);
        // Records left by an earlier row would be taken for this one's. Errors are ignored because
        // a row's tool may be no usable path: for "pellomar/" the record would lie beneath a file,
        // which remove() reports as an error.
        std::error_code ignored;
        fs::remove(folder_.path() / testing::argumentRecordName, ignored);
        fs::remove(recordOf(row.fields[ToolField]), ignored);

        TesterState state(linuxConventions().toolName);
        state.paths = row.fields;
        // A cancelled prompt needs Write Log File on too, or there would be no prompt to cancel.
        // An empty string in log still counts as an answer, unlike std::nullopt.
        if (row.log || row.logCancelled) {
            state.setWriteLog(CheckState::Checked);
        }
        testing::AnsweredHost host;
        BoxAnswerer& answerer = host.answerer;
        // For a cancelled prompt log holds nothing, and that is what stands for Cancel here.
        answerer.logAnswer = row.log;
        answerer.noticeAnswer = row.notice;
        answerer.atCommandLine = row.atCommandLine;

        runTool(state, host);

        ASSERT_FALSE(answerer.seen().empty());
        EXPECT_EQ(answerer.seen().back(),
                  (BoxAnswerer::Seen{row.expected.caption, asShown(row.expected.text)}));
        // The command line box is told from the others by its caption, the program's title. Its
        // presence must match startTried both ways: shown when a start is expected, absent when
        // the run should end sooner.
        const auto commandBox =
            std::find_if(answerer.seen().begin(), answerer.seen().end(),
                         [](const BoxAnswerer::Seen& box) { return box.caption == programTitle; });
        EXPECT_EQ(commandBox != answerer.seen().end(), row.expected.startTried)
            << "the command line box";
        if (row.expected.arguments) {
            // Built anew from the typed tool and the expected arguments, so the text in the box is
            // checked against the same list as the record below.
            const CommandLine command{row.fields[ToolField], *row.expected.arguments};
            if (commandBox != answerer.seen().end()) {
                EXPECT_EQ(commandBox->text, asShown(command.text(linuxConventions())))
                    << "what is shown is what runs";
            }
            // The tool writes its record from a process of its own, so the record is waited for.
            // Comparing whole lists catches an argument that was split, joined, dropped or moved.
            EXPECT_EQ(testing::waitForArgumentRecord(recordOf(row.fields[ToolField])),
                      row.expected.arguments);
        } else {
            EXPECT_FALSE(fs::exists(recordOf(row.fields[ToolField]))) << "a tool started";
            // The scratch folder is looked at as well, since the tool in the field may point
            // elsewhere: with "pellomar/" the record path above lies beneath the file, while a
            // tool started in spite of the separator would write here.
            EXPECT_FALSE(fs::exists(folder_.path() / testing::argumentRecordName))
                << "a tool started";
        }
    }

    // Made before SetUp and destroyed after TearDown, when the current directory has already moved
    // out of it.
    testing::ScratchFolder folder_{"pellomar bad input"};
    fs::path previousDirectory_;
    std::string previousPath_;
};

TEST_F(BadInputTest, BlanksAndEmptyFieldsEndTheRunWithTheirMessageOrPassAsTyped) {
    // Three blanks are the name of a real tool here. The row with four blanks finds no such file
    // and the row with three does, which shows that blanks are neither trimmed nor counted as
    // empty.
    folder_.copyTool("   ");
    // A blank on both sides: " pellomar" with only the leading one matches neither this file nor
    // "pellomar".
    folder_.copyTool(" pellomar ");
    for (const char* name : {" in.pdf ", "in.fdf  ", " Sig1FormFile.txt"}) {
        folder_.writeFile(name);
    }
    // Relative FormInfo and log names are expected as absolute paths, whereas the PDF, FDF and
    // output names stay as typed: " Sig1FormFile.txt" arrives as at(" Sig1FormFile.txt"), but "
    // out.pdf " arrives unchanged. An empty output brings the notice, where Ignore goes on without
    // "-o" and Abort or Retry ends the run. An empty or cancelled log prompt does not end the run;
    // it only leaves out "-l".
    const std::vector<Row> rows{
        {"the plain run", plain(), startedWith(plainArguments())},
        // Fields of blanks only: a blank field is not empty.
        {"a tool of blanks only", plainWith(ToolField, "    "), reported(testing::toolMissing)},
        {"a tool of blanks only that names a file there", plainWith(ToolField, "   "),
         startedWith(plainArguments())},
        {"an input PDF of blanks only", plainWith(InputPdfField, "  "),
         reported(testing::inputPdfMissing)},
        {"an input FDF of blanks only", plainWith(InputFdfField, "  "),
         reported(testing::inputFdfMissing)},
        {"a FormInfo of blanks only", plainWith(FormInfoField, " "),
         reported(testing::formInfoMissing)},
        {"an output of blanks only, never checked", plainWith(OutputPdfField, "  "),
         startedWith({"-o", "  ", at("FDF_demo.pdf"), at("FDF_demo.fdf")})},
        {"a log name of blanks only", plain(),
         startedWith({"-l", at("  "), "-o", at("out.pdf"), at("FDF_demo.pdf"), at("FDF_demo.fdf")}),
         "  "},
        // Leading and trailing blanks: nothing trims a field.
        {"blanks around a tool whose file has none", plainWith(ToolField, " pellomar"),
         reported(testing::toolMissing)},
        {"a trailing blank after an input PDF whose file has none",
         plainWith(InputPdfField, at("FDF_demo.pdf ")), reported(testing::inputPdfMissing)},
        {"blanks around every name whose file has them too",
         {" pellomar ", " in.pdf ", "in.fdf  ", " Sig1FormFile.txt", " out.pdf "},
         startedWith({"-f", at(" Sig1FormFile.txt"), "-o", " out.pdf ", " in.pdf ", "in.fdf  "})},
        // An empty field in each position.
        {"an empty tool", plainWith(ToolField, ""), reported(testing::toolMissing)},
        {"an empty input PDF", plainWith(InputPdfField, ""), reported(testing::inputPdfEmpty)},
        {"an empty input FDF and no FormInfo", plainWith(InputFdfField, ""),
         reported(testing::neitherFdfNorFormInfo)},
        {"an empty input FDF with a FormInfo file",
         {at("pellomar"), at("FDF_demo.pdf"), "", "Sig1FormFile.txt", at("out.pdf")},
         startedWith({"-f", at("Sig1FormFile.txt"), "-o", at("out.pdf"), at("FDF_demo.pdf")})},
        {"an empty output, the notice ignored", plainWith(OutputPdfField, ""),
         startedWith({at("FDF_demo.pdf"), at("FDF_demo.fdf")})},
        {"an empty output, the notice aborted", plainWith(OutputPdfField, ""), stoppedAtTheNotice(),
         std::nullopt, false, MessageAnswer::Abort},
        {"an empty output, the notice retried", plainWith(OutputPdfField, ""), stoppedAtTheNotice(),
         std::nullopt, false, MessageAnswer::Retry},
        {"an empty answer to the log prompt", plain(), startedWith(plainArguments()), ""},
        {"the log prompt cancelled", plain(), startedWith(plainArguments()), std::nullopt, true},
        {"everything empty", Fields{}, reported(testing::toolMissing)},
    };
    // The rows share the files made above; run() removes the records between them.
    for (const Row& row : rows) {
        run(row);
    }
}

TEST_F(BadInputTest, LongPathsPassWhileTheSystemTakesThemAndAreReportedMissingBeyond) {
    // Linux takes a path of at most 4,095 bytes in one piece (PATH_MAX, 4,096 with its NUL).
    // Each file here exists, built folder by folder; past that length the system refuses its
    // name (ENAMETOOLONG), so to the run it is missing, as it would be to the tool.
    const fs::path tool = folder_.path() / "pellomar";
    // This tool lies in its own deep folder, so recordOf() looks for its record there and not
    // beside the plain tool it was made from.
    const std::string tool260 = testing::makeDeepFile(folder_.path(), 260, "pellomar", tool);
    const std::string tool4096 = testing::makeDeepFile(folder_.path(), 4096, "pellomar", tool);
    const std::string pdf260 = testing::makeDeepFile(folder_.path(), 260, ".pdf");
    // With its NUL this path fills the 4,096 bytes exactly; the paths of 4,096 characters below
    // are one byte too long. The two lengths together pin the limit from both sides.
    const std::string fdf4095 = testing::makeDeepFile(folder_.path(), 4095, ".fdf");
    const std::string pdf4096 = testing::makeDeepFile(folder_.path(), 4096, ".pdf");
    const std::string pdf32767 = testing::makeDeepFile(folder_.path(), 32767, ".pdf");
    const std::string formInfo4096 = testing::makeDeepFile(folder_.path(), 4096, ".txt");
    const std::string formInfo32767 = testing::makeDeepFile(folder_.path(), 32767, ".txt");
    // Never checked: the output need not exist, the log is the tool's to write.
    const std::string output32767 = at(std::string(32767 - at("").size() - 4, 'o') + ".pdf");
    // 32,763 letters and the 4 of ".txt" make 32,767 for the typed name alone; the argument after
    // "-l" is longer still, as the folder is put in front of it.
    const std::string logName32767 = std::string(32767 - 4, 'l') + ".txt";
    // The rows mean something only at exactly these lengths. The scratch folder's own path varies,
    // so the output name is filled up to fit: with 40 characters in front, 32,767 - 40 - 4 =
    // 32,723 letters are added.
    ASSERT_EQ(tool260.size(), 260u);
    ASSERT_EQ(pdf32767.size(), 32767u);
    ASSERT_EQ(output32767.size(), 32767u);

    // Fields that are checked turn from passing to missing between 4,095 and 4,096 characters,
    // each with its own message. The output and the log name are not looked up, so they reach the
    // tool whole at 32,767 characters; Linux limits a single argument to 128 KiB, far above that.
    const std::vector<Row> rows{
        {"a tool path of 260 characters", plainWith(ToolField, tool260),
         startedWith(plainArguments())},
        {"an input PDF path of 260 characters", plainWith(InputPdfField, pdf260),
         startedWith({"-o", at("out.pdf"), pdf260, at("FDF_demo.fdf")})},
        {"an input FDF path of 4,095 characters, the longest the system takes",
         plainWith(InputFdfField, fdf4095),
         startedWith({"-o", at("out.pdf"), at("FDF_demo.pdf"), fdf4095})},
        {"a tool path of 4,096 characters", plainWith(ToolField, tool4096),
         reported(testing::toolMissing)},
        {"an input PDF path of 4,096 characters", plainWith(InputPdfField, pdf4096),
         reported(testing::inputPdfMissing)},
        {"a FormInfo path of 4,096 characters", plainWith(FormInfoField, formInfo4096),
         reported(testing::formInfoMissing)},
        {"an input PDF path of 32,767 characters", plainWith(InputPdfField, pdf32767),
         reported(testing::inputPdfMissing)},
        {"a FormInfo path of 32,767 characters", plainWith(FormInfoField, formInfo32767),
         reported(testing::formInfoMissing)},
        {"an output path of 32,767 characters, passed whole",
         plainWith(OutputPdfField, output32767),
         startedWith({"-o", output32767, at("FDF_demo.pdf"), at("FDF_demo.fdf")})},
        // The prompt's line edit holds at most 32,767 characters: the whole name fits.
        {"a log name of 32,767 characters", plain(),
         startedWith(
             {"-l", at(logName32767), "-o", at("out.pdf"), at("FDF_demo.pdf"), at("FDF_demo.fdf")}),
         logName32767},
    };
    for (const Row& row : rows) {
        run(row);
    }
}

TEST_F(BadInputTest, NonAsciiAndShellCharactersReachTheToolByteForByte) {
    // Holds no slash, because it serves as one piece of a file or folder name. A shell that read
    // it would expand $HOME, run id and split the line at ; and |.
    const std::string shellish =
        "quote ' double \" dollar $HOME tick `id` semi ; pipe | "
        "amp & percent %PATH% caret ^ bang !";
    // Four ways to make a shell run "touch pwned", in a valid file name. The file would appear in
    // the current directory, where it is looked for after the rows.
    const std::string injection = "$(touch pwned) `touch pwned`; touch pwned | touch pwned &";
    folder_.copyTool("pellomar é 工具 🛠");
    folder_.copyTool("pel'lo\"mar $x `y` ;|&%^!");
    folder_.copyTool("-pellomar");
    // Names are bytes: one that is not UTF-8, and a decoy at the name a lossy UTF-8 round trip
    // would make of it.
    const std::string latin1 = "caf\xe9 tools";
    // The byte 0xE9 followed by a blank is not valid UTF-8, and decoding puts U+FFFD, the bytes EF
    // BF BD, in its place.
    const std::string replaced = "caf\xef\xbf\xbd tools";
    folder_.makeFolder(latin1);
    folder_.copyTool(latin1 + "/pellomar");
    folder_.makeFolder(replaced);
    // With a real tool at the altered name, a lossy conversion would start the wrong program and
    // leave a record there, instead of merely failing to find one.
    folder_.copyTool(replaced + "/pellomar");
    folder_.makeFolder("tools " + shellish);
    folder_.copyTool("tools " + shellish + "/pellomar");
    for (const std::string& name :
         {std::string("Grüße façade.pdf"), std::string("表格 データ.fdf"),
          std::string("🖋 Sig1FormFile.txt"), std::string("Cafe\u0301.pdf"), shellish + ".pdf",
          injection + ".fdf", std::string("two\nlines.pdf"), std::string("-s"),
          std::string("--help.fdf"), std::string("caf\xe9 latin-1.pdf")}) {
        folder_.writeFile(name);
    }
    // Arguments are expected byte for byte, with no quoting or escaping added. In the last row the
    // output is named "-o", so the list starts with "-o" twice: first the switch, then the name.
    // Relative names stay as typed, without "./" in front, even where they begin with "-" or hold
    // a whole shell command.
    const std::vector<Row> rows{
        {"accents, CJK, emoji in every name",
         {at("pellomar é 工具 🛠"), at("Grüße façade.pdf"), at("表格 データ.fdf"),
          at("🖋 Sig1FormFile.txt"), at("résumé 出力 📄.pdf")},
         startedWith({"-f", at("🖋 Sig1FormFile.txt"), "-o", at("résumé 出力 📄.pdf"),
                      at("Grüße façade.pdf"), at("表格 データ.fdf")})},
        {"a combining mark, named as the file is", plainWith(InputPdfField, at("Cafe\u0301.pdf")),
         startedWith({"-o", at("out.pdf"), at("Cafe\u0301.pdf"), at("FDF_demo.fdf")})},
        // Names are bytes on Linux: the precomposed é is another name.
        {"a precomposed letter where the file has a combining mark",
         plainWith(InputPdfField, at("Caf\u00e9.pdf")), reported(testing::inputPdfMissing)},
        {"quotes, $, backticks, ; | & % ^ ! in the names",
         {at("pel'lo\"mar $x `y` ;|&%^!"), at(shellish + ".pdf"), at(injection + ".fdf"), "",
          at(shellish + " out.pdf")},
         startedWith(
             {"-o", at(shellish + " out.pdf"), at(shellish + ".pdf"), at(injection + ".fdf")})},
        {"a tool in a folder whose name a shell would act on",
         plainWith(ToolField, at("tools " + shellish + "/pellomar")),
         startedWith(plainArguments())},
        {"relative names a shell would act on",
         {"pel'lo\"mar $x `y` ;|&%^!", shellish + ".pdf", injection + ".fdf", "", "; rm -rf ~"},
         startedWith({"-o", "; rm -rf ~", shellish + ".pdf", injection + ".fdf"})},
        {"an input name that is not UTF-8", plainWith(InputPdfField, at("caf\xe9 latin-1.pdf")),
         startedWith({"-o", at("out.pdf"), at("caf\xe9 latin-1.pdf"), at("FDF_demo.fdf")})},
        {"a tool in a folder whose name is not UTF-8",
         plainWith(ToolField, at(latin1 + "/pellomar")), startedWith(plainArguments())},
        {"a newline in a name", plainWith(InputPdfField, at("two\nlines.pdf")),
         startedWith({"-o", at("out.pdf"), at("two\nlines.pdf"), at("FDF_demo.fdf")})},
        {"a log name holding shell characters", plain(),
         startedWith({"-l", at("log " + shellish + ".txt"), "-o", at("out.pdf"), at("FDF_demo.pdf"),
                      at("FDF_demo.fdf")}),
         "log " + shellish + ".txt"},
        // A leading "-" reaches the tool as that one argument in its place; what the tool
        // makes of it is the tool's own reading.
        {"a tool whose name begins with -, started from the current directory",
         plainWith(ToolField, "-pellomar"), startedWith(plainArguments())},
        {"input names that begin with -",
         {at("pellomar"), "-s", "--help.fdf", "", "-o"},
         startedWith({"-o", "-o", "-s", "--help.fdf"})},
    };
    for (const Row& row : rows) {
        run(row);
    }
    // The current directory is the scratch folder, so a "touch pwned" run by a shell would have
    // left its file here.
    EXPECT_FALSE(fs::exists(folder_.path() / "pwned")) << "a name was read by a shell";
    // run() looks only beside the tool in the field and in the scratch folder, so the decoy's
    // folder needs this check of its own.
    EXPECT_FALSE(fs::exists(folder_.path() / replaced / testing::argumentRecordName))
        << "another tool than the one checked was started";
}

// Existing is not enough for a field that is checked: a folder gives the same message as a missing
// file. The output is not checked, so a folder there is passed on to the tool. With a trailing
// separator Linux takes "pellomar/" for a folder, and the file of that name no longer matches.
TEST_F(BadInputTest, AFolderWhereAFileIsExpectedIsNotAFile) {
    const std::string folder = at("a folder");
    const std::vector<Row> rows{
        {"the tool", plainWith(ToolField, folder), reported(testing::toolMissing)},
        {"the FormInfo file", plainWith(FormInfoField, folder), reported(testing::formInfoMissing)},
        {"the input PDF", plainWith(InputPdfField, folder), reported(testing::inputPdfMissing)},
        {"the input FDF", plainWith(InputFdfField, folder), reported(testing::inputFdfMissing)},
        {"the output, never checked", plainWith(OutputPdfField, folder),
         startedWith({"-o", folder, at("FDF_demo.pdf"), at("FDF_demo.fdf")})},
        {"the tool named with a trailing separator", plainWith(ToolField, at("pellomar") + "/"),
         reported(testing::toolMissing)},
    };
    for (const Row& row : rows) {
        run(row);
    }
}

// Separates two ends: a tool that the check does not find is reported missing before the command
// line box, while one that is found but cannot be run shows that box and then the execution error.
TEST_F(BadInputTest, AToolThatCannotRunGivesTheExecutionErrorNeverTheSuccessMessage) {
    folder_.copyTool("no execute bit");
    // Still there and readable, so the check finds it; only the start is refused.
    fs::permissions(at("no execute bit"), fs::perms::owner_read | fs::perms::owner_write);
    folder_.writeScript("not a program", "");
    // Without a "#!" line the kernel refuses the text as a program. A shell, or execvp with its
    // fallback to /bin/sh, would try to run it as a script, and the start would count as a
    // success.
    folder_.writeFile("not a program", "just text, no interpreter line\n");
    // A shell would run an empty file as a script that does nothing and succeeds; started
    // directly, it has to fail.
    folder_.writeFile("empty program", "");
    fs::permissions(at("empty program"), fs::perms::owner_all);
    folder_.writeScript("missing interpreter", "");
    // The script itself exists and passes the check; the kernel fails the start because the
    // interpreter named in its first line does not.
    folder_.writeFile("missing interpreter", "#!/nowhere/sh\nexit 0\n");
    // A copy of its own, since its row deletes it while the command line box is open; the plain
    // tool stays in place for the other rows.
    folder_.copyTool("removed before the start");
    // The target is not created in this test. The link itself exists, but the check follows it and
    // so reports the tool as missing.
    fs::create_symlink(at("nowhere"), at("dangling link"));

    // The rows expecting toolMissing end at the check, the others at the start. /dev/null belongs
    // to the latter: it exists and is no folder, but it cannot be executed.
    const std::vector<Row> rows{
        {"a tool without the execute bit", plainWith(ToolField, at("no execute bit")),
         failedToStart()},
        {"a text file that is not a program", plainWith(ToolField, at("not a program")),
         failedToStart()},
        {"an empty file with the execute bit", plainWith(ToolField, at("empty program")),
         failedToStart()},
        {"a script whose interpreter is missing", plainWith(ToolField, at("missing interpreter")),
         failedToStart()},
        {"/dev/null, a file that is no folder", plainWith(ToolField, "/dev/null"), failedToStart()},
        {"a link to nothing", plainWith(ToolField, at("dangling link")),
         reported(testing::toolMissing)},
        // Checked, then gone while the command line box is open.
        {"a tool removed between the check and the start",
         plainWith(ToolField, at("removed before the start")), failedToStart(), std::nullopt, false,
         MessageAnswer::Ignore, [this] { fs::remove(at("removed before the start")); }},
        // The check looks in the current directory only; so does the start.
        {"a bare name found only on PATH", plainWith(ToolField, "pellomar on path"),
         reported(testing::toolMissing)},
    };
    for (const Row& row : rows) {
        run(row);
    }
    // For the bare name recordOf() points into the scratch folder, so a record left by the tool in
    // bin has to be looked for separately.
    EXPECT_FALSE(fs::exists(folder_.path() / "bin" / testing::argumentRecordName))
        << "the tool on PATH was started";
}

}  // namespace
}  // namespace pellomar
