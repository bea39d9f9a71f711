/*
 * Runs openWithXdgOpen against a shell script placed first on PATH and compares its result with
 * the traces that script leaves in a scratch folder. The fixture moves PATH and the current
 * directory, which belong to the whole process, and puts both back after each test. The tests
 * cover an opener that succeeds, files refused before an opener is run, openers that fail, and
 * openers still running when the call returns. For the last kind, the recorded process id is
 * followed through /proc until the process is gone.
 */
#include "host/posix/xdg_open.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace pellomar::posix {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A missing file reads as an empty string, which the polling below relies on while the opener has
// yet to write.
std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder with a stand-in `xdg-open` first on PATH; it records what it was given and its own
// process id, then exits as the test says.
class XdgOpenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousPath_ = std::getenv("PATH");
        previousDirectory_ = fs::current_path();
        root_ = scratch_.path();
        fs::create_directories(root_ / "bin");
        fs::create_directories(root_ / "empty");
        std::ofstream(root_ / "output file.pdf") << "%PDF";
        // Lets the tests pass a bare relative name and expect the absolute path under root_.
        fs::current_path(root_);
    }
    void TearDown() override {
        ::setenv("PATH", previousPath_.c_str(), 1);
        fs::current_path(previousDirectory_);
    }

    // The behaviour comes last in the script because it may end it: both traces are written by
    // then. PATH is built from the saved value, so repeated calls in one test don't lengthen it.
    void installOpener(const std::string& behaviour) {
        const fs::path script = root_ / "bin" / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\n"
                              << "echo $$ > '" << (root_ / "pid.txt").string() << "'\n"
                              << "printf '%s\\n' \"$@\" > '" << (root_ / "opened.txt").string()
                              << "'\n"
                              << behaviour << "\n";
        fs::permissions(script, fs::perms::owner_all);
        ::setenv("PATH", ((root_ / "bin").string() + ":" + previousPath_).c_str(), 1);
    }

    // Once the opener ends, nothing of it may stay behind: a zombie would keep its /proc entry.
    void expectOpenerReapedOnceItEnds() {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        std::string pid;
        // The shell creates the file before echo fills it, so existing is not enough; the newline
        // shows that the number is complete. "4711" and a newline lead to /proc/4711.
        while (pid.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
            pid = readAll(root_ / "pid.txt");
        }
        ASSERT_NE(pid.find('\n'), std::string::npos);
        const fs::path entry = "/proc/" + pid.substr(0, pid.find('\n'));
        // Shares the deadline of the first wait, so both together take about 20 seconds at most.
        while (fs::exists(entry) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
        }
        EXPECT_FALSE(fs::exists(entry)) << "the opener was left a zombie";
    }

    testing::ScratchFolder scratch_{"opener"};
    fs::path root_;
    std::string previousPath_;
    fs::path previousDirectory_;
};

TEST_F(XdgOpenTest, AnOpenerThatSucceedsIsGivenTheFileByItsAbsolutePath) {
    installOpener("exit 0");
    EXPECT_GT(openWithXdgOpen("output file.pdf"), 32);
    // The script prints one line per argument, so this also shows that the blank in the name did
    // not split it in two.
    EXPECT_EQ(readAll(root_ / "opened.txt"), (root_ / "output file.pdf").string() + "\n");
}

TEST_F(XdgOpenTest, FailuresGiveTheShellsCodes) {
    struct Row {
        const char* name;
        const char* opener;  // nullptr: no xdg-open on PATH at all
        std::string file;
        std::int32_t result;
    };
    // A file the desktop would run rather than show is never handed over, whatever it holds.
    std::ofstream(root_ / "report.desktop") << "[Desktop Entry]\nType=Application\nExec=true\n";
    std::ofstream(root_ / "Report.DESKTOP") << "[Desktop Entry]\nType=Application\nExec=true\n";
    std::ofstream(root_ / "setup.exe") << "MZ";
    std::ofstream(root_ / "executable.pdf") << "%PDF";
    // Name and content are those of a document, so the added execute bit alone has to cause the
    // refusal.
    fs::permissions(root_ / "executable.pdf", fs::perms::owner_exec, fs::perm_options::add);
    // Here the link's own name looks harmless; the refusal has to come from the file it leads to.
    fs::create_symlink(root_ / "report.desktop", root_ / "launcher link.pdf");
    const std::vector<Row> rows{
        {"a desktop launcher", "exit 0", "report.desktop", notADocument},
        {"a desktop launcher named in capitals", "exit 0", "Report.DESKTOP", notADocument},
        {"a Windows program, which Wine would run", "exit 0", "setup.exe", notADocument},
        {"a file with an execute bit", "exit 0", "executable.pdf", notADocument},
        {"a link named as a document to a launcher", "exit 0", "launcher link.pdf", notADocument},
        {"opener fails", "exit 4", "output file.pdf", noOpener},
        {"opener killed", "kill -9 $$", "output file.pdf", noOpener},
        {"missing file", "exit 0", "never written.pdf", documentNotFound},
        {"empty name", "exit 0", "", documentNotFound},
        {"no opener installed", nullptr, "output file.pdf", noOpener},
    };
    for (const Row& row : rows) {
        // A record left by the previous row would otherwise look as if this row had run the
        // opener.
        fs::remove(root_ / "opened.txt");
        // With no opener, PATH holds just an empty folder, so neither the script of an earlier row
        // nor one installed on the system can be found.
        if (row.opener) {
            installOpener(row.opener);
        } else {
            ::setenv("PATH", (root_ / "empty").string().c_str(), 1);
        }
        EXPECT_EQ(openWithXdgOpen(row.file), row.result) << row.name;
        // The noOpener rows are left out because an opener that fails or is killed has already
        // written its record.
        if (row.result == documentNotFound || row.result == notADocument) {
            EXPECT_FALSE(fs::exists(root_ / "opened.txt")) << row.name << ": opener was run";
        }
    }
}

TEST_F(XdgOpenTest, AnOpenerStillRunningCountsAsOpenedAndIsReapedWhenItEnds) {
    installOpener("sleep 1");
    // The limit is a tenth of the opener's one second of sleep, so the call returns while it still
    // runs.
    EXPECT_EQ(openWithXdgOpen("output file.pdf", 100ms), openedDocument);

    expectOpenerReapedOnceItEnds();
}

TEST_F(XdgOpenTest, APauseThatEndsTheWaitingCountsTheOpenerAsOpenedAndItIsReaped) {
    installOpener("sleep 1");
    int pauses = 0;
    // The first pause makes the count 1 and asks to go on; the second makes it 2 and ends the
    // waiting. It doesn't sleep, so both come long before the 20 second limit, which therefore
    // can't be what ended the wait.
    const auto quitting = [&](std::chrono::milliseconds) { return ++pauses < 2; };
    EXPECT_EQ(openWithXdgOpen("output file.pdf", 20s, quitting), openedDocument);
    EXPECT_EQ(pauses, 2);

    expectOpenerReapedOnceItEnds();
}

}  // namespace
}  // namespace pellomar::posix
