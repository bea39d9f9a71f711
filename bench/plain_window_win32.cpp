// The second floor for PellomarTester.exe: the same 27 controls with the same captions, fonts
// and geometry, written plainly as stock Win32 controls: no state, no rules, no host. Execute
// (its click or Alt+E) does the bare window's job: the log name prompt, a box with the command,
// CreateProcessW minimized, a box reporting it.
//   plain_window_win32.exe TOOL ARGUMENTS
#include <windows.h>

#include <array>
#include <string>

#include "host/win32/text_prompt.h"
#include "host/win32/wide_text.h"
#include "window/layout_scale.h"

using namespace pellomar;

namespace {

constexpr int executeId = 100;
std::wstring tool;
std::wstring commandLine;

void execute(HWND window) {
    askTextModal(window, L"Log file name:", L"PellomarTester Log File", L"Sig2FormFile.txt");
    MessageBoxW(window, commandLine.c_str(), L"PellomarTester Message", MB_OK);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMINIMIZED;
    PROCESS_INFORMATION process{};
    std::wstring buffer = commandLine;  // CreateProcessW writes into its command line
    if (CreateProcessW(tool.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    MessageBoxW(window, L"Pellomar executed SUCCESSFULLY!", L"PellomarTester Message", MB_OK);
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(wParam) == executeId && HIWORD(wParam) == BN_CLICKED) {
                execute(window);
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int textWidth(HDC context, HFONT font, std::string_view caption) {
    const HGDIOBJ previous = SelectObject(context, font);
    const std::wstring text = toWide(caption);
    RECT needed{};
    DrawTextW(context, text.c_str(), static_cast<int>(text.size()), &needed,
              DT_CALCRECT | DT_SINGLELINE);
    SelectObject(context, previous);
    return needed.right - needed.left;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int showCommand) {
    // The runtime's own argument list: CommandLineToArgvW would load the shell's library at start.
    if (__argc > 1) {
        tool = __wargv[1];
    }
    commandLine = arguments;

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW, wide
    windowClass.hbrBackground = GetSysColorBrush(COLOR_MENU);
    windowClass.lpszClassName = L"PlainWindow";
    RegisterClassW(&windowClass);

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    SelectObject(screen, font);
    const std::wstring letters = toWide(measuredLetters);
    SIZE size{};
    GetTextExtentPoint32W(screen, letters.c_str(), static_cast<int>(letters.size()), &size);
    TEXTMETRICW text{};
    GetTextMetricsW(screen, &text);
    LayoutScale scale =
        fontScale({static_cast<double>(size.cx), static_cast<double>(text.tmHeight)});
    LOGFONTW titleLook{};
    titleLook.lfHeight = -titlePixelHeight(scale);
    toWide(titleFontFamily).copy(titleLook.lfFaceName, LF_FACESIZE - 1);
    HFONT title = CreateFontIndirectW(&titleLook);
    scale = widenedForCaptions(scale, [&](const Control& control) -> double {
        switch (control.kind) {
            case ControlKind::Button:
                return textWidth(screen, font, control.caption) + MulDiv(8, dpi, 96);
            case ControlKind::CheckBox:
                return textWidth(screen, font, control.caption) + GetSystemMetrics(SM_CXMENUCHECK) +
                       MulDiv(6, dpi, 96);
            case ControlKind::Frame:
                return textWidth(screen, font, control.caption) + MulDiv(18, dpi, 96);
            default:
                return textWidth(screen, hasTitleFont(control) ? title : font, control.caption);
        }
    });
    ReleaseDC(nullptr, screen);

    const DWORD style = WS_OVERLAPPEDWINDOW;
    RECT frame{0, 0, clientWidthPixels(scale), clientHeightPixels(scale)};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const std::wstring caption = toWide(windowCaption);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, caption.c_str(), style,
                                  (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                                  (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height,
                                  nullptr, nullptr, instance, nullptr);

    const std::array<std::wstring, 5> texts{tool, L"FDF_demo.pdf", L"FDF_demo.fdf", L"",
                                            L"PellomarOutput.pdf"};
    for (const Control& control : controls()) {
        const wchar_t* className = L"BUTTON";
        DWORD kind = BS_PUSHBUTTON | WS_TABSTOP;
        DWORD extended = 0;
        std::wstring text = toWide(control.caption);
        switch (control.kind) {
            case ControlKind::Label:
                className = L"STATIC";
                kind = SS_LEFT | SS_NOPREFIX;
                break;
            case ControlKind::TextBox:
                className = L"EDIT";
                kind = ES_AUTOHSCROLL | WS_TABSTOP;
                extended = WS_EX_CLIENTEDGE;
                text = texts[*control.field];
                break;
            case ControlKind::Frame:
                kind = BS_GROUPBOX;
                break;
            case ControlKind::OptionButton:
                kind = BS_AUTORADIOBUTTON | BS_MULTILINE;
                break;
            case ControlKind::CheckBox:
                kind = BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_TABSTOP;
                break;
            case ControlKind::Button:
                break;
        }
        const PixelRect place = clientPixelsOf(control, scale);
        const int id = control.action == ControlAction::Execute ? executeId : 0;
        HWND child =
            CreateWindowExW(extended, className, text.c_str(), WS_CHILD | WS_VISIBLE | kind,
                            place.left, place.top, place.width, place.height, window,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        SendMessageW(child, WM_SETFONT,
                     reinterpret_cast<WPARAM>(hasTitleFont(control) ? title : font), FALSE);
        if (control.stampMode == StampMode::NoStamp || control.action == ControlAction::WriteLog) {
            SendMessageW(child, BM_SETCHECK, BST_CHECKED, 0);
        }
        EnableWindow(child, control.action != ControlAction::OpenLog);
    }
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return 0;
}
