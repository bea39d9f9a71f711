// A box left open fails its test within the deadline, names itself and is closed, so the run
// goes on: the real message box of the Linux host, left open on purpose.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QMessageBox>

#include "host/qt/qt_host.h"
#include "tests/host/qt/modal_answerer.h"

namespace pellomar {
namespace {

using testing::ModalAnswerer;

TEST(ModalDeadlineTest, ABoxNobodyAnswersFailsTheTestNamingItAndIsClosed) {
    QtHost host;
    EXPECT_NONFATAL_FAILURE(
        host.showMessage("Could not locate input PDF File", MessageButtons::Ok,
                         "PellomarTester Error"),
        "no answer came for the box \"PellomarTester Error: Could not locate input PDF File\"");
}

TEST(ModalDeadlineTest, AnAnswerThatLeavesItsBoxOpenFailsTheTestNamingItAndTheBoxIsClosed) {
    QtHost host;
    ModalAnswerer answerer;
    answerer.then([](QWidget*) {});  // looks at the box, presses nothing
    EXPECT_NONFATAL_FAILURE(
        host.showMessage("An output file was not designated.", MessageButtons::AbortRetryIgnore,
                         "PellomarTester Message"),
        "the answer did not close the box \"PellomarTester Message: An output file was not "
        "designated.\"");
}

TEST(ModalDeadlineTest, AnExpectedBoxThatNeverOpensFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(ModalAnswerer().then([](QWidget*) {}),
                            "a box that was expected did not open");
}

}  // namespace
}  // namespace pellomar
