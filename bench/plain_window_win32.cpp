// The second floor for PellomarTester.exe: the same 27 controls with the same captions, fonts
// and geometry, written plainly as stock Win32 controls: no state, no rules, no host. Execute
// (its click or Alt+E) does the bare window's job: the log name prompt, a box with the command,
// CreateProcessW minimized, a box reporting it.
//   plain_window_win32.exe TOOL ARGUMENTS
#include <windows.h>

#include <array>
#include <string>

#include "bench/floor_win32.h"
#include "platform/win32/wide_text.h"
#include "window/layout_scale.h"
#include "window/win32/window_fonts.h"

using namespace pellomar;

namespace {

constexpr int executeId = 100;
FloorArguments arguments;

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        if (LOWORD(wParam) == executeId && HIWORD(wParam) == BN_CLICKED) {
            doTheJobOfExecute(window, arguments);
        }
        return 0;
    }
    return floorDefault(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int showCommand) {
    arguments = floorArguments(commandLine);
    // The program's own fonts and scale at the system's DPI: the same geometry, drawn plainly.
    const pellomar::WindowFonts fonts(pellomar::systemDpi(LOGPIXELSX), pellomar::systemDpi());
    const LayoutScale scale = fonts.scale();
    HFONT font = fonts.gui();
    HFONT title = fonts.title();
    HWND window =
        createFloorWindow(instance, L"PlainWindow", windowProcedure, GetSysColorBrush(COLOR_MENU),
                          clientWidthPixels(scale), clientHeightPixels(scale));

    const std::array<std::wstring, 5> texts{arguments.tool, L"FDF_demo.pdf", L"FDF_demo.fdf", L"",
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
    return runFloorWindow(window, showCommand, true);
}
