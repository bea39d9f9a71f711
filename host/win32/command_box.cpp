#include "host/win32/command_box.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/command_line_words.h"
#include "host/win32/dialog_template.h"
#include "host/win32/procedure_in_front.h"
#include "host/win32/wide_text.h"

namespace pellomar {

namespace {

// Each argument, with the blank after it, is a left-to-right isolate: no right-to-left run
// reaches across. (Wine's edit draws no blank that follows an isolate or a mark.)
constexpr wchar_t leftToRightIsolate = 0x2066;
constexpr wchar_t popDirectionalIsolate = 0x2069;

std::wstring isolated(std::wstring_view text) {
    std::wstring run;
    run += leftToRightIsolate;
    run += text;
    run += popDirectionalIsolate;
    return run;
}

// The words of the shown line, each but the last with the blank after it.
std::vector<std::wstring> wordsOf(const std::string& commandLine) {
    const auto words = shownWords(commandLine, Platform::Windows);
    std::vector<std::wstring> wide;
    for (std::size_t i = 0; i < words.size(); ++i) {
        wide.push_back(toWide(words[i]) + (i + 1 < words.size() ? L" " : L""));
    }
    return wide;
}

struct BoxData {
    const std::string& commandLine;
    const std::wstring& caption;
};

void copyToClipboard(HWND window, const std::wstring& text) {
    if (!OpenClipboard(window)) {
        return;
    }
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
        GlobalUnlock(memory);
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}

// The text: copies without the layout marks, selects all on Ctrl+A, and leaves Tab, Enter and
// Esc to the box, which a multi-line edit would otherwise keep.
LRESULT CALLBACK textProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE:
            return passOn(edit, message, wParam, lParam) &
                   ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_HASSETSEL);
        case WM_CHAR:
            if (wParam == 1) {  // Ctrl+A
                SendMessageW(edit, EM_SETSEL, 0, -1);
                return 0;
            }
            break;
        case WM_COPY: {
            DWORD from = 0;
            DWORD to = 0;
            SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                         reinterpret_cast<LPARAM>(&to));
            if (to > from) {
                copyToClipboard(edit, withoutLayoutMarks(windowText(edit).substr(from, to - from)));
            }
            return 0;
        }
        default:
            break;
    }
    return passOn(edit, message, wParam, lParam);
}

int widthOf(HDC dc, std::wstring_view text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
    return static_cast<int>(size.cx);
}

// How much of the text fits the width, at least one character, never half of a surrogate pair
// or a letter without its combining marks.
std::size_t fittingPart(HDC dc, std::wstring_view text, int width) {
    int fit = 0;
    SIZE size{};
    GetTextExtentExPointW(dc, text.data(), static_cast<int>(text.size()), width, &fit, nullptr,
                          &size);
    auto part = static_cast<std::size_t>(std::max(fit, 1));
    const auto joinsThePrevious = [&](std::size_t at) {
        WORD type = 0;
        GetStringTypeW(CT_CTYPE3, &text[at], 1, &type);
        return IS_LOW_SURROGATE(text[at]) || (type & C3_NONSPACING) != 0;
    };
    while (part > 1 && part < text.size() && joinsThePrevious(part)) {
        --part;
    }
    return std::min(part, text.size());
}

// The words in lines of the width, each line's pieces isolated: broken after the blank
// between two arguments, an argument longer than a line broken where the line ends. The edit's
// own wrapping breaks at "-" and "\\", so the box breaks the lines for it.
std::wstring brokenIntoLines(HDC dc, const std::vector<std::wstring>& words, int width) {
    std::wstring lines;
    std::wstring line;
    const auto endLine = [&] {
        lines += line;
        lines += L"\r\n";
        line.clear();
    };
    for (std::wstring_view word : words) {
        if (!line.empty() && widthOf(dc, line + isolated(word)) > width) {
            endLine();
        }
        while (line.empty() && widthOf(dc, isolated(word)) > width) {
            const std::size_t part = fittingPart(dc, word, width);
            line = isolated(word.substr(0, part));
            word.remove_prefix(part);
            endLine();
        }
        if (!word.empty()) {
            line += isolated(word);
        }
    }
    lines += line;
    return lines;
}

// As wide as the line needs, within two thirds of the screen's work area and no narrower than
// a message box usually is; as high as its wrapped lines, within two thirds of the work area,
// then scrolled. OK below it on the right; the box centred on the work area.
void fitToTheCommandLine(HWND box, HWND edit, HWND ok, const std::vector<std::wstring>& words) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(
        MonitorFromWindow(GetParent(box) ? GetParent(box) : box, MONITOR_DEFAULTTONEAREST),
        &monitor);
    const RECT work = monitor.rcWork;
    const int workWidth = work.right - work.left;
    const int workHeight = work.bottom - work.top;

    const HDC dc = GetDC(edit);
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const std::wstring text = windowText(edit);
    SIZE natural{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &natural);

    const int lineHeight = static_cast<int>(metrics.tmHeight);
    const int margin = lineHeight;
    const int scrollBar = GetSystemMetrics(SM_CXVSCROLL);
    RECT okRect{};
    GetWindowRect(ok, &okRect);
    const int okWidth = okRect.right - okRect.left;
    const int okHeight = okRect.bottom - okRect.top;
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(box, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(box, GWL_EXSTYLE)));
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;

    const int widest = std::max(workWidth * 2 / 3 - frameWidth - 2 * margin - scrollBar, 100);
    const int width = std::clamp(static_cast<int>(natural.cx) + 8, std::min(300, widest), widest);
    SetWindowPos(edit, nullptr, margin, margin, width + scrollBar, lineHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    RECT formatting{};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&formatting));
    SetWindowTextW(edit,
                   brokenIntoLines(dc, words, formatting.right - formatting.left - 2).c_str());
    SelectObject(dc, previous);
    ReleaseDC(edit, dc);
    const auto lines = static_cast<int>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
    const int highest =
        std::max(workHeight * 2 / 3 - frameHeight - 3 * margin - okHeight, lineHeight);
    const int height = std::min(lines * lineHeight + 4, highest);
    SetWindowPos(edit, nullptr, margin, margin, width + scrollBar, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);

    const int clientWidth = width + scrollBar + 2 * margin;
    const int clientHeight = height + okHeight + 3 * margin;
    SetWindowPos(ok, nullptr, clientWidth - margin - okWidth, 2 * margin + height, 0, 0,
                 SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    const int boxWidth = clientWidth + frameWidth;
    const int boxHeight = clientHeight + frameHeight;
    SetWindowPos(box, nullptr, work.left + (workWidth - boxWidth) / 2,
                 work.top + (workHeight - boxHeight) / 2, boxWidth, boxHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK boxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            const auto* data = reinterpret_cast<const BoxData*>(lParam);
            SetWindowTextW(box, data->caption.c_str());
            HWND edit = GetDlgItem(box, commandTextId);
            SetWindowTextW(edit, laidOutCommandLine(data->commandLine).c_str());
            putProcedureInFront(edit, textProcedure, nullptr);
            fitToTheCommandLine(box, edit, GetDlgItem(box, IDOK), wordsOf(data->commandLine));
            SetFocus(edit);
            SendMessageW(edit, EM_SETSEL, 0, 0);
            return FALSE;  // we set the focus ourselves
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(box, IDOK);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

std::wstring laidOutCommandLine(const std::string& commandLine) {
    std::wstring laidOut;
    for (const std::wstring& word : wordsOf(commandLine)) {
        laidOut += isolated(word);
    }
    return laidOut;
}

std::wstring withoutLayoutMarks(std::wstring laidOut) {
    std::erase_if(laidOut, [](wchar_t c) {
        return c == leftToRightIsolate || c == popDirectionalIsolate || c == L'\r' || c == L'\n';
    });
    return laidOut;
}

void showCommandBox(HWND owner, const std::string& commandLine, const std::wstring& caption) {
    // Sizes are set when the box opens, from the text and the screen.
    DialogTemplate dialog(DS_SHELLFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 200,
                          80, L"MS Shell Dlg", 8);
    dialog.addItem(editClass,
                   ES_MULTILINE | ES_READONLY | ES_NOHIDESEL | WS_VSCROLL | WS_TABSTOP | WS_GROUP,
                   7, 7, 186, 40, commandTextId, L"");
    dialog.addItem(buttonClass, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 146, 59, 47, 14, IDOK,
                   L"OK");
    BoxData data{commandLine, caption};
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.get(), owner, boxProcedure,
                            reinterpret_cast<LPARAM>(&data));
}

}  // namespace pellomar
