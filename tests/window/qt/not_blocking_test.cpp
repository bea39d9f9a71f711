// The window stays responsive whatever the tool and the opener do: it neither waits for nor
// watches the tool, and while it waits on a hanging opener it keeps painting and its timers run.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/host/qt/answered_host.h"
#include "tests/support/expected_messages.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/zombie_children.h"
#include "window/qt/main_window.h"

namespace pellomar {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::messageCaption;

// The process id a script wrote, once it has.
pid_t waitForPid(const fs::path& file) {
    // Polls every 20 ms for up to 20 s, since the script runs on its own and may not have been
    // scheduled yet. On timeout the result is 0, so callers check for a value above 0.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(file);
        pid_t pid = 0;
        std::string end;
        // Reading past the number guards against a half-written file: the shell's echo ends with a
        // newline, and without one the extraction stops at end of file and getline fails. A read
        // that catches "12" of "1234" is therefore retried.
        if (in >> pid && std::getline(in, end)) {
            return pid;
        }
        std::this_thread::sleep_for(20ms);
    }
    return 0;
}

// A vanished process leaves the line empty, so no parenthesis is found and the result is false. A
// zombie still has its entry but carries state Z, which also counts as not running.
bool isRunning(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The command name stands in parentheses and may itself hold spaces or a closing parenthesis,
    // so the last one marks its end. In "4321 (a) b) S 1", the state S sits two characters after
    // it.
    const std::size_t end = line.rfind(')');
    return end != std::string::npos && line.compare(end + 2, 1, "Z") != 0;
}

// Also false for a process that is already gone, so the result means something only alongside
// isRunning.
bool isOurChild(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const std::size_t end = line.rfind(')');
    if (end == std::string::npos) {
        return false;
    }
    // For "4321 (sleep) S 1 ..." the stream starts at the state, giving S and then the parent id
    // 1.
    std::istringstream rest(line.substr(end + 2));
    std::string state;
    pid_t parent = 0;
    rest >> state >> parent;
    return parent == ::getpid();
}

// Counts the paint events the window's widgets receive.
class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        // False passes the event on to its receiver; true would swallow the paint being counted.
        return false;
    }
};

// Drives a real, shown window by keys and clicks. The folder's bin goes first in PATH, so a script
// written there as xdg-open is found before the system's; PATH belongs to the whole process, hence
// the restoring in TearDown.
class NotBlockingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        previousPath_ = std::getenv("PATH");
        for (const char* name : {"FDF_demo.pdf", "FDF_demo.fdf", "out.pdf"}) {
            folder_.writeFile(name);
        }
        folder_.makeFolder("bin");
        ::setenv("PATH", (folder_.at("bin") + ":" + previousPath_).c_str(), 1);
        window_.show();
        // An unexposed window gets no paint events, so the paint counts would mean nothing before
        // this.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }
    void TearDown() override {
        // The scripts sleep for 600 s and would outlive the test program.
        for (const pid_t pid : started_) {
            ::kill(pid, SIGKILL);
        }
        ::setenv("PATH", previousPath_.c_str(), 1);
    }

    void typeInto(int field, const std::string& text) {
        auto* edit = window_.findChild<QLineEdit*>(QStringLiteral("txtInput%1").arg(field));
        ASSERT_NE(edit, nullptr);
        // Selecting everything first makes the single Delete clear earlier text, so the typed text
        // replaces it.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromStdString(text));
    }
    QPushButton* button(const char* name) {
        return window_.findChild<QPushButton*>(QString::fromLatin1(name));
    }
    void fillFieldsFor(const std::string& tool) {
        typeInto(0, folder_.at(tool));
        typeInto(1, folder_.at("FDF_demo.pdf"));
        typeInto(2, folder_.at("FDF_demo.fdf"));
        typeInto(4, folder_.at("out.pdf"));
    }
    pid_t startedPid(const char* file) {
        const pid_t pid = waitForPid(folder_.path() / file);
        // A 0 must stay out of the list: kill with process id 0 signals the caller's whole process
        // group, the test program included.
        if (pid > 0) {
            started_.push_back(pid);
        }
        return pid;
    }

    testing::ScratchFolder folder_{"pellomar not blocking"};
    testing::AnsweredHost host_;
    MainWindow window_{host_};
    std::string previousPath_;
    std::vector<pid_t> started_;
};

TEST_F(NotBlockingTest, ARunWithAToolThatNeverEndsReturnsAtOnce) {
    // The exec keeps the shell's process id, so the number written by $$ is that of the sleep
    // itself and killing it leaves no sleeping child behind.
    folder_.writeScript("never ends", "echo $$ > '" + folder_.at("tool.pid") + "'\nexec sleep 600");
    fillFieldsFor("never ends");

    button("cmdExecute")->click();

    ASSERT_FALSE(host_.boxes.seen().empty());
    EXPECT_EQ(host_.boxes.seen().back(),
              (testing::BoxScript::Seen{messageCaption, testing::executionSuccessShown}));
    const pid_t tool = startedPid("tool.pid");
    ASSERT_GT(tool, 0);
    EXPECT_TRUE(isRunning(tool)) << "the run ended while the tool goes on";
    EXPECT_FALSE(isOurChild(tool)) << "nobody here waits for it or watches it";
}

TEST_F(NotBlockingTest, AToolThatCrashesAtOnceIsReportedStartedAndLeavesNoZombie) {
    folder_.writeScript("crashes",
                        "ulimit -c 0\necho $$ > '" + folder_.at("tool.pid") + "'\nkill -SEGV $$");
    fillFieldsFor("crashes");

    for (int run = 0; run < 2; ++run) {
        // Without removing the first run's file, the second wait would be satisfied by the old id.
        // The boxes are cleared for the same reason.
        fs::remove(folder_.path() / "tool.pid");
        host_.boxes.clear();
        button("cmdExecute")->click();
        ASSERT_FALSE(host_.boxes.seen().empty());
        EXPECT_EQ(host_.boxes.seen().back(),
                  (testing::BoxScript::Seen{messageCaption, testing::executionSuccessShown}))
            << "the success message means started";
        // Proves the script really ran before zombies are looked for. The process kills itself, so
        // it is not put on TearDown's list.
        ASSERT_GT(waitForPid(folder_.path() / "tool.pid"), 0);
    }
    EXPECT_EQ(testing::zombieChildren(), std::vector<int>{});
}

TEST_F(NotBlockingTest, WhileAHangingOpenerIsAwaitedTheWindowPaintsAndStartsNothingElse) {
    folder_.writeScript("bin/xdg-open",
                        "echo $$ > '" + folder_.at("opener.pid") + "'\nexec sleep 600");
    typeInto(4, folder_.at("out.pdf"));
    PaintCounter counter;
    window_.installEventFilter(&counter);

    // Armed before the click; the click returns only when the open is done, so whatever the
    // timer sees, it saw while the opener was being awaited.
    bool firedDuringTheOpen = false;
    int paintsWhenFired = 0;
    QTimer::singleShot(100ms, &window_, [&] {
        firedDuringTheOpen = true;
        // Sampled before update(), which merely schedules a paint. With 3 paints here, a fourth
        // must come from events handled before the outer click returns, as nothing after it runs
        // the event loop.
        paintsWhenFired = counter.paints;
        window_.update();
        // A click delivered by a timer, as an access key's animated click is: no operation
        // may start inside the one that waits.
        button("cmdExecute")->click();
    });
    button("cmdResult")->click();

    EXPECT_TRUE(firedDuringTheOpen) << "the window's timers stood still";
    EXPECT_GT(counter.paints, paintsWhenFired) << "the window did not paint";
    EXPECT_EQ(host_.boxes.seen(), std::vector<testing::BoxScript::Seen>{})
        << "an opener still running counts as opened, and nothing else ran";

    // Still running after the patience: reaped once it ends, never our zombie.
    const pid_t opener = startedPid("opener.pid");
    ASSERT_GT(opener, 0);
    EXPECT_TRUE(isRunning(opener));
    ::kill(opener, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // A zombie keeps its /proc entry until it is reaped, so the entry must vanish, not just the
    // process end. This loop handles no Qt events, so the reaping has to happen without them.
    while (fs::exists("/proc/" + std::to_string(opener)) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_FALSE(fs::exists("/proc/" + std::to_string(opener))) << "the opener was left a zombie";
}

// The script appends its id, so a second opener would add a line instead of overwriting the first.
// It gives up after 400 rounds of 0.05 s, about 20 s, if the release file never appears.
TEST_F(NotBlockingTest, ClicksMadeWhileTheOpenerIsAwaitedAreDroppedNotReplayed) {
    // Each opener notes its start, then runs until the test lets it end.
    folder_.writeScript("bin/xdg-open",
                        "echo $$ >> '" + folder_.at("openers.txt") + "'\ni=0\nwhile [ ! -e '" +
                            folder_.at("release") +
                            "' ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done");
    typeInto(1, folder_.at("FDF_demo.pdf"));
    QPushButton* open = button("cmdOpen");
    ASSERT_NE(open, nullptr);
    QWindow* window = window_.windowHandle();
    ASSERT_NE(window, nullptr);

    // Five clicks through the window system, made while the first open is awaited.
    int clicksMade = 0;
    QTimer::singleShot(100ms, &window_, [&] {
        // The clicks go to the native window, so the button's centre is needed in window
        // coordinates.
        const QPoint centre = open->mapTo(&window_, open->rect().center());
        for (int click = 0; click < 5; ++click) {
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre);
            ++clicksMade;
        }
        // Written after the fifth click, so the opener is held until all of them are made. The
        // file stays, so a replayed opener would end at once.
        std::ofstream(folder_.path() / "release") << "x";
    });
    open->click();
    EXPECT_EQ(clicksMade, 5) << "the clicks were not made while the opener was awaited";

    // Whatever was held back would arrive now.
    for (int round = 0; round < 10; ++round) {
        // Several rounds, because handling one event can queue another.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
    std::ifstream openers(folder_.path() / "openers.txt");
    std::vector<std::string> started;
    for (std::string line; std::getline(openers, line);) {
        started.push_back(line);
    }
    // One line is the first open; five replayed clicks could make it six.
    EXPECT_EQ(started.size(), 1u) << "openers were started by clicks made during the wait";
    EXPECT_EQ(host_.boxes.seen(), std::vector<testing::BoxScript::Seen>{});
}

}  // namespace
}  // namespace pellomar
