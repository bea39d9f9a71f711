// The floor for PellomarTester.exe: a bare Win32 window of the same client size and title that
// draws nothing. Alt+E or a click anywhere does the same job as Execute with nothing around it: the
// log name prompt (the program's own small dialog, as the Qt floor uses Qt's), a box with the
// command, CreateProcessW minimized, a box reporting it.
//   bare_window_win32.exe TOOL ARGUMENTS
#include <windows.h>

#include "bench/floor_win32.h"
#include "window/layout.h"

namespace {

FloorArguments arguments;

void execute(HWND window) {
    doTheJobOfExecute(window, arguments);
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
    }
    return floorDefault(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int showCommand) {
    arguments = floorArguments(commandLine);
    HDC screen = GetDC(nullptr);
    const int dpiX = GetDeviceCaps(screen, LOGPIXELSX);
    const int dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    HWND window = createFloorWindow(instance, L"BareWindow", windowProcedure,
                                    reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                                    MulDiv(pellomar::clientWidthTwips, dpiX, 1440),
                                    MulDiv(pellomar::clientHeightTwips, dpiY, 1440));
    return runFloorWindow(window, showCommand, false);
}
