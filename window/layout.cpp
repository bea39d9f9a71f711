/*
 * Holds the window's controls as one constant table and answers questions about it: lookup by
 * name, tab order, labels and screen reader names. The pointers and spans handed out refer to
 * static storage, so they stay valid and a control can be recognised by its address. Rows are tied
 * together by name in fieldLabels and by field index between a browse button and its text box, so
 * a renamed or added row has to be kept in step with both.
 */
#include "window/layout.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace pellomar {

namespace {

using enum ControlKind;
using enum ControlAction;

// clang-format off
constexpr std::array<Control, 27> allControls{{
    // name             kind          caption                                  left  top   width height tab field           frame  action         mode
    {"Title",           Label,        "Pellomar",                              120,  240,  2265, 555,  25, {},             false, None,          {}},
    {"txtInput0",       TextBox,      "",                                      2640, 360,  3255, 495,  19, ToolField,      false, None,          {}},
    {"cmdDir0",         Button,       "...",                                   5880, 360,  375,  495,  20, ToolField,      false, Browse,        {}},
    {"Label1",          Label,        "Input PDF:",                            1320, 1440, 1215, 255,  0,  {},             false, None,          {}},
    {"txtInput1",       TextBox,      "",                                      2640, 1440, 3255, 375,  3,  InputPdfField,  false, None,          {}},
    {"cmdDir1",         Button,       "...",                                   5880, 1440, 375,  375,  16, InputPdfField,  false, Browse,        {}},
    {"Label2",          Label,        "Input FDF:",                            1320, 1920, 1335, 255,  1,  {},             false, None,          {}},
    {"txtInput2",       TextBox,      "",                                      2640, 1920, 3255, 405,  4,  InputFdfField,  false, None,          {}},
    {"cmdDir2",         Button,       "...",                                   5880, 1920, 375,  375,  17, InputFdfField,  false, Browse,        {}},
    {"Label5",          Label,        "Form Info File:",                       1320, 2520, 1095, 375,  8,  {},             false, None,          {}},
    {"txtInput3",       TextBox,      "",                                      2640, 2520, 3255, 405,  22, FormInfoField,  false, None,          {}},
    {"cmdDir3",         Button,       "...",                                   5880, 2520, 375,  375,  21, FormInfoField,  false, Browse,        {}},
    {"Label3",          Label,        "Output PDF:",                           1320, 3120, 1095, 255,  2,  {},             false, None,          {}},
    {"txtInput4",       TextBox,      "",                                      2640, 3120, 3255, 405,  24, OutputPdfField, false, None,          {}},
    {"cmdDir4",         Button,       "...",                                   5880, 3120, 375,  375,  23, OutputPdfField, false, Browse,        {}},
    {"cmdOpen",         Button,       "&Open Input PDF",                       6480, 1440, 1575, 615,  6,  {},             false, OpenInputPdf,  {}},
    {"cmdExecute",      Button,       "&Execute Pellomar",                     6480, 2040, 1575, 615,  9,  {},             false, Execute,       {}},
    {"cmdResult",       Button,       "Open Output &Pdf",                      6480, 2640, 1575, 615,  7,  {},             false, OpenOutputPdf, {}},
    {"frmStampOptions", Frame,        "Stamp Options (**selective stamping)",  8280, 480,  2895, 3495, 10, {},             false, None,          {}},
    {"optPage1",        OptionButton, "**Page1 (Form Info file provided)",     240,  240,  2055, 615,  11, {},             true,  ChooseStamp,   StampMode::Page1},
    {"optPage2",        OptionButton, "**Page2 (Form Info file provided)",     240,  960,  1935, 615,  12, {},             true,  ChooseStamp,   StampMode::Page2},
    {"optStampFormInfo",OptionButton, "Stamp All (Form Info file provided)",   240,  1680, 2055, 615,  13, {},             true,  ChooseStamp,   StampMode::StampAllFormInfo},
    {"optStampAll",     OptionButton, "Stamp All ",                            240,  2520, 2415, 255,  15, {},             true,  ChooseStamp,   StampMode::StampAll},
    {"optNoStamp",      OptionButton, "No Stamp",                              240,  3120, 1215, 255,  14, {},             true,  ChooseStamp,   StampMode::NoStamp},
    {"chkLog",          CheckBox,     "Write Log File:",                       2640, 4200, 1455, 375,  5,  {},             false, WriteLog,      {}},
    {"chkProgress",     CheckBox,     "Log Progress Information:",             4200, 4200, 2295, 375,  18, {},             false, LogProgress,   {}},
    {"cmdOpenLog",      Button,       "Open &Log",                             6960, 4200, 1215, 375,  26, {},             false, OpenLog,       {}},
}};
// clang-format on

// Each text box and the label beside it; the tool's field has the title.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> fieldLabels{{
    {"txtInput0", "Title"},
    {"txtInput1", "Label1"},
    {"txtInput2", "Label2"},
    {"txtInput3", "Label5"},
    {"txtInput4", "Label3"},
}};

// Labels and the frame have tab indexes in the same numbering (Label1 has 0), so the kind must
// rule them out, not the index.
bool takesFocus(const Control& control) {
    return control.kind != Label && control.kind != Frame;
}

}  // namespace

std::span<const Control> controls() {
    return allControls;
}

std::span<const Control* const> tabOrder() {
    // Built once, on the first call. The returned span points into this vector, so it has to stay
    // static and unchanged.
    static const auto order = [] {
        std::vector<const Control*> focusable;
        for (const Control& control : allControls) {
            if (takesFocus(control)) {
                focusable.push_back(&control);
            }
        }
        // Table order is not tab order: optNoStamp (14) stands after optStampAll (15) in the table
        // but comes before it here. The tab indexes are all different, so the unstable sort still
        // gives one fixed order, starting with txtInput1 (3).
        std::sort(focusable.begin(), focusable.end(),
                  [](const Control* a, const Control* b) { return a->tabIndex < b->tabIndex; });
        return focusable;
    }();
    return order;
}

// The match is exact and case-sensitive; an unknown name gives null.
const Control* findControl(std::string_view name) {
    const auto found =
        std::find_if(allControls.begin(), allControls.end(),
                     [name](const Control& control) { return control.name == name; });
    return found == allControls.end() ? nullptr : &*found;
}

// The pairs are looked up because the numbers in the names do not line up: txtInput3 belongs to
// Label5 and txtInput4 to Label3.
const Control* labelOf(const Control& control) {
    for (const auto& [field, label] : fieldLabels) {
        if (control.name == field) {
            return findControl(label);
        }
    }
    return nullptr;
}

// Takes the first option button in table order, optPage1, so moving the option rows can move the
// start of the group.
bool startsOptionGroup(const Control& control) {
    const auto first = std::find_if(allControls.begin(), allControls.end(),
                                    [](const Control& each) { return each.kind == OptionButton; });
    // Compares addresses, so pass the table's own element; a copy of optPage1 would give false.
    return &control == &*first;
}

bool hasTitleFont(const Control& control) {
    return control.name == "Title";
}

std::string accessibleNameOf(const Control& control) {
    if (control.action != Browse) {
        return {};
    }
    // The button and its text box share a field index, so cmdDir2 leads to txtInput2 through
    // InputFdfField. The kind test keeps the search from stopping at another control with that
    // field.
    const auto field = std::find_if(
        allControls.begin(), allControls.end(),
        [&](const Control& box) { return box.kind == TextBox && box.field == control.field; });
    // Both dereferences rely on each browsed field having a text box in the table and that box
    // having an entry in fieldLabels.
    std::string_view named = labelOf(*field)->caption;
    // Only the view is shortened, not the caption: "Output PDF:" gives "Browse for Output PDF",
    // while "Pellomar", the title beside the tool's field, has no colon and is used whole.
    if (named.ends_with(':')) {
        named.remove_suffix(1);
    }
    return "Browse for " + std::string(named);
}

}  // namespace pellomar
