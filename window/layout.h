#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/tester_state.h"

namespace pellomar {

enum class ControlKind { Label, TextBox, Button, Frame, OptionButton, CheckBox };

// What a click on a control does, so both front ends route events from the same table.
enum class ControlAction {
    None,
    Browse,         // cmdDir(field)
    Execute,        // cmdExecute
    OpenInputPdf,   // cmdOpen
    OpenOutputPdf,  // cmdResult
    OpenLog,        // cmdOpenLog
    WriteLog,       // chkLog
    LogProgress,    // chkProgress
    ChooseStamp,    // an option button, with its mode
};

// One control of frmPellomarTester. Positions are in twips; option buttons are placed from the
// corner of the frame that holds them.
struct Control {
    std::string_view name;
    ControlKind kind;
    std::string_view caption;  // "&" marks the access key; text boxes start from the state
    int left;
    int top;
    int width;
    int height;
    int tabIndex;
    std::optional<std::size_t> field;  // the path field a text box shows or a button browses
    bool inFrame;
    ControlAction action;
    std::optional<StampMode> stampMode;  // for option buttons
};

inline constexpr std::string_view windowName = "frmPellomarTester";
inline constexpr std::string_view windowCaption = "Korvalen Pellomar Tester";
inline constexpr int clientWidthTwips = 11955;
inline constexpr int clientHeightTwips = 4890;
inline constexpr std::string_view titleFontFamily = "MS Sans Serif";
inline constexpr int titleFontPoints = 24;

// Every control, in the order of the table; sort by tabIndex for the creation order.
std::span<const Control> controls();
// The controls that can take the focus, in tab order (labels and the frame left out).
std::span<const Control* const> tabOrder();
const Control* findControl(std::string_view name);
// The label that names a text box, for screen readers; null for any other control.
const Control* labelOf(const Control& control);
// The first option button of the frame, where the group of options begins: the arrow keys move
// within a group, Tab enters it.
bool startsOptionGroup(const Control& control);

// The title is the one control in its own font; every other uses the window's.
bool hasTitleFont(const Control& control);

// What a screen reader calls a control whose caption does not say what it does: each "..."
// is named for the field it fills ("Browse for Input PDF"). Empty for every other control, which
// its caption or its label names.
std::string accessibleNameOf(const Control& control);

}  // namespace pellomar
