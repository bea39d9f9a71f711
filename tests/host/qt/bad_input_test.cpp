// Odd fields, odd files and odd tools, run through the real Linux host: real files in a scratch
// folder, real starts of the stand-in tool, the real Qt boxes answered through the host's seam.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/command_line.h"
#include "core/run_procedure.h"
#include "core/tester_state.h"
#include "host/qt/qt_host.h"
#include "tests/host/posix/deep_paths.h"
#include "tests/host/qt/answered_host.h"
#include "tests/support/argument_record.h"
#include "tests/support/bad_input_rows.h"
#include "tests/support/expected_messages.h"
#include "tests/support/run_set_up.h"
#include "tests/support/scratch_folder.h"
#include "window/document_opener.h"

namespace pellomar {
namespace {

namespace fs = std::filesystem;
using testing::BoxScript;
using testing::Fields;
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
    text = QString::fromStdString(text).toStdString();
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
        text.replace(at, 2, "\n");
    }
    return text;
}

// A bare name starts, and is shown, as the file in the current directory.
std::string shownProgram(const std::string& tool) {
    return tool.find('/') == std::string::npos ? "./" + tool : tool;
}

// The text of a file that something started writes, once it is there.
std::optional<std::string> waitForFile(const fs::path& file) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
        if (fs::exists(file)) {
            std::ifstream in(file);
            std::ostringstream text;
            text << in.rdbuf();
            if (text.str().ends_with('\n')) {
                return text.str();
            }
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << "waited in vain for " << file;
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

using testing::allFields;
using testing::failedToStart;
using testing::plain;
using testing::plainArguments;
using testing::plainWith;
using testing::reported;
using testing::RowOutcome;
using testing::RunSetUp;
using testing::startedWith;
using testing::stoppedAtTheNotice;

struct Row {
    std::string name;
    RunSetUp setUp;
    RowOutcome expected;
    std::function<void()> atCommandLine = {};  // runs while the command line box is open
};

class BadInputTest : public ::testing::Test, public testing::RunFolder {
  protected:
    void SetUp() override {
        previousDirectory_ = fs::current_path();
        previousPath_ = std::getenv("PATH");
        fs::current_path(folder_.path());

        folder_.copyTool("pellomar");
        for (const char* name : {"FDF_demo.pdf", "FDF_demo.fdf", "Sig1FormFile.txt"}) {
            folder_.writeFile(name);
        }
        // Only on PATH: a bare name must never be looked for there.
        folder_.makeFolder("bin");
        folder_.copyTool("bin/pellomar on path");
        ::setenv("PATH", (folder_.at("bin") + ":" + previousPath_).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", previousPath_.c_str(), 1);
        fs::current_path(previousDirectory_);
    }

    std::string at(const std::string& name) const { return folder_.at(name); }

    // ---- The run's folder, as the rows name it ----
    const Conventions& conventions() const override { return linuxConventions(); }
    std::string path(const std::string& name) const override { return at(name); }
    void makeFile(const std::string& name, const std::string& content) override {
        makeFolderAbove(name);
        folder_.writeFile(name, content);
    }
    void makeFolder(const std::string& name) override { folder_.makeFolder(name); }
    void placeTool(const std::string& name) override {
        makeFolderAbove(name);
        folder_.copyTool(name);
    }
    void allowRunning(const std::string& name) override {
        fs::permissions(at(name), fs::perms::owner_all);
    }
    // The plain run every row departs from: tool, input PDF, input FDF, no FormInfo, output.
    Fields plainFields() override {
        return {at("pellomar"), at("FDF_demo.pdf"), at("FDF_demo.fdf"), "", at("out.pdf")};
    }
    void makeFolderAbove(const std::string& name) const {
        if (const fs::path above = fs::path(name).parent_path(); !above.empty()) {
            folder_.makeFolder(above.string());
        }
    }

    // The stand-in writes its record beside its own file.
    fs::path recordOf(const std::string& tool) const {
        const fs::path path = fs::path(tool).is_absolute() ? fs::path(tool) : folder_.path() / tool;
        return path.parent_path() / testing::argumentRecordName;
    }

    // Gives back the command line as the box showed it, or nothing when none was shown.
    std::string run(const Row& row) {
        SCOPED_TRACE(row.name);
        std::error_code ignored;
        const testing::ArrangedRun arranged = testing::arrange(row.setUp, row.expected, *this);
        const std::string& tool = arranged.fields[ToolField];
        const testing::RunOutcome& expected = arranged.expected;
        fs::remove(folder_.path() / testing::argumentRecordName, ignored);
        fs::remove(recordOf(tool), ignored);

        TesterState state(linuxConventions().toolName);
        arranged.applyTo(state);
        testing::AnsweredHost host;
        BoxScript& boxes = host.boxes;
        boxes.logAnswer = arranged.logAnswer;
        boxes.noticeAnswer = arranged.notice;
        boxes.atCommandLine = row.atCommandLine;

        runTool(state, host);

        if (boxes.seen().empty()) {
            ADD_FAILURE() << "no box was shown";
            return {};
        }
        EXPECT_EQ(boxes.seen().back(), (BoxScript::Seen{expected.caption, asShown(expected.text)}));
        const auto commandBox =
            std::find_if(boxes.seen().begin(), boxes.seen().end(),
                         [](const BoxScript::Seen& box) { return box.caption == programTitle; });
        EXPECT_EQ(commandBox != boxes.seen().end(), expected.startTried) << "the command line box";
        if (expected.arguments) {
            const CommandLine command{shownProgram(tool), *expected.arguments};
            if (commandBox != boxes.seen().end()) {
                EXPECT_EQ(commandBox->text, asShown(command.text(linuxConventions())))
                    << "what is shown is what runs";
            }
            EXPECT_EQ(testing::waitForArgumentRecord(recordOf(tool)), expected.arguments);
            if (commandBox != boxes.seen().end() && !row.atCommandLine) {
                for (const std::string shell : {"bash", "zsh"}) {
                    EXPECT_EQ(replayedIn(shell, commandBox->text, recordOf(tool)),
                              expected.arguments)
                        << "the shown line, pasted into " << shell
                        << " in a C locale: " << commandBox->text;
                }
            }
        } else {
            EXPECT_FALSE(fs::exists(recordOf(tool))) << "a tool started";
            EXPECT_FALSE(fs::exists(folder_.path() / testing::argumentRecordName))
                << "a tool started";
        }
        return commandBox != boxes.seen().end() ? commandBox->text : std::string();
    }

    // What the tool receives when the shown line is pasted into bash or zsh (in its default
    // options: no start-up files), run with no environment at all and so in a C locale; the
    // shell is given a minute at most.
    std::optional<Arguments> replayedIn(const std::string& shell, const std::string& shownLine,
                                        const fs::path& record) const {
        std::error_code ignored;
        fs::remove(record, ignored);
        Arguments words{"60", "env", "-i", shell};
        if (shell == "zsh") {
            words.push_back("-f");
        }
        words.insert(words.end(), {"-c", shownLine});
        const CommandLine replay{"timeout", words};
        if (std::system((replay.posixText() + " </dev/null >/dev/null 2>&1").c_str()) != 0) {
            ADD_FAILURE() << shell << " did not run the line within a minute";
        }
        return testing::waitForArgumentRecord(record);
    }

    testing::ScratchFolder folder_{"pellomar bad input"};
    fs::path previousDirectory_;
    std::string previousPath_;
};

// The rows every host runs alike.
class BadInputRowTest : public BadInputTest,
                        public ::testing::WithParamInterface<testing::BadInputRow> {};

TEST_P(BadInputRowTest, EndsWithItsMessageAndStartsOnlyTheNamedTool) {
    run({GetParam().name, GetParam().setUp, GetParam().expected});
}

INSTANTIATE_TEST_SUITE_P(EveryHost, BadInputRowTest,
                         ::testing::ValuesIn(testing::badInputRowsOfEveryHost()),
                         [](const ::testing::TestParamInfo<testing::BadInputRow>& row) {
                             return testing::testNameOf(row.param.name);
                         });

// A Linux name may hold blanks anywhere, and be nothing but blanks.
TEST_F(BadInputTest, BlanksInNamesAreTakenAsTyped) {
    folder_.copyTool("   ");
    folder_.copyTool(" pellomar ");
    for (const char* name : {" in.pdf ", "in.fdf  ", " Sig1FormFile.txt"}) {
        folder_.writeFile(name);
    }
    const std::vector<Row> rows{
        {"a tool of blanks only that names a file there", plainWith(ToolField, "   "),
         startedWith(plainArguments())},
        {"a tool of one blank more than the file there has", plainWith(ToolField, "    "),
         reported(testing::toolMissing)},
        {"blanks around a tool whose file has none", plainWith(ToolField, " pellomar"),
         reported(testing::toolMissing)},
        {"a trailing blank after an input PDF whose file has none",
         plainWith(InputPdfField, at("FDF_demo.pdf ")), reported(testing::inputPdfMissing)},
        {"blanks around every name whose file has them too",
         allFields(" pellomar ", " in.pdf ", "in.fdf  ", " Sig1FormFile.txt", " out.pdf "),
         startedWith({"-f", at(" Sig1FormFile.txt"), "-o", " out.pdf ", " in.pdf ", "in.fdf  "})},
    };
    for (const Row& row : rows) {
        run(row);
    }
}

TEST_F(BadInputTest, LongPathsPassWhileTheSystemTakesThemAndAreReportedMissingBeyond) {
    // Linux takes a path of at most 4,095 bytes in one piece (PATH_MAX, 4,096 with its NUL).
    // Each file here exists, built folder by folder; past that length the system refuses its
    // name (ENAMETOOLONG), so to the run it is missing, as it would be to the tool.
    const fs::path tool = folder_.path() / "pellomar";
    const std::string tool260 = testing::makeDeepFile(folder_.path(), 260, "pellomar", tool);
    const std::string tool4096 = testing::makeDeepFile(folder_.path(), 4096, "pellomar", tool);
    const std::string pdf260 = testing::makeDeepFile(folder_.path(), 260, ".pdf");
    const std::string fdf4095 = testing::makeDeepFile(folder_.path(), 4095, ".fdf");
    const std::string pdf4096 = testing::makeDeepFile(folder_.path(), 4096, ".pdf");
    const std::string pdf32767 = testing::makeDeepFile(folder_.path(), 32767, ".pdf");
    const std::string formInfo4096 = testing::makeDeepFile(folder_.path(), 4096, ".txt");
    const std::string formInfo32767 = testing::makeDeepFile(folder_.path(), 32767, ".txt");
    // Never checked: the output need not exist, the log is the tool's to write.
    const std::string output32767 = at(std::string(32767 - at("").size() - 4, 'o') + ".pdf");
    const std::string logName32767 = std::string(32767 - 4, 'l') + ".txt";
    ASSERT_EQ(tool260.size(), 260u);
    ASSERT_EQ(pdf32767.size(), 32767u);
    ASSERT_EQ(output32767.size(), 32767u);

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
        {"a log name of 32,767 characters", plain().loggingTo(logName32767),
         startedWith({"-l", at(logName32767), "-o", at("out.pdf"), at("FDF_demo.pdf"),
                      at("FDF_demo.fdf")})},
    };
    for (const Row& row : rows) {
        run(row);
    }
}

TEST_F(BadInputTest, NonAsciiAndShellCharactersReachTheToolByteForByte) {
    const std::string shellish =
        "quote ' double \" dollar $HOME tick `id` semi ; pipe | "
        "amp & percent %PATH% caret ^ bang !";
    const std::string injection = "$(touch pwned) `touch pwned`; touch pwned | touch pwned &";
    folder_.copyTool("pel'lo\"mar $x `y` ;|&%^!");
    // Names are bytes: one that is not UTF-8, and a decoy at the name a lossy UTF-8 round trip
    // would make of it.
    const std::string latin1 = "caf\xe9 tools";
    const std::string replaced = "caf\xef\xbf\xbd tools";
    folder_.makeFolder(latin1);
    folder_.copyTool(latin1 + "/pellomar");
    folder_.makeFolder(replaced);
    folder_.copyTool(replaced + "/pellomar");
    folder_.makeFolder("tools " + shellish);
    folder_.copyTool("tools " + shellish + "/pellomar");
    for (const std::string& name :
         {shellish + ".pdf", injection + ".fdf", std::string("two\nlines.pdf"),
          std::string("caf\xe9 latin-1.pdf")}) {
        folder_.writeFile(name);
    }
    const std::vector<Row> rows{
        {"quotes, $, backticks, ; | & % ^ ! in the names",
         allFields(at("pel'lo\"mar $x `y` ;|&%^!"), at(shellish + ".pdf"), at(injection + ".fdf"),
                   "", at(shellish + " out.pdf")),
         startedWith(
             {"-o", at(shellish + " out.pdf"), at(shellish + ".pdf"), at(injection + ".fdf")})},
        {"a tool in a folder whose name a shell would act on",
         plainWith(ToolField, at("tools " + shellish + "/pellomar")),
         startedWith(plainArguments())},
        {"relative names a shell would act on",
         allFields("pel'lo\"mar $x `y` ;|&%^!", shellish + ".pdf", injection + ".fdf", "",
                   "; rm -rf ~"),
         startedWith({"-o", "; rm -rf ~", shellish + ".pdf", injection + ".fdf"})},
        {"an input name that is not UTF-8", plainWith(InputPdfField, at("caf\xe9 latin-1.pdf")),
         startedWith({"-o", at("out.pdf"), at("caf\xe9 latin-1.pdf"), at("FDF_demo.fdf")})},
        {"a tool in a folder whose name is not UTF-8",
         plainWith(ToolField, at(latin1 + "/pellomar")), startedWith(plainArguments())},
        {"a newline in a name", plainWith(InputPdfField, at("two\nlines.pdf")),
         startedWith({"-o", at("out.pdf"), at("two\nlines.pdf"), at("FDF_demo.fdf")})},
        {"a log name holding shell characters", plain().loggingTo("log " + shellish + ".txt"),
         startedWith({"-l", at("log " + shellish + ".txt"), "-o", at("out.pdf"), at("FDF_demo.pdf"),
                      at("FDF_demo.fdf")})},
    };
    for (const Row& row : rows) {
        run(row);
    }
    EXPECT_FALSE(fs::exists(folder_.path() / "pwned")) << "a name was read by a shell";
    EXPECT_FALSE(fs::exists(folder_.path() / replaced / testing::argumentRecordName))
        << "another tool than the one checked was started";
}

TEST_F(BadInputTest, AToolNamedWithATrailingSeparatorIsNotAFile) {
    run({"the tool named with a trailing separator", plainWith(ToolField, at("pellomar") + "/"),
         reported(testing::toolMissing)});
}

TEST_F(BadInputTest, AToolThatCannotRunGivesTheExecutionErrorNeverTheSuccessMessage) {
    folder_.copyTool("no execute bit");
    fs::permissions(at("no execute bit"), fs::perms::owner_read | fs::perms::owner_write);
    folder_.writeScript("missing interpreter", "");
    folder_.writeFile("missing interpreter", "#!/nowhere/sh\nexit 0\n");
    fs::create_symlink(at("nowhere"), at("dangling link"));

    const std::vector<Row> rows{
        {"a tool without the execute bit", plainWith(ToolField, at("no execute bit")),
         failedToStart()},
        {"a script whose interpreter is missing", plainWith(ToolField, at("missing interpreter")),
         failedToStart()},
        {"/dev/null, a file that is no folder", plainWith(ToolField, "/dev/null"), failedToStart()},
        {"a link to nothing", plainWith(ToolField, at("dangling link")),
         reported(testing::toolMissing)},
        // The check looks in the current directory only; so does the start.
        {"a bare name found only on PATH", plainWith(ToolField, "pellomar on path"),
         reported(testing::toolMissing)},
    };
    for (const Row& row : rows) {
        run(row);
    }
    EXPECT_FALSE(fs::exists(folder_.path() / "bin" / testing::argumentRecordName))
        << "the tool on PATH was started";
}

TEST_F(BadInputTest, HiddenCharactersAreShownVisiblyInTheirOwnArgument) {
    struct Name {
        std::string name;
        std::string shownBefore;  // the part before the hidden characters, quoted as usual
        std::string shownFrom;    // the hidden characters and what follows, as shown
    };
    // A box that obeyed the override would show "demo'txt.fdf" for "demo<RLO>fdf.txt".
    const std::vector<Name> names{
        {"demo\u202Efdf.txt", "demo", "$'\\xE2\\x80\\xAE'fdf.txt"},
        {"zero\u200Bwidth.fdf", "zero", "$'\\xE2\\x80\\x8B'width.fdf"},
        {"new\nline.fdf", "new", "$'\\n'line.fdf"},
        {"tab\there.fdf", "tab", "$'\\t'here.fdf"},
        {"escape\x1b[8m.fdf", "escape", "$'\\x1B''[8m.fdf'"},
        {"isolate\u2067\u2069.fdf", "isolate", "$'\\xE2\\x81\\xA7\\xE2\\x81\\xA9'.fdf"},
    };
    for (const Name& name : names) {
        folder_.writeFile(name.name);
        const std::string shown =
            run({name.name, plainWith(InputFdfField, at(name.name)),
                 startedWith({"-o", at("out.pdf"), at("FDF_demo.pdf"), at(name.name)})});
        const std::string argument = quotePosixArgument(at(name.shownBefore)) + name.shownFrom;
        EXPECT_TRUE(shown.ends_with(" " + argument)) << shown << "\nshould end in " << argument;
        for (const char* hidden : {"\u202E", "\u200B", "\n", "\t", "\x1b", "\u2067", "\u2069"}) {
            EXPECT_EQ(shown.find(hidden), std::string::npos) << "a hidden character in " << shown;
        }
    }
}

// ---- The shown line replays in bash in any locale ----
// Bytes that are not UTF-8, hidden characters, blanks outside ASCII and look-alike quotes: each
// is written by its bytes, and the line pasted into bash starts the tool with the same argv.
TEST_F(BadInputTest, ShownLinesNameEveryByteAndReplayInBashAndZsh) {
    const std::string notUtf8 =
        "\xff"
        "dir";
    folder_.makeFolder(notUtf8);
    folder_.writeFile(notUtf8 + "/Sig1FormFile.txt");
    const std::vector<std::string> names{
        "in\u034F.pdf",      "vs\uFE0F.pdf", "braille\u2800.pdf", "r\u2019q\u02BC.pdf",
        "w\uFF07.pdf",       "n\u00A0b.pdf", "i\u3000s.pdf",      "caf\xe9.pdf",
        "\u05D0 \u05D1.pdf", "\u05D2.fdf",   "e\u0301.fdf",       "tab\t.fdf",
    };
    for (const std::string& name : names) {
        folder_.writeFile(name);
    }
    const std::string output =
        at("out.pdf\u00A0-s\u00A0-f\u3000"
           "stamp.txt");
    const auto expectUtf8 = [](const std::string& shown) {
        EXPECT_EQ(QString::fromStdString(shown).toStdString(), shown) << "not UTF-8: " << shown;
    };
    fs::current_path(at(notUtf8));
    expectUtf8(run(
        {"a log and a FormInfo file in a current folder that is not UTF-8",
         allFields(at("pellomar"), at("FDF_demo.pdf"), "", "Sig1FormFile.txt", at("out.pdf"))
             .loggingTo("pellomar.txt"),
         startedWith({"-l", at(notUtf8) + "/pellomar.txt", "-f", at(notUtf8 + "/Sig1FormFile.txt"),
                      "-o", at("out.pdf"), at("FDF_demo.pdf")})}));
    fs::current_path(folder_.path());
    std::vector<Row> rows{
        {"blanks outside ASCII that would pass for options", plainWith(OutputPdfField, output),
         startedWith({"-o", output, at("FDF_demo.pdf"), at("FDF_demo.fdf")})},
        {"right-to-left names, relative",
         allFields(at("pellomar"), "\u05D0 \u05D1.pdf", "\u05D2.fdf", "", "o"),
         startedWith({"-o", "o", "\u05D0 \u05D1.pdf", "\u05D2.fdf"})},
        // zsh reads a leading "=" as the path of a command.
        {"an output name that begins with =", plainWith(OutputPdfField, "=ls"),
         startedWith({"-o", "=ls", at("FDF_demo.pdf"), at("FDF_demo.fdf")})},
    };
    for (const std::string& name : names) {
        rows.push_back({name, plainWith(InputPdfField, at(name)),
                        startedWith({"-o", at("out.pdf"), at(name), at("FDF_demo.fdf")})});
    }
    for (const Row& row : rows) {
        expectUtf8(run(row));
    }
}

TEST_F(BadInputTest, ABareToolNameIsShownAsTheFileThatStarts) {
    const std::string shown =
        run({"a bare name", plainWith(ToolField, "pellomar"), startedWith(plainArguments())});
    EXPECT_TRUE(shown.starts_with("./pellomar -o ")) << shown;
}

TEST_F(BadInputTest, DotDotAfterASymbolicLinkLeadsWhereTheSystemTakesIt) {
    // link/.. is the target's parent, "elsewhere", to the system; folded by its text it would be
    // the current directory, where decoys of the same names lie.
    folder_.makeFolder("elsewhere");
    folder_.makeFolder("elsewhere/target");
    folder_.writeFile("elsewhere/Sig1FormFile.txt");
    folder_.writeFile("elsewhere/FDF_demo.pdf");
    fs::create_symlink(folder_.path() / "elsewhere" / "target", folder_.path() / "link");
    const std::string checked =
        (fs::canonical(folder_.path() / "elsewhere") / "Sig1FormFile.txt").string();
    run({"a FormInfo name with .. after a link",
         plainWith(FormInfoField, "link/../Sig1FormFile.txt"),
         startedWith(
             {"-f", checked, "-o", at("out.pdf"), at("FDF_demo.pdf"), at("FDF_demo.fdf")})});

    // The opener is handed the full path of the same file.
    folder_.writeScript("bin/xdg-open", "printf '%s\\n' \"$1\" > '" + at("opened.txt") + "'");
    testing::AnsweredHost host;
    EXPECT_GT(host.shellOpen("open", "link/../FDF_demo.pdf", "", "", showMaximized), 32);
    EXPECT_EQ(waitForFile(folder_.path() / "opened.txt"),
              (fs::canonical(folder_.path() / "elsewhere") / "FDF_demo.pdf").string() + "\n");
}

TEST_F(BadInputTest, DotDotIsResolvedByTheSystemHoweverDeepTheCurrentFolder) {
    // Past PATH_MAX no call takes the whole path; the text folded would name the decoys here.
    const std::string deep = testing::enterDeepFolder(folder_.path(), 4500);
    fs::create_directories("elsewhere/target");
    fs::create_directory_symlink("elsewhere/target", "link");
    for (const char* name : {"elsewhere/Sig1FormFile.txt", "elsewhere/FDF_demo.pdf",
                             "Sig1FormFile.txt", "FDF_demo.pdf", "../Sig1FormFile.txt"}) {
        std::ofstream(name) << "x";
    }
    const std::vector<Row> rows{
        {"a FormInfo name with .. after a link, in a folder deeper than PATH_MAX",
         plainWith(FormInfoField, "link/../Sig1FormFile.txt"),
         startedWith({"-f", deep + "/elsewhere/Sig1FormFile.txt", "-o", at("out.pdf"),
                      at("FDF_demo.pdf"), at("FDF_demo.fdf")})},
        // The system follows /proc/self/cwd, but its text is too long to read: the path
        // cannot be named, so the check fails rather than fold it into another.
        {"a FormInfo name with .. after a link whose target cannot be read",
         plainWith(FormInfoField, "/proc/self/cwd/../Sig1FormFile.txt"),
         reported(testing::formInfoMissing)},
    };
    for (const Row& row : rows) {
        run(row);
    }

    // The opener is handed the full path of the same file.
    folder_.writeScript("bin/xdg-open", "printf '%s\\n' \"$1\" > '" + at("opened.txt") + "'");
    testing::AnsweredHost host;
    EXPECT_GT(host.shellOpen("open", "link/../FDF_demo.pdf", "", "", showMaximized), 32);
    EXPECT_EQ(waitForFile(folder_.path() / "opened.txt"), deep + "/elsewhere/FDF_demo.pdf\n");
    EXPECT_EQ(host.shellOpen("open", "/proc/self/cwd/../Sig1FormFile.txt", "", "", showMaximized),
              2);
}

TEST_F(BadInputTest, WithoutACurrentDirectoryTheRunStopsBeforeAnythingStarts) {
    folder_.makeFolder("gone");
    fs::current_path(folder_.path() / "gone");
    fs::remove(folder_.path() / "gone");
    const std::vector<Row> rows{
        {"a relative log name", plain().loggingTo("pellomar.txt"),
         reported(testing::currentFolderUnreadable)},
        {"a relative FormInfo name", plainWith(FormInfoField, "Sig1FormFile.txt"),
         reported(testing::currentFolderUnreadable)},
        {"absolute names only", plain(), reported(testing::currentFolderUnreadable)},
    };
    for (const Row& row : rows) {
        run(row);
    }
    EXPECT_FALSE(fs::exists("/pellomar.txt"));
}

TEST_F(BadInputTest, TheToolStartedIsTheFileChecked) {
    folder_.copyTool("removed before the start");
    folder_.copyTool("replaced before the start");
    folder_.writeScript("decoy", "touch '" + at("decoy started") + "'");
    const std::vector<Row> rows{
        // Checked, then its name removed or given to another while the command line box is
        // open: the file checked starts all the same.
        {"a tool removed between the check and the start",
         plainWith(ToolField, at("removed before the start")), startedWith(plainArguments()),
         [this] { fs::remove(at("removed before the start")); }},
        {"a tool replaced between the check and the start",
         plainWith(ToolField, at("replaced before the start")), startedWith(plainArguments()),
         [this] { fs::rename(at("decoy"), at("replaced before the start")); }},
    };
    for (const Row& row : rows) {
        run(row);
    }
    EXPECT_FALSE(fs::exists(at("decoy started"))) << "another file than the one checked started";
}

TEST_F(BadInputTest, AScriptToolStartsByItsPathAndOnlyWhileItNamesTheFileChecked) {
    // The common wrapper finds the real program beside itself through $0.
    folder_.makeFolder("wrapped");
    folder_.copyTool("wrapped/pellomar.bin");
    folder_.writeScript("wrapped/pellomar", "exec \"$(dirname \"$0\")/pellomar.bin\" \"$@\"");
    folder_.writeScript("script replaced before the start", "exit 0");
    folder_.writeScript("decoy", "touch '" + at("decoy started") + "'");
    // Someone else who may change what a script's path names could swap it for their own after
    // any check, even after its interpreter started: such a script does not start.
    const auto wrapperIn = [this](const std::string& folder, fs::perms folderMode) {
        folder_.makeFolder(folder);
        folder_.copyTool(folder + "/pellomar.bin");
        folder_.writeScript(folder + "/pellomar", "exec \"$(dirname \"$0\")/pellomar.bin\" \"$@\"");
        fs::permissions(at(folder), folderMode);
    };
    wrapperIn("shared", fs::perms::all);
    wrapperIn("open above/mine", fs::perms::owner_all);
    fs::permissions(at("open above"), fs::perms::all);
    wrapperIn("sticky", fs::perms::all | fs::perms::sticky_bit);
    wrapperIn("others write it", fs::perms::owner_all);
    fs::permissions(at("others write it/pellomar"),
                    fs::perms::group_write | fs::perms::others_write, fs::perm_options::add);
    fs::create_symlink(at("wrapped/pellomar"), at("shared/link"));
    std::vector<Row> rows{
        {"a wrapper script that starts the program beside it",
         plainWith(ToolField, at("wrapped/pellomar")), startedWith(plainArguments())},
        {"a wrapper script named relative to the current directory",
         plainWith(ToolField, "wrapped/pellomar"), startedWith(plainArguments())},
        // Started by its path, a script is started only while the path names the file checked.
        {"a script replaced between the check and the start",
         plainWith(ToolField, at("script replaced before the start")), failedToStart(),
         [this] { fs::rename(at("decoy"), at("script replaced before the start")); }},
        {"a script in a folder others may write", plainWith(ToolField, at("shared/pellomar")),
         failedToStart()},
        {"a script below a folder others may write",
         plainWith(ToolField, at("open above/mine/pellomar")), failedToStart()},
        {"a script through a link in a folder others may write",
         plainWith(ToolField, at("shared/link")), failedToStart()},
        {"a script others may write", plainWith(ToolField, at("others write it/pellomar")),
         failedToStart()},
        // As in /tmp, others may add names there but not rename ours.
        {"a script of ours in a folder others may write but not rename in",
         plainWith(ToolField, at("sticky/pellomar")), startedWith(plainArguments())},
    };
    if (::geteuid() == 0) {
        wrapperIn("another's", fs::perms::owner_all);
        if (::chown(at("another's/pellomar").c_str(), 65534, 65534) == 0) {
            rows.push_back({"a script that belongs to another user",
                            plainWith(ToolField, at("another's/pellomar")), failedToStart()});
        }
    }
    for (const Row& row : rows) {
        run(row);
    }
    EXPECT_FALSE(fs::exists(at("decoy started"))) << "another file than the one checked started";
}

// Sets dispositions and the mask for one test and puts them back, whatever happens.
class SignalsSetTo {
  public:
    SignalsSetTo(std::vector<int> ignored, const sigset_t& blocked) : ignored_(std::move(ignored)) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        for (const int number : ignored_) {
            struct sigaction previous {};
            ::sigaction(number, &ignore, &previous);
            previous_.push_back(previous);
        }
        ::sigprocmask(SIG_BLOCK, &blocked, &previousMask_);
    }
    ~SignalsSetTo() {
        for (std::size_t i = 0; i < ignored_.size(); ++i) {
            ::sigaction(ignored_[i], &previous_[i], nullptr);
        }
        ::sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
    }
    SignalsSetTo(const SignalsSetTo&) = delete;
    SignalsSetTo& operator=(const SignalsSetTo&) = delete;

  private:
    std::vector<int> ignored_;
    std::vector<struct sigaction> previous_;
    sigset_t previousMask_{};
};

TEST_F(BadInputTest, TheToolStartsWithSignalsAtTheirDefaultAndNoneBlocked) {
    // The shell cannot undo an ignored signal it inherits, so its own status shows what it got.
    // Read with builtins alone: while the shell waits for a child it blocks every signal, and a
    // child reading the shell's status then would see that mask, not the one it started with.
    folder_.writeScript("signals tool",
                        "while IFS= read -r line; do case $line in SigBlk:*|SigIgn:*) "
                        "printf '%s\\n' \"$line\";; esac; done < /proc/$$/status > '" +
                            at("signals.txt") + ".part' && mv '" + at("signals.txt") + ".part' '" +
                            at("signals.txt") + "'");
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR2);
    sigaddset(&blocked, SIGTERM);
    {
        const SignalsSetTo inherited({SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGUSR1, SIGCHLD}, blocked);
        TesterState state(linuxConventions().toolName);
        state.paths = plainFields();
        state.paths[ToolField] = at("signals tool");
        testing::AnsweredHost host;
        runTool(state, host);
        ASSERT_FALSE(host.boxes.seen().empty());
        EXPECT_EQ(host.boxes.seen().back().text, asShown(executionSuccess));
    }
    EXPECT_EQ(waitForFile(folder_.path() / "signals.txt"),
              "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n");
}

// What a launcher hands on while it lives: both ends of its pipe, as a launcher waiting for the
// end would, and a standard input that is not /dev/null, as a terminal would be.
class LaunchersDescriptors {
  public:
    LaunchersDescriptors() : savedInput_(::dup(0)) {
        int pipe[2];
        EXPECT_EQ(::pipe(pipe), 0);
        EXPECT_EQ(::dup2(pipe[1], 251), 251);
        EXPECT_EQ(::dup2(pipe[0], 10), 10);
        ::close(pipe[0]);
        ::close(pipe[1]);
        int terminal[2];
        EXPECT_EQ(::pipe(terminal), 0);
        EXPECT_EQ(::dup2(terminal[0], 0), 0);
        ::close(terminal[0]);
        terminalEnd_ = terminal[1];
    }
    ~LaunchersDescriptors() {
        ::dup2(savedInput_, 0);
        ::close(savedInput_);
        ::close(terminalEnd_);
        ::close(251);
        ::close(10);
    }
    LaunchersDescriptors(const LaunchersDescriptors&) = delete;
    LaunchersDescriptors& operator=(const LaunchersDescriptors&) = delete;

  private:
    int savedInput_;
    int terminalEnd_ = -1;
};

// What a script that listed its shell's descriptors into `listed` was given: /dev/null as its
// input, and beyond 0-2 nothing but the descriptors its interpreter opened on itself.
void expectOnlyItsOwnDescriptors(const std::string& who, const fs::path& listed,
                                 const std::string& script) {
    const std::optional<std::string> listing = waitForFile(listed);
    ASSERT_TRUE(listing.has_value()) << who << " listed no descriptors";
    std::istringstream lines(*listing);
    std::string line;
    std::string input;
    while (std::getline(lines, line)) {
        const std::size_t blank = line.find(' ');
        const int fd = std::stoi(line.substr(0, blank));
        const std::string names = line.substr(blank + 1);
        if (fd == 0) {
            input = names;
        } else if (fd > 2 && names != script) {
            ADD_FAILURE() << who << " holds descriptor " << fd << ", " << names;
        }
    }
    EXPECT_EQ(input, "/dev/null") << who;
}

TEST_F(BadInputTest, TheToolReadsNothingAndGetsNoDescriptorOfOurs) {
    // Each descriptor of the shell that runs the script and what it names, listed by a child;
    // the script is read through descriptors of its own, which its interpreter asked for.
    folder_.writeScript("descriptors tool", "find /proc/$$/fd -mindepth 1 -fprintf '" +
                                                at("fds.part") + "' '%f %l\\n' && mv '" +
                                                at("fds.part") + "' '" + at("fds.txt") + "'");
    TesterState state(linuxConventions().toolName);
    state.paths = plainFields();
    state.paths[ToolField] = at("descriptors tool");
    {
        const LaunchersDescriptors inherited;
        testing::AnsweredHost host;
        runTool(state, host);
    }

    expectOnlyItsOwnDescriptors("the tool", folder_.path() / "fds.txt", at("descriptors tool"));
}

TEST_F(BadInputTest, TheOpenerIsNeverTakenFromTheCurrentDirectory) {
    for (const char* where : {"xdg-open", "relative/xdg-open"}) {
        folder_.makeFolder("relative");
        folder_.writeScript(where, "touch '" + at("wrong opener") + "'");
    }
    folder_.makeFolder("absolute");
    folder_.writeScript("absolute/xdg-open", "printf '%s\\n' \"$1\" > '" + at("opened.txt") + "'");
    for (const std::string& path : {std::string("::relative:") + at("absolute"),
                                    ".:" + at("absolute"), "relative:" + at("absolute") + ":"}) {
        SCOPED_TRACE(path);
        fs::remove(at("opened.txt"));
        ::setenv("PATH", path.c_str(), 1);
        testing::AnsweredHost host;
        EXPECT_GT(host.shellOpen("open", "FDF_demo.pdf", "", "", showMaximized), 32);
        EXPECT_EQ(waitForFile(folder_.path() / "opened.txt"), at("FDF_demo.pdf") + "\n");
    }
    EXPECT_FALSE(fs::exists(at("wrong opener"))) << "an opener in the current directory ran";
}

TEST_F(BadInputTest, AnOpenButtonHandsTheOpenerOnlyDocuments) {
    folder_.writeScript("bin/xdg-open", "touch '" + at("opener ran") + "'");
    folder_.writeFile("report.desktop", "[Desktop Entry]\nType=Application\nExec=true\n");
    folder_.writeScript("pellomar.txt", "exit 0");
    struct OpenRow {
        const char* name;
        std::string file;
        std::string logPath;
        BoxScript::Seen expected;
    };
    const std::vector<OpenRow> rows{
        {"Open Input PDF on a desktop launcher",
         at("report.desktop"),
         "",
         {errorCaption, testing::pdfOpenFailed}},
        {"Open Log on an executable log",
         at("pellomar.txt"),
         at("pellomar.txt"),
         {messageCaption, asShown(testing::logOpenFailed)}},
    };
    for (const OpenRow& row : rows) {
        SCOPED_TRACE(row.name);
        TesterState state(linuxConventions().toolName);
        state.logPath = row.logPath;
        testing::AnsweredHost host;
        openDocument(row.file, state, host);
        ASSERT_EQ(host.boxes.seen().size(), 1U);
        EXPECT_EQ(host.boxes.seen().back(), row.expected);
    }
    EXPECT_FALSE(fs::exists(at("opener ran"))) << "a program was handed to the opener";
}

TEST_F(BadInputTest, AFailingOpenerIsReportedWhateverSigchldWasLeftAt) {
    folder_.writeScript("bin/xdg-open", "exit 4");
    sigset_t none;
    sigemptyset(&none);
    const SignalsSetTo inherited({SIGCHLD}, none);
    testing::AnsweredHost host;
    EXPECT_EQ(host.shellOpen("open", at("FDF_demo.pdf"), "", "", showMaximized), 31);
}

// ---- What the tool and the opener start with, whatever the tester was started with ----

TEST_F(BadInputTest, TheToolHasStandardOutputAndErrorEvenWhenTheTesterHadNone) {
    // Closed, the tool's first files would land on 1 and 2 and take its output for data.
    folder_.writeScript("descriptors tool", "find /proc/$$/fd -mindepth 1 -maxdepth 1 -fprintf '" +
                                                at("fds.part") + "' '%f %l\\n' && mv '" +
                                                at("fds.part") + "' '" + at("fds.txt") + "'");
    const int savedOutput = ::fcntl(1, F_DUPFD_CLOEXEC, 100);
    const int savedError = ::fcntl(2, F_DUPFD_CLOEXEC, 100);
    ASSERT_GE(savedOutput, 0);
    ASSERT_GE(savedError, 0);
    ::close(1);
    ::close(2);
    TesterState state(linuxConventions().toolName);
    state.paths = plainFields();
    state.paths[ToolField] = at("descriptors tool");
    testing::AnsweredHost host;
    runTool(state, host);
    ::dup2(savedOutput, 1);
    ::dup2(savedError, 2);
    ::close(savedOutput);
    ::close(savedError);
    ASSERT_FALSE(host.boxes.seen().empty());
    EXPECT_EQ(host.boxes.seen().back().text, asShown(executionSuccess));

    const std::optional<std::string> listing = waitForFile(folder_.path() / "fds.txt");
    ASSERT_TRUE(listing.has_value());
    std::istringstream lines(*listing);
    std::string line;
    std::vector<std::string> standard(3);
    while (std::getline(lines, line)) {
        const std::size_t blank = line.find(' ');
        const int fd = std::stoi(line.substr(0, blank));
        if (fd >= 0 && fd <= 2) {
            standard[static_cast<std::size_t>(fd)] = line.substr(blank + 1);
        }
    }
    EXPECT_EQ(standard, (std::vector<std::string>{"/dev/null", "/dev/null", "/dev/null"}));
}

TEST_F(BadInputTest, OnlyARegularFileIsAnInputFile) {
    // A FIFO would hold the tool reading for ever; a device is no document.
    ASSERT_EQ(::mkfifo(at("pipe.pdf").c_str(), 0600), 0);
    const std::vector<Row> rows{
        {"a FIFO as the input PDF", plainWith(InputPdfField, at("pipe.pdf")),
         reported(testing::inputPdfMissing)},
        {"/dev/zero as the input FDF", plainWith(InputFdfField, "/dev/zero"),
         reported(testing::inputFdfMissing)},
        {"/dev/null as the FormInfo file", plainWith(FormInfoField, "/dev/null"),
         reported(testing::formInfoMissing)},
        {"a link to a device as the input PDF", plainWith(InputPdfField, at("device link")),
         reported(testing::inputPdfMissing)},
        {"a link to a regular file as the input PDF", plainWith(InputPdfField, at("pdf link")),
         startedWith({"-o", at("out.pdf"), at("pdf link"), at("FDF_demo.fdf")})},
    };
    fs::create_symlink(at("FDF_demo.pdf"), at("pdf link"));
    fs::create_symlink("/dev/zero", at("device link"));
    for (const Row& row : rows) {
        run(row);
    }
}

TEST_F(BadInputTest, TheOpenerStartsWithSignalsAtTheirDefaultAndNoneBlocked) {
    folder_.writeScript("bin/xdg-open",
                        "while IFS= read -r line; do case $line in SigBlk:*|SigIgn:*) "
                        "printf '%s\\n' \"$line\";; esac; done < /proc/$$/status > '" +
                            at("signals.part") + "' && mv '" + at("signals.part") + "' '" +
                            at("signals.txt") + "'");
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR2);
    sigaddset(&blocked, SIGTERM);
    {
        const SignalsSetTo inherited({SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGUSR1}, blocked);
        testing::AnsweredHost host;
        EXPECT_GT(host.shellOpen("open", at("FDF_demo.pdf"), "", "", showMaximized), 32);
    }
    EXPECT_EQ(waitForFile(folder_.path() / "signals.txt"),
              "SigBlk:\t0000000000000000\nSigIgn:\t0000000000000000\n");
}

TEST_F(BadInputTest, TheOpenerReadsNothingAndGetsNoDescriptorOfOurs) {
    folder_.writeScript("bin/xdg-open", "find /proc/$$/fd -mindepth 1 -fprintf '" + at("fds.part") +
                                            "' '%f %l\\n' && mv '" + at("fds.part") + "' '" +
                                            at("fds.txt") + "'");
    {
        const LaunchersDescriptors inherited;
        testing::AnsweredHost host;
        EXPECT_GT(host.shellOpen("open", at("FDF_demo.pdf"), "", "", showMaximized), 32);
    }

    expectOnlyItsOwnDescriptors("the opener", folder_.path() / "fds.txt", at("bin/xdg-open"));
}

}  // namespace
}  // namespace pellomar
