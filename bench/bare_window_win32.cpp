// The floor for PellomarTester.exe: a bare Win32 window of the same client size and title that
// draws nothing. Alt+E or a click anywhere does the same job as Execute with nothing around it: the
// log name prompt (the program's own small dialog, as the Qt floor uses Qt's), a box with the
// command, CreateProcessW minimized, a box reporting it.
//   bare_window_win32.exe TOOL ARGUMENTS
#include <windows.h>

#include <string>

#include "bench/floor_job_win32.h"
#include "window/layout.h"

namespace {

std::wstring tool;
std::wstring commandLine;

void execute(HWND window) {
    doTheJobOfExecute(window, tool, commandLine);
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SYSCHAR:
            if (wParam == 'e' || wParam == 'E') {
                execute(window);
                return 0;
            }
            break;
        case WM_LBUTTONUP:  // a click acts on release, as a push button's does
            execute(window);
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
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"BareWindow";
    RegisterClassW(&windowClass);

    const DWORD style = WS_OVERLAPPEDWINDOW;
    HDC screen = GetDC(nullptr);
    const int dpiX = GetDeviceCaps(screen, LOGPIXELSX);
    const int dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    RECT frame{0, 0, MulDiv(pellomar::clientWidthTwips, dpiX, 1440),
               MulDiv(pellomar::clientHeightTwips, dpiY, 1440)};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const std::string caption(pellomar::windowCaption);
    const std::wstring title(caption.begin(), caption.end());
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, title.c_str(), style,
                                  (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                                  (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height,
                                  nullptr, nullptr, instance, nullptr);
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
