#pragma once

#include <optional>
#include <string>
#include <variant>

#include "core/host_services.h"
#include "core/tester_state.h"
#include "window/layout.h"

namespace pellomar {

// What the user did to a control, as the front end read it off its widget: a plain click, the
// new text of an edited text box, or the new value of a clicked check box.
struct Click {};
using ControlInput = std::variant<Click, std::string, CheckState>;

// Runs what the control does: an edit becomes its field, a check box's new value its setting, a
// button runs its operation, an option button chooses its mode. A control that its view shows
// disabled does nothing at all, so an access key cannot run it either.
void actOnControl(const Control& control, const ControlInput& input, TesterState& state,
                  HostServices& host);

// What a control shows for a state: its text, its check, whether it takes clicks.
struct ControlView {
    std::optional<std::string> text;  // a text box's path
    std::optional<CheckState> check;  // a check box's value; Checked for the option chosen
    bool enabled = true;
    bool operator==(const ControlView&) const = default;
};

ControlView viewOf(const Control& control, const TesterState& state);

// Where the focus starts: the first control in tab order that the state leaves available
// (field 1, right after the start-up).
const Control& firstFocus(const TesterState& state);

}  // namespace pellomar
