#include "window/win32/accessible_control.h"

#include <optional>
#include <string>

#include "platform/win32/procedure_in_front.h"
#include "platform/win32/standard_accessible.h"
#include "platform/win32/wide_text.h"
#include "window/layout.h"

namespace pellomar {

namespace {

// The control's standard accessible object, told what the control is.
class DescribedControl final : public StandardAccessible {
  public:
    DescribedControl(IAccessible* standard, HWND window, const Control& control)
        : StandardAccessible(standard), window_(window), control_(control) {}

    // A button's name, role and state told, a field's description.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        const std::string described = accessibleNameOf(control_);
        if (!isSelf(child) || described.empty() || name == nullptr) {
            return standard_->get_accName(child, name);
        }
        return told(toWide(described), name);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (!isSelf(child) || role == nullptr || control_.kind == ControlKind::TextBox) {
            return standard_->get_accRole(child, role);
        }
        role->vt = VT_I4;
        role->lVal = control_.kind == ControlKind::OptionButton ? ROLE_SYSTEM_RADIOBUTTON
                     : control_.kind == ControlKind::CheckBox   ? ROLE_SYSTEM_CHECKBUTTON
                                                                : ROLE_SYSTEM_PUSHBUTTON;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        const HRESULT result = standard_->get_accState(child, state);
        if (!isSelf(child) || state == nullptr || FAILED(result) || state->vt != VT_I4) {
            return result;
        }
        if (control_.kind == ControlKind::OptionButton || control_.kind == ControlKind::CheckBox) {
            const bool checked = SendMessageW(window_, BM_GETCHECK, 0, 0) == BST_CHECKED;
            state->lVal = checked ? (state->lVal | STATE_SYSTEM_CHECKED)
                                  : (state->lVal & ~LONG{STATE_SYSTEM_CHECKED});
        }
        return result;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (!isSelf(child) || description == nullptr || control_.kind != ControlKind::TextBox) {
            return standard_->get_accDescription(child, description);
        }
        return told(windowText(window_), description);
    }

  private:
    HWND window_;
    const Control& control_;
};

LRESULT CALLBACK describedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETOBJECT) {
        const auto& control = *static_cast<const Control*>(dataInFront(window));
        if (const std::optional<LRESULT> answer =
                answerWithStandardObject(window, wParam, lParam, [&](IAccessible* standard) {
                    return new DescribedControl(standard, window, control);
                })) {
            return *answer;
        }
    }
    return passOn(window, message, wParam, lParam);
}

}  // namespace

void describeToAssistiveTechnology(HWND window, const Control& control) {
    putProcedureInFront(window, describedProcedure, &control);
}

}  // namespace pellomar
