#include "host/win32/text_prompt.h"

#include <string_view>
#include <vector>

namespace pellomar {

namespace {

// The predefined classes of a dialog template item.
constexpr WORD buttonClass = 0x0080;
constexpr WORD editClass = 0x0081;
constexpr WORD staticClass = 0x0082;
constexpr int promptTextId = 101;

// Builds a DLGTEMPLATE and its items in memory; positions are in dialog units, so the prompt
// scales with the dialog font and the DPI by itself.
class DialogTemplate {
  public:
    DialogTemplate(DWORD style, short width, short height, std::wstring_view font, WORD pointSize) {
        addDword(style);
        addDword(0);          // extended style
        words_.push_back(0);  // item count, patched by addItem
        addShorts({0, 0, width, height});
        words_.push_back(0);  // no menu
        words_.push_back(0);  // the standard dialog class
        addString(L"");       // caption, set when the dialog opens
        words_.push_back(pointSize);
        addString(font);
    }

    void addItem(WORD itemClass, DWORD style, short x, short y, short width, short height, WORD id,
                 std::wstring_view text) {
        alignToDword();
        addDword(style | WS_CHILD | WS_VISIBLE);
        addDword(0);
        addShorts({x, y, width, height});
        words_.push_back(id);
        words_.push_back(0xFFFF);
        words_.push_back(itemClass);
        addString(text);
        words_.push_back(0);  // no creation data
        ++words_[itemCountIndex];
    }

    const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

  private:
    static constexpr std::size_t itemCountIndex = 4;  // after two DWORDs

    void addDword(DWORD value) {
        words_.push_back(LOWORD(value));
        words_.push_back(HIWORD(value));
    }
    void addShorts(std::initializer_list<short> values) {
        for (const short value : values) {
            words_.push_back(static_cast<WORD>(value));
        }
    }
    void addString(std::wstring_view text) {
        for (const wchar_t c : text) {
            words_.push_back(static_cast<WORD>(c));
        }
        words_.push_back(0);
    }
    void alignToDword() {
        if (words_.size() % 2 != 0) {
            words_.push_back(0);
        }
    }

    std::vector<WORD> words_;
};

struct PromptData {
    const std::wstring& prompt;
    const std::wstring& caption;
    const std::wstring& defaultText;
    std::wstring answer;
};

std::wstring windowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return text;
}

INT_PTR CALLBACK promptProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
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
    return result == IDOK ? data.answer : std::wstring();
}

}  // namespace pellomar
