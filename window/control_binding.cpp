/*
 * Ties the rows of the control table to the tester state in both directions: viewOf works out what
 * a control shows, and actOnControl turns user input into a state change or a call to the run,
 * browse and open operations. Both switch on the control's action, and actOnControl asks viewOf
 * first, so the rule for disabling a control lives in one place. A ControlView is a snapshot, so
 * take a new one after each action.
 */
#include "window/control_binding.h"

#include "core/run_procedure.h"
#include "window/document_opener.h"
#include "window/file_picker.h"

namespace pellomar {

namespace {

// A click or a text in the variant makes get_if return null, which reads as Unchecked instead of
// throwing.
CheckState checkOf(const ControlInput& input) {
    const CheckState* check = std::get_if<CheckState>(&input);
    return check != nullptr ? *check : CheckState::Unchecked;
}

}  // namespace

void actOnControl(const Control& control, const ControlInput& input, TesterState& state,
                  HostServices& host) {
    if (!viewOf(control, state).enabled) {
        return;
    }
    switch (control.action) {
        case ControlAction::None:
            // Labels and the frame share None with the text boxes, so an edit needs both a text
            // and a field to land in.
            if (const std::string* text = std::get_if<std::string>(&input); text && control.field) {
                state.paths[*control.field] = *text;
            }
            break;
        case ControlAction::Browse:
            // The field is dereferenced untested, so each Browse row of the table must name one.
            browse(static_cast<int>(*control.field), state, host);
            break;
        case ControlAction::Execute:
            runTool(state, host);
            break;
        case ControlAction::OpenInputPdf:
            openInputPdf(state, host);
            break;
        case ControlAction::OpenOutputPdf:
            openOutputPdf(state, host);
            break;
        case ControlAction::OpenLog:
            openLog(state, host);
            break;
        case ControlAction::WriteLog:
            state.setWriteLog(checkOf(input));
            break;
        case ControlAction::LogProgress:
            state.setLogProgress(checkOf(input));
            break;
        case ControlAction::ChooseStamp:
            state.setStampMode(*control.stampMode);
            break;
    }
}

ControlView viewOf(const Control& control, const TesterState& state) {
    ControlView view;
    switch (control.action) {
        case ControlAction::None:
            if (control.field) {
                view.text = state.paths[*control.field];
            }
            break;
        case ControlAction::WriteLog:
            view.check = state.writeLog;
            break;
        case ControlAction::LogProgress:
            view.check = state.logProgress;
            view.enabled = state.logProgressEnabled;
            break;
        case ControlAction::ChooseStamp:
            // The option rows carry different modes, so at most one shows Checked: Page2 checks
            // optPage2 alone.
            view.check =
                state.stampMode == control.stampMode ? CheckState::Checked : CheckState::Unchecked;
            break;
        case ControlAction::OpenLog:
            view.enabled = state.openLogEnabled;
            break;
        case ControlAction::Browse:
        case ControlAction::Execute:
        case ControlAction::OpenInputPdf:
        case ControlAction::OpenOutputPdf:
            break;
    }
    return view;
}

const Control& firstFocus(const TesterState& state) {
    for (const Control* control : tabOrder()) {
        if (viewOf(*control, state).enabled) {
            return *control;
        }
    }
    // Reached only if the state disables the whole tab order, which must not be empty.
    return *tabOrder().front();
}

}  // namespace pellomar
