/*
 * Checks the table that describes the window's controls and the lookups built on it. The tests go
 * from literal names to expected answers and then walk controls() to show that the remaining
 * entries do not answer, so a rule is held in both directions. findControl joins the two: it turns
 * a name into the table's entry and gives null for a name the table lacks.
 */
#include "window/layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace pellomar {
namespace {

TEST(LayoutTest, TabOrderSkipsLabelsAndTheFrame) {
    std::vector<std::string> names;
    // tabOrder gives pointers to the controls in the order the focus visits them, without the
    // labels, the title and the frame, which are no tab stops.
    for (const Control* control : tabOrder()) {
        names.emplace_back(control->name);
    }
    const std::vector<std::string> expected{
        "txtInput1", "txtInput2",   "chkLog",           "cmdOpen",    "cmdResult",   "cmdExecute",
        "optPage1",  "optPage2",    "optStampFormInfo", "optNoStamp", "optStampAll", "cmdDir1",
        "cmdDir2",   "chkProgress", "txtInput0",        "cmdDir0",    "cmdDir3",     "txtInput3",
        "cmdDir4",   "txtInput4",   "cmdOpenLog"};
    EXPECT_EQ(names, expected);
}

TEST(LayoutTest, NamesAndTabNumbersAreUniqueAndEveryFieldHasItsBoxAndButton) {
    std::set<std::string> names;
    std::set<int> tabs;
    // A multiset, because each field is expected exactly twice: once from its text box and once
    // from its browse button.
    std::multiset<std::size_t> fields;
    for (const Control& control : controls()) {
        // insert reports false in second when the value was there before, so the failure names the
        // duplicate.
        EXPECT_TRUE(names.insert(std::string(control.name)).second) << control.name;
        EXPECT_TRUE(tabs.insert(control.tabIndex).second) << control.name;
        if (control.field) {
            fields.insert(*control.field);
        }
        // Equality of the two conditions checks both ways: an option has a mode and sits in the
        // frame, and nothing else does.
        EXPECT_EQ(control.stampMode.has_value(), control.kind == ControlKind::OptionButton);
        EXPECT_EQ(control.inFrame, control.kind == ControlKind::OptionButton);
    }
    for (std::size_t field = 0; field < fieldCount; ++field) {
        EXPECT_EQ(fields.count(field), 2u) << field;
    }
    // The ampersand marks the access key, here Alt+E, and the blank that ends "Stamp All " belongs
    // to the caption.
    EXPECT_EQ(findControl("cmdExecute")->caption, "&Execute Pellomar");
    EXPECT_EQ(findControl("optStampAll")->caption, "Stamp All ");
    EXPECT_EQ(findControl("nothing"), nullptr);
}

TEST(LayoutTest, EachTextBoxIsNamedByTheLabelBesideItAndNoOtherControlIs) {
    const std::vector<std::pair<std::string, std::string>> rows{
        {"txtInput0", "Pellomar"},        {"txtInput1", "Input PDF:"},  {"txtInput2", "Input FDF:"},
        {"txtInput3", "Form Info File:"}, {"txtInput4", "Output PDF:"},
    };
    for (const auto& [field, caption] : rows) {
        const Control* label = labelOf(*findControl(field));
        ASSERT_NE(label, nullptr) << field;
        EXPECT_EQ(label->kind, ControlKind::Label) << field;
        EXPECT_EQ(label->caption, caption) << field;
    }
    // The other direction: a control that is not a text box must give null.
    for (const Control& control : controls()) {
        EXPECT_EQ(labelOf(control) != nullptr, control.kind == ControlKind::TextBox)
            << control.name;
    }
}

TEST(LayoutTest, EachBrowseButtonIsNamedForTheFieldItFillsAndNoOtherControlIs) {
    const std::vector<std::pair<std::string, std::string>> rows{
        {"cmdDir0", "Browse for Pellomar"},   {"cmdDir1", "Browse for Input PDF"},
        {"cmdDir2", "Browse for Input FDF"},  {"cmdDir3", "Browse for Form Info File"},
        {"cmdDir4", "Browse for Output PDF"},
    };
    for (const auto& [button, name] : rows) {
        EXPECT_EQ(accessibleNameOf(*findControl(button)), name) << button;
    }
    for (const Control& control : controls()) {
        EXPECT_EQ(accessibleNameOf(control).empty(), control.action != ControlAction::Browse)
            << control.name;
    }
}

TEST(LayoutTest, OnlyTheTitleHasAFontOfItsOwn) {
    for (const Control& control : controls()) {
        EXPECT_EQ(hasTitleFont(control), control.name == "Title") << control.name;
    }
}

TEST(LayoutTest, TheOptionGroupBeginsAtTheFirstOptionOfTheFrame) {
    for (const Control& control : controls()) {
        // True for one control alone, so the group has a single start.
        EXPECT_EQ(startsOptionGroup(control), control.name == "optPage1") << control.name;
    }
}

}  // namespace
}  // namespace pellomar
