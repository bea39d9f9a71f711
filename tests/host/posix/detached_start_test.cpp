/*
 * Starts a checked script over and over from a descriptor held on it, while a second thread keeps
 * exchanging its name with that of another script. Each script leaves a file named after the
 * start's number, so the folder shows afterwards which of the two ran. The script is held before
 * the swapping begins, and the marker files are looked at once the swapping has ended. A start may
 * fail; one reported as started has to leave a marker, and it must be the checked script's.
 */
#include "host/posix/detached_start.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "host/posix/held_program.h"
#include "tests/support/scratch_folder.h"

namespace pellomar::posix {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Gives two names each other's file, over and over, until stopped; it has swapped once before
// the constructor returns.
class NameSwapper {
  public:
    NameSwapper(fs::path first, fs::path second)
        : first_(std::move(first)), second_(std::move(second)), thread_([this] { swap(); }) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        // Without this wait the first starts could run before any swap. The time limit keeps a
        // rename that never succeeds from hanging the test.
        while (swaps_ == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        EXPECT_GT(swaps_, 0) << "waited in vain for the first swap of " << first_;
    }
    ~NameSwapper() {
        // Set before the join: the loop in swap() has no other end, so the join would wait
        // forever.
        stop_ = true;
        thread_.join();
    }
    NameSwapper(const NameSwapper&) = delete;
    NameSwapper& operator=(const NameSwapper&) = delete;

  private:
    void swap() {
        while (!stop_) {
            // RENAME_EXCHANGE trades the two names in one step, so a start can meet the wrong file
            // under the name but not a missing one. A failed exchange is not counted and is tried
            // again.
            if (::renameat2(AT_FDCWD, first_.c_str(), AT_FDCWD, second_.c_str(), RENAME_EXCHANGE) ==
                0) {
                ++swaps_;
            }
        }
    }

    fs::path first_;
    fs::path second_;
    std::atomic<bool> stop_{false};
    std::atomic<long> swaps_{0};
    // Declared last because members are initialized in order of declaration: the thread uses both
    // paths, the flag and the counter at once.
    std::thread thread_;
};

// Whether either file appears within the deadline.
bool eitherAppears(const fs::path& one, const fs::path& other,
                   std::chrono::steady_clock::time_point deadline) {
    // The files are checked before the clock, so a marker already there counts even after the
    // deadline has passed.
    while (!fs::exists(one) && !fs::exists(other)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

TEST(DetachedStartTest, AScriptSwappedWhileStartingNeverRunsTheOtherFileReportedAsStarted) {
    // Someone who may write a folder on the script's path swaps it with their own, in a loop,
    // while the checked script is started again and again from its held file.
    struct Row {
        const char* name;
        const char* folder;  // holds the scripts
        const char* writableByOthers;
    };
    const std::vector<Row> rows{
        {"the script's own folder", "shared", "shared"},
        {"a folder above the script's", "open/mine", "open"},
    };
    constexpr int starts = 200;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const testing::ScratchFolder scratch("swapped script");
        scratch.makeFolder(row.folder);
        fs::permissions(scratch.path() / row.writableByOthers, fs::perms::all);
        const fs::path folder = scratch.path() / row.folder;
        // The quoted path and "$1" join into one word: start 7 leaves "checked ran 7".
        scratch.writeScript(std::string(row.folder) + "/pellomar",
                            "touch '" + (folder / "checked ran ").string() + "'\"$1\"");
        scratch.writeScript(std::string(row.folder) + "/other",
                            "touch '" + (folder / "other ran ").string() + "'\"$1\"");
        HeldProgram held;
        ASSERT_TRUE(held.hold((folder / "pellomar").string()));

        std::vector<int> reportedStarted;
        {
            // The inner scope ends the swapping before the markers are read.
            const NameSwapper swapper(folder / "pellomar", folder / "other");
            const auto deadline = std::chrono::steady_clock::now() + 60s;
            for (int start = 0; start < starts; ++start) {
                if (std::chrono::steady_clock::now() >= deadline) {
                    ADD_FAILURE() << "the starts took over a minute; made " << start;
                    break;
                }
                if (startDetached((folder / "pellomar").string(), {std::to_string(start)},
                                  held.descriptor())) {
                    reportedStarted.push_back(start);
                }
            }
        }
        // One deadline for the whole list: missing markers cost 20 seconds together, not 20 each.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        int otherRan = 0;
        for (const int start : reportedStarted) {
            const std::string number = std::to_string(start);
            EXPECT_TRUE(eitherAppears(folder / ("checked ran " + number),
                                      folder / ("other ran " + number), deadline))
                << "waited in vain for start " << number << ", reported started, to run";
            otherRan += fs::exists(folder / ("other ran " + number)) ? 1 : 0;
        }
        EXPECT_EQ(otherRan, 0) << "of " << starts << " starts " << reportedStarted.size()
                               << " were reported started";
        // Covers the starts reported as failed too: they must not have run the other file either.
        for (int start = 0; start < starts; ++start) {
            EXPECT_FALSE(fs::exists(folder / ("other ran " + std::to_string(start))))
                << "start " << start << " ran the other file";
        }
    }
}

}  // namespace
}  // namespace pellomar::posix
