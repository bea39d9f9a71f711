/*
 * Gives the Win32 floors their window, their message loop and the job a click sets off. A floor
 * parses its arguments, creates its window, then stays in the loop until that window is destroyed.
 * Its window procedure passes on what it does not handle, and the quit message posted there ends
 * the loop. The job runs inside the window procedure, so its modal boxes hold up that call until
 * answered.
 */
#include "bench/floor_win32.h"

#include <cstdlib>

#include "host/win32/text_prompt.h"
#include "platform/win32/wide_text.h"
#include "window/layout.h"

// The command line wWinMain receives leaves out the program's name, so it begins with TOOL itself
// and can serve unchanged as the tool's own.
FloorArguments floorArguments(PWSTR commandLine) {
    // The runtime's own argument list: CommandLineToArgvW would load the shell's library at start.
    return {__argc > 1 ? std::wstring(__wargv[1]) : std::wstring(), commandLine};
}

HWND createFloorWindow(HINSTANCE instance, const wchar_t* className, WNDPROC procedure,
                       HBRUSH background, int clientWidth, int clientHeight) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW, wide
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = className;
    RegisterClassW(&windowClass);

    const DWORD style = WS_OVERLAPPEDWINDOW;
    RECT frame{0, 0, clientWidth, clientHeight};
    // Grows the rectangle outwards from the client area, so left and top turn negative; the outer
    // size is therefore a difference of edges.
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const std::wstring caption = pellomar::toWide(pellomar::windowCaption);
    return CreateWindowExW(0, className, caption.c_str(), style,
                           (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                           (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr,
                           nullptr, instance, nullptr);
}

LRESULT floorDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

int runFloorWindow(HWND window, int showCommand, bool dialogKeys) {
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG message;
    // Zero means WM_QUIT and -1 an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // A true result means the message is already processed, so dispatching it again would
        // deliver it twice.
        if (!dialogKeys || !IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return 0;
}

void doTheJobOfExecute(HWND window, const FloorArguments& arguments) {
    pellomar::askTextModal(window, L"Log file name:", L"PellomarTester Log File",
                           L"Sig2FormFile.txt");
    MessageBoxW(window, arguments.commandLine.c_str(), L"PellomarTester Message", MB_OK);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Without this flag wShowWindow is ignored.
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMINNOACTIVE;  // as the program starts the tool
    PROCESS_INFORMATION process{};
    std::wstring buffer = arguments.commandLine;  // CreateProcessW writes into its command line
    if (CreateProcessW(arguments.tool.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &process)) {
        // Closing the handles leaves the tool running; nothing here waits for it.
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    MessageBoxW(window, L"Pellomar executed SUCCESSFULLY!", L"PellomarTester Message", MB_OK);
}
