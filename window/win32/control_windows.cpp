#include "window/win32/control_windows.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "platform/win32/wide_text.h"
#include "window/win32/accessible_control.h"

namespace pellomar {

namespace {

// The window class and the style of each kind of control.
struct ControlClass {
    const wchar_t* className;
    DWORD style;
    DWORD extendedStyle;
};

ControlClass classFor(const Control& control) {
    switch (control.kind) {
        case ControlKind::Label:
            return {L"STATIC", SS_LEFT | SS_NOPREFIX | WS_GROUP, 0};
        case ControlKind::TextBox:
            return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, WS_EX_CLIENTEDGE};
        case ControlKind::Button:
            return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 0};
        case ControlKind::Frame:
            return {L"BUTTON", BS_GROUPBOX | WS_GROUP, 0};
        case ControlKind::OptionButton:
            // One group: WS_GROUP on the first only. The tab stop follows the checked one.
            return {L"BUTTON",
                    BS_AUTORADIOBUTTON | BS_MULTILINE |
                        (startsOptionGroup(control) ? DWORD{WS_GROUP} : DWORD{0}),
                    0};
        case ControlKind::CheckBox:
            return {L"BUTTON", BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_TABSTOP | WS_GROUP, 0};
    }
    return {L"STATIC", 0, 0};
}

// Writes only a text that differs, so the caret stays where the user left it. A path the program
// wrote shows its end, with the file name, where the field is too narrow for all of it.
void setTextIfDifferent(HWND window, const std::string& text) {
    const std::wstring wide = toWide(text);
    if (windowText(window) != wide) {
        SetWindowTextW(window, wide.c_str());
        const auto end = static_cast<WPARAM>(wide.size());
        SendMessageW(window, EM_SETSEL, end, static_cast<LPARAM>(end));
        SendMessageW(window, EM_SCROLLCARET, 0, 0);
    }
}

// A check box's state and a CheckState share their numbers.
static_assert(static_cast<int>(CheckState::Unchecked) == BST_UNCHECKED &&
              static_cast<int>(CheckState::Checked) == BST_CHECKED &&
              static_cast<int>(CheckState::Grayed) == BST_INDETERMINATE);

}  // namespace

// A screen reader names an edit by the static text that precedes it, and tab order alone would
// put "Output PDF:" before Input PDF.
std::vector<std::size_t> creationOrder() {
    const auto place = [](std::size_t index) {
        const Control& control = controls()[index];
        for (const Control& field : controls()) {
            if (labelOf(field) == &control) {
                return 2 * field.tabIndex - 1;
            }
        }
        return 2 * control.tabIndex;
    };
    std::vector<std::size_t> order(controls().size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return place(a) < place(b); });
    return order;
}

HWND createControlWindow(const Control& control, HWND parent, int id, HINSTANCE instance) {
    const ControlClass kind = classFor(control);
    const std::wstring caption = toWide(control.caption);
    HWND window = CreateWindowExW(
        kind.extendedStyle, kind.className, caption.c_str(), WS_CHILD | WS_VISIBLE | kind.style, 0,
        0, 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (control.kind != ControlKind::Label && control.kind != ControlKind::Frame) {
        describeToAssistiveTechnology(window, control);
    }
    return window;
}

// What the user did, read off the control that notified it. Only these two notifications: others
// (EN_UPDATE comes before EN_CHANGE, with the new text already in the edit) must not refresh the
// control from a state not yet written.
std::optional<ControlInput> inputOf(const Control& control, HWND window, int code) {
    if (code == EN_CHANGE && control.kind == ControlKind::TextBox) {
        return toUtf8(windowText(window));
    }
    if (code != BN_CLICKED || control.kind == ControlKind::TextBox) {
        return std::nullopt;
    }
    if (control.kind == ControlKind::CheckBox) {
        return static_cast<CheckState>(SendMessageW(window, BM_GETCHECK, 0, 0));
    }
    return Click{};
}

void showPathEnd(HWND field) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    SendMessageW(field, EM_SETSEL, 0, 0);
    SendMessageW(field, EM_SCROLLCARET, 0, 0);
    SendMessageW(field, EM_SETSEL, start, static_cast<LPARAM>(end));
    SendMessageW(field, EM_SCROLLCARET, 0, 0);
}

void showView(HWND window, const Control& control, const ControlView& view) {
    if (view.text) {
        setTextIfDifferent(window, *view.text);
    }
    // Only a change: under Wine each BM_SETCHECK of an option button, changed or not, costs
    // trips to the server, and the window is shown again before every box.
    if (view.check &&
        SendMessageW(window, BM_GETCHECK, 0, 0) != static_cast<LRESULT>(*view.check)) {
        SendMessageW(window, BM_SETCHECK, static_cast<WPARAM>(*view.check), 0);
    }
    if ((IsWindowEnabled(window) != FALSE) != view.enabled) {
        EnableWindow(window, view.enabled);
    }
    if (control.kind == ControlKind::OptionButton) {
        // Tab enters the group at the chosen option; the arrows move within it.
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        const LONG_PTR wanted = view.check == CheckState::Checked ? (style | WS_TABSTOP)
                                                                  : (style & ~LONG_PTR{WS_TABSTOP});
        if (wanted != style) {
            SetWindowLongPtrW(window, GWL_STYLE, wanted);
        }
    }
}

}  // namespace pellomar
