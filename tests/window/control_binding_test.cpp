// Which operation each control runs and what each control shows, for every row of the table,
// against the fake host.
#include "window/control_binding.h"
#include "window/one_operation.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/expected_messages.h"
#include "tests/support/fake_host.h"

namespace pellomar {
namespace {

using testing::FakeHost;

// A state as the start-up leaves it, with Open Log available.
TesterState startedState() {
    TesterState state("/opt/pellomar");
    // The five paths stand in field order: tool, input PDF, input FDF, FormInfo, output PDF. The
    // stamp mode is set after them because setting it rewrites the FormInfo path, here to the
    // empty text.
    state.paths = {"/opt/pellomar", "/t/in.pdf", "/t/in.fdf", "", "/t/out.pdf"};
    state.setStampMode(StampMode::NoStamp);
    // Through its setter, so that the rule for Log Progress is applied with it: a checked Write
    // Log makes that box available.
    state.setWriteLog(CheckState::Checked);
    state.logPath = "/w/pellomar.txt";
    state.openLogEnabled = true;
    return state;
}

const Control& control(const char* name) {
    const Control* found = findControl(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

TEST(ControlBindingTest, EachControlRunsItsOperationOnTheState) {
    // One control, what the user gives it and what must have changed. The input is a text for a
    // field, a check state for a box and a plain Click for the rest.
    struct Row {
        const char* name;
        const char* control;
        ControlInput input;
        std::function<void(const TesterState&, const FakeHost&)> expect;
    };
    const std::vector<Row> rows{
        {"an edit becomes its field", "txtInput2", std::string("typed name.fdf"),
         [](const TesterState& state, const FakeHost&) {
             EXPECT_EQ(state.paths[InputFdfField], "typed name.fdf");
         }},
        {"a browse button opens the dialog on its field with its filter", "cmdDir4", Click{},
         [](const TesterState&, const FakeHost& host) {
             // Exactly one dialog is required before it is indexed; the name comes from field 4
             // and the filter index 3 is the one the PDF fields share.
             ASSERT_EQ(host.dialogs.size(), 1u);
             EXPECT_EQ(host.dialogs[0].initialName, "/t/out.pdf");
             EXPECT_EQ(host.dialogs[0].filterIndex, 3);
         }},
        {"Execute runs the tool's checks", "cmdExecute", Click{},
         [](const TesterState&, const FakeHost& host) {
             // The fake host holds no files, so the run stops at its first check: one existence
             // query, for the tool alone, and one box.
             EXPECT_EQ(host.existenceQueries, std::vector<std::string>{"/opt/pellomar"});
             ASSERT_EQ(host.boxes.size(), 1u);
             EXPECT_EQ(host.boxes[0].text, testing::toolMissing);
         }},
        {"Open Input PDF opens field 1", "cmdOpen", Click{},
         [](const TesterState&, const FakeHost& host) {
             ASSERT_EQ(host.opened.size(), 1u);
             EXPECT_EQ(host.opened[0].file, "/t/in.pdf");
         }},
        {"Open Output Pdf opens field 4", "cmdResult", Click{},
         [](const TesterState&, const FakeHost& host) {
             ASSERT_EQ(host.opened.size(), 1u);
             EXPECT_EQ(host.opened[0].file, "/t/out.pdf");
         }},
        {"Open Log opens the log path", "cmdOpenLog", Click{},
         [](const TesterState&, const FakeHost& host) {
             ASSERT_EQ(host.opened.size(), 1u);
             EXPECT_EQ(host.opened[0].file, "/w/pellomar.txt");
         }},
        {"Write Log File takes the box's new value and its rule", "chkLog", CheckState::Unchecked,
         [](const TesterState& state, const FakeHost&) {
             // Clearing the box also takes Log Progress away, so both are looked at.
             EXPECT_EQ(state.writeLog, CheckState::Unchecked);
             EXPECT_FALSE(state.logProgressEnabled);
         }},
        {"Log Progress Information takes the box's new value", "chkProgress", CheckState::Checked,
         [](const TesterState& state, const FakeHost&) {
             EXPECT_EQ(state.logProgress, CheckState::Checked);
         }},
        {"an option chooses its mode and its FormInfo sample", "optPage1", Click{},
         [](const TesterState& state, const FakeHost&) {
             // The FormInfo path was empty in the started state, so the sample name can only come
             // from the option.
             EXPECT_EQ(state.stampMode, StampMode::Page1);
             EXPECT_EQ(state.paths[FormInfoField], "Sig2FormFile.txt");
         }},
        {"a label does nothing", "Label1", Click{},
         [](const TesterState& state, const FakeHost& host) {
             // Compared with a second started state, since the row's own state has already been
             // through the action.
             EXPECT_EQ(state.paths, startedState().paths);
             EXPECT_TRUE(host.boxes.empty() && host.opened.empty() && host.dialogs.empty());
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new host and state for each row, so nothing recorded by one control reaches the next.
        FakeHost host(linuxConventions());
        host.currentDir = "/w";
        TesterState state = startedState();
        actOnControl(control(row.control), row.input, state, host);
        row.expect(state, host);
    }
}

TEST(ControlBindingTest, ADisabledControlDoesNothingAtAll) {
    FakeHost host(linuxConventions());
    TesterState state("pellomar");  // as created: Open Log and Log Progress unavailable
    actOnControl(control("cmdOpenLog"), Click{}, state, host);
    // Both controls get a valid input; only their unavailability makes the call do nothing.
    actOnControl(control("chkProgress"), CheckState::Checked, state, host);
    EXPECT_TRUE(host.opened.empty());
    EXPECT_EQ(state.logProgress, CheckState::Unchecked);
}

TEST(ControlBindingTest, EachControlShowsItsValueOfTheState) {
    TesterState state = startedState();
    state.paths[FormInfoField] = "/t/Sig1FormFile.txt";
    // Log Progress is checked while Write Log is still on, and Write Log is cleared afterwards:
    // that order gives the box that is marked but unavailable.
    state.setLogProgress(CheckState::Checked);
    state.setWriteLog(CheckState::Unchecked);
    state.openLogEnabled = false;
    struct Row {
        const char* control;
        // Text, check mark and availability in this order. A control without a text or mark leaves
        // that part empty; captions are not part of the view.
        ControlView view;
    };
    const std::vector<Row> rows{
        {"txtInput0", {"/opt/pellomar", {}, true}},
        {"txtInput3", {"/t/Sig1FormFile.txt", {}, true}},
        {"chkLog", {{}, CheckState::Unchecked, true}},
        {"chkProgress", {{}, CheckState::Checked, false}},  // checked, yet unavailable
        {"optNoStamp", {{}, CheckState::Checked, true}},
        {"optStampAll", {{}, CheckState::Unchecked, true}},
        {"cmdOpenLog", {{}, {}, false}},
        {"cmdExecute", {{}, {}, true}},
        {"cmdDir3", {{}, {}, true}},
        {"Title", {{}, {}, true}},
        {"frmStampOptions", {{}, {}, true}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(viewOf(control(row.control), state), row.view) << row.control;
    }
}

TEST(ControlBindingTest, BeforeTheStartUpNoOptionShowsChosen) {
    const TesterState state("pellomar");
    // Walks the whole table rather than naming options, so an option added later is covered too.
    for (const Control& entry : controls()) {
        if (entry.kind == ControlKind::OptionButton) {
            EXPECT_EQ(viewOf(entry, state).check, CheckState::Unchecked) << entry.name;
        }
    }
}

TEST(ControlBindingTest, TheFocusStartsAtTheFirstAvailableControlInTabOrder) {
    // txtInput1 comes first in the tab order, ahead of txtInput0, and is available both before and
    // after the start-up.
    EXPECT_EQ(firstFocus(startedState()).name, "txtInput1");
    EXPECT_EQ(firstFocus(TesterState("pellomar")).name, "txtInput1") << "before the start-up";
}

TEST(ControlBindingTest, NoOperationStartsInsideAnother) {
    OneOperationAtATime operations;
    std::vector<std::string> ran;
    // The inner call is made while the outer one still runs, so it must return false without
    // calling its function: "inner" never reaches the list.
    const bool first = operations.run([&] {
        ran.push_back("outer");
        const bool inner = operations.run([&] { ran.push_back("inner"); });
        EXPECT_FALSE(inner) << "a click delivered while a box is open";
    });
    EXPECT_TRUE(first);
    EXPECT_TRUE(operations.run([&] { ran.push_back("after"); })) << "free again once it ended";
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "after"}));
    try {
        // The exception travels out of run and is swallowed here, because the test asks only
        // whether the guard was released on the way out.
        operations.run([] { throw std::runtime_error("failed"); });
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(operations.run([] {})) << "free again after an operation that threw";
}

}  // namespace
}  // namespace pellomar
