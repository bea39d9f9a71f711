// The window shows the state before every box, the prompt, the dialog and every document opened,
// and never for the calls that show nothing.
#include "window/refreshing_host.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/fake_host.h"

namespace pellomar {
namespace {

TEST(RefreshingHostTest, TheWindowShowsTheStateBeforeEachCallThatShowsSomething) {
    testing::FakeHost fake(linuxConventions());
    std::vector<std::size_t> callsSeenByTheHostAtEachRefresh;
    const auto calls = [&] {
        return fake.boxes.size() + fake.prompts.size() + fake.dialogs.size() + fake.opened.size() +
               fake.started.size() + fake.existenceQueries.size();
    };
    RefreshingHost host(fake, [&] { callsSeenByTheHostAtEachRefresh.push_back(calls()); });

    host.fileExists("a");
    host.showMessage("x", MessageButtons::Ok, std::nullopt);
    host.showMessage("y", MessageButtons::Ok, "c");
    host.askText("p", "c", "d");
    host.startProgram({"tool", {}}, ProgramWindow::MinimizedWithFocus);
    host.chooseFileToOpen("a.pdf", fake.conventions().filterList, 3);
    host.shellOpen("open", "a.pdf", "", "", showMaximized);
    host.absolutePath("a");

    // Each refresh comes before its own call reaches the host.
    EXPECT_EQ(callsSeenByTheHostAtEachRefresh, (std::vector<std::size_t>{1, 2, 3, 5, 6}));
    EXPECT_EQ(&host.conventions(), &fake.conventions());
}

}  // namespace
}  // namespace pellomar
