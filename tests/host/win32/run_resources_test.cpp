// Many runs in a row through the real Windows host, each starting the stand-in tool, leave no
// handle and no process behind. PELLOMAR_RESOURCE_RUNS sets how many (1000 unless told).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "core/run_procedure.h"
#include "platform/win32/wide_text.h"
#include "tests/host/win32/long_path_folder.h"
#include "tests/host/win32/processes.h"
#include "tests/host/win32/scripted_answers_host.h"
#include "tests/support/argument_record.h"
#include "tests/support/expected_messages.h"
#include "tests/support/run_series.h"

namespace pellomar {
namespace {

using testing::LongPathFolder;
using testing::ScriptedAnswersHost;

using testing::executionSuccess;
// Runs before the count is taken: the first ones load what the process keeps loaded.
constexpr int warmUpRuns = 20;
// What the system itself may open or close meanwhile, such as a worker thread of its own.
constexpr DWORD handleSlack = 8;

TEST(RunResourcesTest, RunsInARowLeaveNoHandleAndNoProcessBehind) {
    LongPathFolder scratch(L"RunResources");
    ScriptedAnswersHost host;
    TesterState state(host.conventions().toolName);
    const std::string tool = scratch.tool();
    const std::string inputPdf = scratch.file(L"in put.pdf");
    const std::string inputFdf = scratch.file(L"in put.fdf");
    const std::string output = scratch.path(L"out put.pdf");
    state.paths = {tool, inputPdf, inputFdf, "", output};
    const std::vector<std::string> expected{"-o", output, inputPdf, inputFdf};

    // One run: the boxes answered at once, the start proven by the tool's record.
    const auto run = [&](int number) {
        host.boxes.clear();
        runTool(state, host);
        ASSERT_FALSE(host.boxes.empty());
        ASSERT_EQ(host.boxes.back().text, executionSuccess) << "run " << number;
        ASSERT_EQ(testing::waitForArgumentRecord(scratch.record()), expected) << "run " << number;
        DeleteFileW(scratch.record().wstring().c_str());
    };

    for (int number = 0; number < warmUpRuns; ++number) {
        ASSERT_NO_FATAL_FAILURE(run(number));
    }
    ASSERT_TRUE(testing::waitForToolsToEnd()) << "a tool of the warm-up is still there";
    const DWORD before = testing::openHandleCount();
    ASSERT_GT(before, 0u) << "no way to count the handles";

    const testing::RunSeries series;
    int runs = 0;
    const auto start = std::chrono::steady_clock::now();
    for (; series.another(runs); ++runs) {
        ASSERT_NO_FATAL_FAILURE(run(runs));
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    EXPECT_TRUE(testing::waitForToolsToEnd()) << "a started tool is still there";
    const DWORD after = testing::openHandleCount();
    EXPECT_LE(after, before + handleSlack);
    std::cout << runs << " of " << series.wanted() << " runs in " << took.count() << " s; handles "
              << before << " before, " << after << " after\n";
    ::testing::Test::RecordProperty("runs", runs);
    ::testing::Test::RecordProperty("handlesBefore", static_cast<int>(before));
    ::testing::Test::RecordProperty("handlesAfter", static_cast<int>(after));
}

}  // namespace
}  // namespace pellomar
