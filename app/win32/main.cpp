// The Windows entry: the host, the main window, its Load, then the message loop.
#include <windows.h>

#include <commctrl.h>

#include "app/win32/resource_ids.h"
#include "host/win32/dll_search.h"
#include "host/win32/win32_host.h"
#include "window/win32/main_window.h"

namespace {

// The window class has no icon, so the title bar and Alt+Tab get the .exe's own, at the sizes
// the system draws them.
void setProgramIcon(HINSTANCE instance, HWND window) {
    const auto load = [instance](int widthMetric, int heightMetric) {
        return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(PELLOMAR_ICON_ID),
                                             IMAGE_ICON, GetSystemMetrics(widthMetric),
                                             GetSystemMetrics(heightMetric), LR_SHARED));
    };
    SendMessageW(window, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(load(SM_CXICON, SM_CYICON)));
    SendMessageW(window, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(load(SM_CXSMICON, SM_CYSMICON)));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    // Before anything loads a DLL by name: the program's own folder is no place to look. The
    // shell, the Open dialog, COM and the accessibility libraries are loaded at their first call,
    // after this.
    pellomar::restrictDllSearchToSystem();
    INITCOMMONCONTROLSEX commonControls{sizeof commonControls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&commonControls);

    int exitCode = 0;
    {
        pellomar::Win32Host host;
        pellomar::MainWindow window(instance, host);
        host.setOwner(window.handle());
        setProgramIcon(instance, window.handle());
        window.load();
        window.show(showCommand);
        exitCode = window.runMessageLoop();
    }
    return exitCode;
}
