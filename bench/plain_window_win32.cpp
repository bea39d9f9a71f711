// The second floor for PellomarTester.exe: the same 27 controls with the same captions, fonts
// and geometry, written plainly as stock Win32 controls: no state, no rules, no host. Execute
// (its click or Alt+E) does the bare window's job: the log name prompt, a box with the command,
// CreateProcessW minimized, a box reporting it.
//   plain_window_win32.exe TOOL ARGUMENTS
#include <windows.h>

#include <array>
#include <string>

#include "bench/floor_job_win32.h"
#include "host/win32/wide_text.h"
#include "window/layout_scale.h"
#include "window/win32/window_fonts.h"

using namespace pellomar;

namespace {

constexpr int executeId = 100;
std::wstring tool;
std::wstring commandLine;

void execute(HWND window) {
    doTheJobOfExecute(window, tool, commandLine);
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

    // The program's own fonts and scale at the system's DPI: the same geometry, drawn plainly.
    const pellomar::WindowFonts fonts(pellomar::systemDpi(LOGPIXELSX), pellomar::systemDpi());
    const LayoutScale scale = fonts.scale();
    HFONT font = fonts.gui();
    HFONT title = fonts.title();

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
