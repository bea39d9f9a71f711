#include "host/win32/text_prompt.h"

#include "host/win32/dialog_template.h"
#include "platform/win32/wide_text.h"

namespace pellomar {

namespace {

constexpr int promptTextId = 101;

// The references borrow askTextModal's arguments; only the answer is owned here and written by the
// dialog.
struct PromptData {
    const std::wstring& prompt;
    const std::wstring& caption;
    const std::wstring& defaultText;
    std::wstring answer;
};

INT_PTR CALLBACK promptProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            // The pointer arrives in lParam with this message only, so it is kept in the dialog's
            // user slot for the later WM_COMMAND.
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            const auto* data = reinterpret_cast<const PromptData*>(lParam);
            SetWindowTextW(dialog, data->caption.c_str());
            SetDlgItemTextW(dialog, promptTextId, data->prompt.c_str());
            HWND edit = GetDlgItem(dialog, promptEditId);
            SetWindowTextW(edit, data->defaultText.c_str());
            SendMessageW(edit, EM_SETSEL, 0, -1);
            SetFocus(edit);
            return FALSE;  // we set the focus ourselves
        }
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case IDOK: {
                    auto* data =
                        reinterpret_cast<PromptData*>(GetWindowLongPtrW(dialog, DWLP_USER));
                    data->answer = windowText(GetDlgItem(dialog, promptEditId));
                    EndDialog(dialog, IDOK);
                    return TRUE;
                }
                // Esc and the caption's close button arrive as IDCANCEL too; the answer is left
                // untouched.
                case IDCANCEL:
                    EndDialog(dialog, IDCANCEL);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

}  // namespace

std::wstring askTextModal(HWND owner, const std::wstring& prompt, const std::wstring& caption,
                          const std::wstring& defaultText) {
    DialogTemplate dialog(
        DS_SHELLFONT | DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 240, 74,
        L"MS Shell Dlg", 8);
    dialog.addItem(staticClass, SS_LEFT | SS_NOPREFIX, 7, 7, 170, 36, promptTextId, L"");
    dialog.addItem(editClass, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 7, 52, 226, 14,
                   promptEditId, L"");
    dialog.addItem(buttonClass, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 186, 7, 47, 14, IDOK,
                   L"OK");
    dialog.addItem(buttonClass, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 186, 25, 47, 14, IDCANCEL,
                   L"Cancel");

    PromptData data{prompt, caption, defaultText, {}};
    const INT_PTR result =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.get(), owner, promptProcedure,
                                reinterpret_cast<LPARAM>(&data));
    // A dialog that could not be created returns 0 or -1, so it gives the empty string just as
    // Cancel does. Confirming an empty edit looks the same to the caller.
    return result == IDOK ? data.answer : std::wstring();
}

}  // namespace pellomar
