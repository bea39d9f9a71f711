// A dialog left open fails its test within the deadline, names itself and is closed, so the run
// goes on: the real message box of the Windows host, left open on purpose.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "host/win32/win32_host.h"
#include "tests/host/win32/modal_answerer.h"
#include "tests/support/expected_messages.h"

namespace pellomar {
namespace {

using testing::ModalAnswerer;

// A box as the failure names it: its caption and its text.
std::string named(const char* caption, const char* text) {
    return std::string("\"") + caption + ": " + text + "\"";
}

TEST(ModalDeadlineTest, ADialogNobodyAnswersFailsTheTestNamingItAndIsClosed) {
    Win32Host host;
    EXPECT_NONFATAL_FAILURE(
        host.showMessage(testing::inputPdfMissing, MessageButtons::Ok, testing::errorCaption),
        "no answer came for the dialog " + named(testing::errorCaption, testing::inputPdfMissing));
}

TEST(ModalDeadlineTest, AnAnswerThatLeavesItsDialogOpenFailsTheTestNamingItAndItIsClosed) {
    Win32Host host;
    EXPECT_NONFATAL_FAILURE(
        {
            ModalAnswerer answerer([](HWND) {});  // looks at the box, presses nothing
            host.showMessage(testing::overwriteNotice, MessageButtons::AbortRetryIgnore,
                             testing::messageCaption);
        },
        "the answer did not close the dialog " +
            named(testing::messageCaption, testing::overwriteNotice));
}

TEST(ModalDeadlineTest, AnExpectedDialogThatNeverOpensFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(ModalAnswerer([](HWND) {}), "the dialog expected did not open");
}

}  // namespace
}  // namespace pellomar
