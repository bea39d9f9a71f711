// Real starts of the stand-in tool through the Linux host.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/qt/qt_host.h"
#include "tests/support/argument_record.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/zombie_children.h"

namespace pellomar {
namespace {

namespace fs = std::filesystem;

// The stand-in tool copied into a folder whose path holds a blank and a non-ASCII letter.
class QtHostStartTest : public ::testing::Test {
  protected:
    // Saves the working directory first, because it belongs to the whole process and a test may
    // move it. The copied tool then gets mode 0700, whatever mode the source file had.
    void SetUp() override {
        previous_ = fs::current_path();
        folder_ = scratch_.path();
        tool_ = folder_ / "pellomar";
        fs::copy_file(PELLOMAR_STAND_IN, tool_);
        fs::permissions(tool_, fs::perms::owner_all);
    }
    // Runs before scratch_ is destroyed, so the process has left the folder by then.
    void TearDown() override { fs::current_path(previous_); }

    // Expected beside the tool, even when the test leaves the current directory elsewhere.
    fs::path record() const { return folder_ / testing::argumentRecordName; }

    fs::path previous_;
    testing::ScratchFolder scratch_{"start é"};
    fs::path folder_;
    fs::path tool_;
};

TEST_F(QtHostStartTest, EveryArgumentArrivesOneForOne) {
    // Each text would change if the list were joined and split again or read by a shell: "out
    // put.pdf" would become two arguments and the empty one would vanish.
    const std::vector<std::string> arguments{
        "-l",
        folder_.string() + "/pellomar log.txt",
        "-o",
        "out put.pdf",
        "it's \"quoted\"",
        "Grüße ☃.pdf",
        "",
        "$HOME; rm -rf x",
        "back\\slash",
        "-s",
    };
    QtHost host;
    EXPECT_EQ(host.startProgram({tool_.string(), arguments}, ProgramWindow::MinimizedWithFocus),
              StartResult::Started);
    EXPECT_EQ(testing::waitForArgumentRecord(record()), arguments);
    EXPECT_EQ(testing::zombieChildren(), std::vector<int>{}) << "the tool is nobody's zombie";
}

TEST_F(QtHostStartTest, ABareNameStartsTheFileInTheCurrentDirectoryNotOneOnThePath) {
    // "pellomar" is what a run checked in the current directory; a PATH search could start
    // another program of that name.
    fs::current_path(folder_);
    QtHost host;
    // Stops here if the check does not find the bare name, since the start below must resolve it
    // to the same file.
    ASSERT_TRUE(host.fileExists("pellomar"));
    EXPECT_EQ(host.startProgram({"pellomar", {"FDF_demo.pdf"}}, ProgramWindow::MinimizedWithFocus),
              StartResult::Started);
    EXPECT_EQ(testing::waitForArgumentRecord(record()), std::vector<std::string>{"FDF_demo.pdf"});
}

TEST_F(QtHostStartTest, AToolThatCannotStartIsReportedAsFailed) {
    const fs::path noExecuteBit = folder_ / "no execute bit";
    fs::copy_file(tool_, noExecuteBit);
    // The copy is a working tool, so mode 0600 alone must make the start fail.
    fs::permissions(noExecuteBit, fs::perms::owner_read | fs::perms::owner_write);
    const fs::path notAProgram = folder_ / "not a program";
    // The temporary stream closes at the end of this statement, so the text is written and no
    // writer holds the file when it is started.
    std::ofstream(notAProgram) << "just text, no interpreter line\n";
    fs::permissions(notAProgram, fs::perms::owner_all);
    fs::create_directories(folder_ / "a folder");

    struct Row {
        const char* name;
        fs::path program;
    };
    const std::vector<Row> rows{
        {"missing execute bit", noExecuteBit},
        {"not a program", notAProgram},
        {"missing file", folder_ / "missing"},
        {"a folder", folder_ / "a folder"},
    };
    QtHost host;
    for (const Row& row : rows) {
        EXPECT_EQ(
            host.startProgram({row.program.string(), {"x"}}, ProgramWindow::MinimizedWithFocus),
            StartResult::Failed)
            << row.name;
    }
    // The copy without its execute bit is the one row that could write a record, had it run.
    EXPECT_FALSE(fs::exists(record()));
}

}  // namespace
}  // namespace pellomar
