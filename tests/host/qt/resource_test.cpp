// Many runs in a row through the real Linux host leave nothing behind: no zombie child, no
// descriptor more than before.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "core/run_procedure.h"
#include "core/tester_state.h"
#include "tests/host/posix/deep_paths.h"
#include "tests/host/qt/answered_host.h"
#include "tests/support/argument_record.h"
#include "tests/support/expected_messages.h"
#include "tests/support/run_series.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/zombie_children.h"
#include "window/document_opener.h"

namespace pellomar {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::messageCaption;

// Waits a little for children that are ending to be reaped, then names those left.
std::vector<int> zombiesAfterSettling() {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    std::vector<int> zombies = testing::zombieChildren();
    while (!zombies.empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
        zombies = testing::zombieChildren();
    }
    return zombies;
}

class ResourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousPath_ = std::getenv("PATH");
        folder_.copyTool("pellomar");
        for (const char* name : {"FDF_demo.pdf", "FDF_demo.fdf", "out.pdf"}) {
            folder_.writeFile(name);
        }
        folder_.makeFolder("bin");
        folder_.writeScript("bin/xdg-open", "exit 0");
        ::setenv("PATH", (folder_.at("bin") + ":" + previousPath_).c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", previousPath_.c_str(), 1); }

    // A logged run that starts the tool, then the output opened: three boxes, two processes.
    void runAndOpen(TesterState& state) {
        host_.boxes.clear();
        runTool(state, host_);
        openOutputPdf(state, host_);
        QCoreApplication::processEvents();  // what deleteLater left
        ASSERT_EQ(host_.boxes.seen().size(), 3u);
        ASSERT_EQ(host_.boxes.seen().back().caption, messageCaption) << "the tool did not start";
    }

    testing::ScratchFolder folder_{"pellomar resources"};
    testing::AnsweredHost host_;
    std::string previousPath_;
};

TEST_F(ResourceTest, AThousandRunsLeaveNoZombieAndNoDescriptorBehind) {
    host_.boxes.logAnswer = folder_.at("pellomar.txt");
    TesterState state(linuxConventions().toolName);
    state.paths = {folder_.at("pellomar"), folder_.at("FDF_demo.pdf"), folder_.at("FDF_demo.fdf"),
                   "", folder_.at("out.pdf")};
    state.setWriteLog(CheckState::Checked);

    // Qt opens some descriptors on first use only (fonts, the event dispatcher's wake-ups).
    for (int run = 0; run < 20; ++run) {
        runAndOpen(state);
    }
    ASSERT_EQ(zombiesAfterSettling(), std::vector<int>{});
    const int before = testing::openDescriptorCount();

    const testing::RunSeries series;
    int runs = 0;
    for (; series.another(runs); ++runs) {
        runAndOpen(state);
        if (::testing::Test::HasFatalFailure()) {
            FAIL() << "run " << runs;
        }
    }
    std::cout << runs << " of " << series.wanted() << " runs\n";

    EXPECT_EQ(zombiesAfterSettling(), std::vector<int>{}) << "after " << runs << " runs";
    constexpr int slack = 2;
    EXPECT_LE(testing::openDescriptorCount(), before + slack)
        << before << " open before " << runs << " runs";
    EXPECT_EQ(
        testing::waitForArgumentRecord(folder_.path() / testing::argumentRecordName),
        (std::vector<std::string>{"-l", folder_.at("pellomar.txt"), "-o", folder_.at("out.pdf"),
                                  folder_.at("FDF_demo.pdf"), folder_.at("FDF_demo.fdf")}));
}

}  // namespace
}  // namespace pellomar
