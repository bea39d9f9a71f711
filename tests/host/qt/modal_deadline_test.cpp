// A box left open fails its test within the deadline, names itself and is closed, so the run
// goes on: the real message box of the Linux host, left open on purpose. And each box takes the
// answer meant for it, a box opened by an answer included.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>

#include <string>
#include <vector>

#include "host/qt/qt_host.h"
#include "tests/host/qt/box_answerer.h"
#include "tests/host/qt/modal_deadline.h"

namespace pellomar {
namespace {

using testing::BoxAnswerer;

TEST(ModalDeadlineTest, ABoxNobodyAnswersFailsTheTestNamingItAndIsClosed) {
    QtHost host;
    EXPECT_NONFATAL_FAILURE(
        host.showMessage("Could not locate input PDF File", MessageButtons::Ok,
                         "PellomarTester Error"),
        "no answer came for the box \"PellomarTester Error: Could not locate input PDF File\"");
}

TEST(ModalDeadlineTest, AnAnswerThatLeavesItsBoxOpenFailsTheTestNamingItAndTheBoxIsClosed) {
    QtHost host;
    BoxAnswerer answerer;
    answerer.then([](QWidget*) {});  // looks at the box, presses nothing
    EXPECT_NONFATAL_FAILURE(
        host.showMessage("An output file was not designated.", MessageButtons::AbortRetryIgnore,
                         "PellomarTester Message"),
        "the answer did not close the box \"PellomarTester Message: An output file was not "
        "designated.\"");
}

TEST(ModalDeadlineTest, AnExpectedBoxThatNeverOpensFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(BoxAnswerer().then([](QWidget*) {}),
                            "a box that was expected did not open");
}

// A warning that an answer causes opens inside that answer: it takes the answer given there, and
// the answer given next waits for the box after.
TEST(BoxAnswererTest, ABoxAnAnswerOpensTakesOnlyAnAnswerGivenDuringIt) {
    QtHost host;
    std::vector<std::string> answers;
    const auto close = [&answers](const char* answer) {
        return [&answers, answer](QWidget* box) {
            answers.push_back(std::string(answer) + " - " + testing::describeBox(box));
            static_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
        };
    };
    BoxAnswerer answerer;
    answerer
        .then([&](QWidget* box) {
            answerer.then(close("given inside"));
            host.showMessage("inner", MessageButtons::Ok, "Warning");
            close("given first")(box);
        })
        .then(close("given second"));

    host.showMessage("first", MessageButtons::Ok, "Message");
    host.showMessage("second", MessageButtons::Ok, "Message");

    EXPECT_EQ(answers, (std::vector<std::string>{"given inside - Warning: inner",
                                                 "given first - Message: first",
                                                 "given second - Message: second"}));
}

}  // namespace
}  // namespace pellomar
