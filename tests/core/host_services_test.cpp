// Which box a message is shown in is decided once, for every platform.
#include "core/host_services.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/expected_messages.h"
#include "tests/support/fake_host.h"

namespace pellomar {
namespace {

using testing::FakeHost;

// The buttons and the absence of a caption decide together: three buttons without a caption fall
// back to the program's title, and OK with any caption keeps that caption.
TEST(HostServicesTest, OnlyOkWithoutACaptionIsTheCommandBox) {
    using enum MessageButtons;
    struct Row {
        std::string name;
        MessageButtons buttons;
        // Optional rather than a plain string, because "no caption" and "an empty caption" lead to
        // different boxes, as the last row shows.
        std::optional<std::string> caption;
        std::optional<std::string> shownCaption;  // none: the command box
    };
    const std::vector<Row> rows{
        {"OK without a caption is the command box", Ok, std::nullopt, std::nullopt},
        {"three buttons without a caption carry the program's title", AbortRetryIgnore,
         std::nullopt, testing::programTitle},
        {"OK with a caption is a message box", Ok, testing::errorCaption, testing::errorCaption},
        {"the program's title given is a message box", Ok, testing::programTitle,
         testing::programTitle},
        {"an empty caption is a caption", Ok, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        FakeHost host(windowsConventions());
        host.showMessage("t", row.buttons, row.caption);
        // The whole list is compared, so a second box would fail the row as surely as a wrong
        // caption.
        EXPECT_EQ(host.boxes, (std::vector<FakeHost::Box>{{"t", row.buttons, row.shownCaption}}));
    }
}

TEST(HostServicesTest, TheCommandBoxAnswersOkAndTheOthersTheButtonPressed) {
    FakeHost host(linuxConventions());
    // Neither prepared answer is Ok, so the Ok expected from the first call cannot come from this
    // list; it follows from the kind of box. The second call has three buttons and must hand back
    // a prepared answer.
    host.messageAnswers = {MessageAnswer::Abort, MessageAnswer::Retry};
    EXPECT_EQ(host.showMessage("/opt/pellomar in.pdf", MessageButtons::Ok, std::nullopt),
              MessageAnswer::Ok);
    EXPECT_EQ(host.showMessage(testing::overwriteNotice, MessageButtons::AbortRetryIgnore,
                               testing::messageCaption),
              MessageAnswer::Retry);
}

}  // namespace
}  // namespace pellomar
