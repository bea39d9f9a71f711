/*
 * Checks how the start-up fills the state before the user has done anything. startUp looks for the
 * tool in the install folders and opens a dialog when none of them holds it. It also gives the
 * sample files the program's folder, and the output either that folder or the current one. The
 * fake host supplies the folders, files and dialog results and records what it was asked, so the
 * tests see both the fields and the lookups behind them. A state is built with the platform's tool
 * name, which stays in the tool field when neither the search nor the dialog gives a path.
 */
#include "core/start_up.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/expected_messages.h"
#include "tests/support/fake_host.h"

namespace pellomar {
namespace {

using testing::FakeHost;

// Lists the paths the search is expected to try, in its order. The folders end in a separator, so
// a plain + gives a full path such as /usr/bin/pellomar.
std::vector<std::string> candidates(const Conventions& conventions) {
    std::vector<std::string> paths;
    for (const auto& folder : conventions.installFolders) {
        paths.push_back(folder + conventions.toolName);
    }
    return paths;
}

TEST(StartUpTest, TheFirstInstallFolderHoldingTheToolWins) {
    struct Row {
        std::string name;
        std::vector<std::size_t> holding;  // which install folders hold the tool
        // The search stops at the first hit. With the tool in folders 1 and 2, folder 0 is asked
        // and misses, then folder 1 is asked and hits: two queries, and index 1 is the one found.
        std::size_t expectedQueries;
        std::optional<std::size_t> found;
    };
    const std::vector<Row> rows{
        {"only the first", {0}, 1, 0},
        {"second and third give the second", {1, 2}, 2, 1},
        {"only the last", {3}, 4, 3},
        {"none", {}, 4, std::nullopt},
    };
    for (const Conventions* conventions : {&windowsConventions(), &linuxConventions()}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            FakeHost host(*conventions);
            host.appDir = "app";
            const auto paths = candidates(*conventions);
            for (const std::size_t folder : row.holding) {
                host.files.insert(paths[folder]);
            }
            TesterState state(conventions->toolName);

            startUp(state, host);

            // Only the install folders are asked about, in order; no search path, no drive scan.
            EXPECT_EQ(host.existenceQueries,
                      std::vector<std::string>(
                          paths.begin(), paths.begin() + static_cast<long>(row.expectedQueries)));
            // A hit is silent, with neither a box nor a dialog. Without one the error box comes up
            // and a single dialog opens; no result was queued for it, so it ends without a pick.
            if (row.found) {
                EXPECT_EQ(state.paths[ToolField], paths[*row.found]);
                EXPECT_TRUE(host.boxes.empty());
                EXPECT_TRUE(host.dialogs.empty());
            } else {
                EXPECT_EQ(host.boxes,
                          (std::vector<FakeHost::Box>{
                              {testing::toolNotFound, MessageButtons::Ok, testing::errorCaption}}));
                EXPECT_EQ(host.dialogs, (std::vector<FakeHost::Dialog>{
                                            {conventions->toolName, conventions->filterList, 2}}));
                EXPECT_EQ(state.paths[ToolField], conventions->toolName);  // cancelled
            }
        }
    }
}

TEST(StartUpTest, TheWorkedExampleGivesTheFiveFieldsAndOptions) {
    FakeHost host(windowsConventions());
    host.appDir = "C:\\T";
    host.files = {"C:\\Program Files\\Korvalen\\Pellomar\\pellomar.exe"};
    TesterState state("pellomar.exe");
    // Shows that the start-up empties this field itself and does not rely on being given a new
    // state.
    state.paths[FormInfoField] = "typed before the start-up";

    startUp(state, host);

    const std::array<std::string, fieldCount> expected{
        "C:\\Program Files\\Korvalen\\Pellomar\\pellomar.exe", "C:\\T\\FDF_demo.pdf",
        "C:\\T\\FDF_demo.fdf", "", "C:\\T\\PellomarOutput.pdf"};
    EXPECT_EQ(state.paths, expected);
    EXPECT_EQ(state.stampMode, StampMode::NoStamp);
    EXPECT_EQ(state.writeLog, CheckState::Checked);
    EXPECT_EQ(state.logProgress, CheckState::Unchecked);
    EXPECT_TRUE(state.logProgressEnabled);
    // Open Log has to wait for a run: writing a log is ticked, but no log has a path yet.
    EXPECT_FALSE(state.openLogEnabled);
    EXPECT_EQ(state.logPath, "");
}

TEST(StartUpTest, TheSamplesAlwaysGetTheProgramsFolderAndTheToolWhatWasPicked) {
    struct Row {
        std::string name;
        const Conventions& conventions;
        std::string appDir;
        std::optional<std::string> picked;  // nothing: the dialog failed
        std::string tool;
        std::string inputPdf;
    };
    const std::vector<Row> rows{
        {"picked on Windows", windowsConventions(), "C:\\T", "E:\\Tools\\pellomar.exe",
         "E:\\Tools\\pellomar.exe", "C:\\T\\FDF_demo.pdf"},
        {"a root folder gives two backslashes", windowsConventions(), "C:\\", "C:\\pellomar.exe",
         "C:\\pellomar.exe", "C:\\\\FDF_demo.pdf"},
        {"a failed dialog keeps the bare name", windowsConventions(), "C:\\T", std::nullopt,
         "pellomar.exe", "C:\\T\\FDF_demo.pdf"},
        {"picked on Linux, unchecked", linuxConventions(), "/srv/t", "/no/such/tool",
         "/no/such/tool", "/srv/t/FDF_demo.pdf"},
        {"the Linux root gives two slashes", linuxConventions(), "/", "/x", "/x", "//FDF_demo.pdf"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FakeHost host(row.conventions);
        host.appDir = row.appDir;
        // No files are listed, so the search fails and the dialog has to supply the tool.
        host.dialogResults = {row.picked};
        TesterState state(row.conventions.toolName);

        startUp(state, host);

        EXPECT_EQ(state.paths[ToolField], row.tool);
        EXPECT_EQ(state.paths[InputPdfField], row.inputPdf);
        EXPECT_EQ(state.paths[FormInfoField], "");
        // The four queries are the four install folders. A picked path goes into the field without
        // a lookup, so /no/such/tool is accepted here; a run checks the tool before it starts
        // anything.
        EXPECT_EQ(host.existenceQueries.size(), 4u);  // the pick is not checked
    }
}

TEST(StartUpTest, AnOutputTheUserCannotWriteBesideTheProgramGoesToTheCurrentFolder) {
    struct Row {
        std::string name;
        const Conventions& conventions;
        std::string appDir;
        bool appDirWritable;
        std::string currentDir;
        std::string output;
        std::string inputPdf;
    };
    // Where the current folder is a root it already ends in a separator and join adds another,
    // hence the doubled separators in the two rows that start in a root.
    const std::vector<Row> rows{
        {"installed in Program Files", windowsConventions(),
         "C:\\Program Files\\Korvalen\\PellomarTester", false, "C:\\Users\\ana\\Documents",
         "C:\\Users\\ana\\Documents\\PellomarOutput.pdf",
         "C:\\Program Files\\Korvalen\\PellomarTester\\FDF_demo.pdf"},
        {"unpacked into a folder of the user's", windowsConventions(), "C:\\T", true,
         "C:\\Users\\ana\\Documents", "C:\\T\\PellomarOutput.pdf", "C:\\T\\FDF_demo.pdf"},
        {"started in a drive's root", windowsConventions(), "C:\\Program Files\\P", false, "D:\\",
         "D:\\\\PellomarOutput.pdf", "C:\\Program Files\\P\\FDF_demo.pdf"},
        {"installed by the .deb", linuxConventions(), "/usr/lib/pellomar-tester", false,
         "/home/ana", "/home/ana/PellomarOutput.pdf", "/usr/lib/pellomar-tester/FDF_demo.pdf"},
        {"in a build tree", linuxConventions(), "/home/ana/build", true, "/home/ana",
         "/home/ana/build/PellomarOutput.pdf", "/home/ana/build/FDF_demo.pdf"},
        {"started in the root", linuxConventions(), "/usr/lib/pellomar-tester", false, "/",
         "//PellomarOutput.pdf", "/usr/lib/pellomar-tester/FDF_demo.pdf"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FakeHost host(row.conventions);
        host.appDir = row.appDir;
        host.currentDir = row.currentDir;
        if (!row.appDirWritable) {
            host.readOnlyFolders = {row.appDir};
        }
        TesterState state(row.conventions.toolName);

        startUp(state, host);

        EXPECT_EQ(state.paths[OutputPdfField], row.output);
        // The demo files are read, never written: they stay beside the program.
        EXPECT_EQ(state.paths[InputPdfField], row.inputPdf);
        EXPECT_EQ(state.paths[InputFdfField], row.conventions.join(row.appDir, "FDF_demo.fdf"));
        // One question about one folder: the current folder is taken as the fallback without
        // asking whether it can be written.
        EXPECT_EQ(host.writableQueries, std::vector<std::string>{row.appDir});
    }
}

}  // namespace
}  // namespace pellomar
