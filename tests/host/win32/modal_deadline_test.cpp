// A dialog left open fails its test within the deadline, names itself and is closed, so the run
// goes on: the real message box of the Windows host, left open on purpose.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "host/win32/win32_host.h"
#include "tests/host/win32/modal_answerer.h"

namespace pellomar {
namespace {

using testing::ModalAnswerer;

TEST(ModalDeadlineTest, ADialogNobodyAnswersFailsTheTestNamingItAndIsClosed) {
    Win32Host host;
    EXPECT_NONFATAL_FAILURE(
        host.showMessage("Could not locate input PDF File", MessageButtons::Ok,
                         "PellomarTester Error"),
        "no answer came for the dialog \"PellomarTester Error: Could not locate input PDF File\"");
}

TEST(ModalDeadlineTest, AnAnswerThatLeavesItsDialogOpenFailsTheTestNamingItAndItIsClosed) {
    Win32Host host;
    EXPECT_NONFATAL_FAILURE(
        {
            ModalAnswerer answerer([](HWND) {});  // looks at the box, presses nothing
            host.showMessage("An output file was not designated.", MessageButtons::AbortRetryIgnore,
                             "PellomarTester Message");
        },
        "the answer did not close the dialog \"PellomarTester Message: An output file was not "
        "designated.\"");
}

TEST(ModalDeadlineTest, AnExpectedDialogThatNeverOpensFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(ModalAnswerer([](HWND) {}), "the dialog expected did not open");
}

}  // namespace
}  // namespace pellomar
