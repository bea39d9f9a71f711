#pragma once

#include <windows.h>

#include <string>

// What both Win32 floors share: their arguments, a centred top-level window of a class of their
// own, the message loop, and Execute's job done with nothing around it.

// TOOL and the rest of the command line, the floor's own arguments.
struct FloorArguments {
    std::wstring tool;
    std::wstring commandLine;
};
FloorArguments floorArguments(PWSTR commandLine);

// Registers CLASS_NAME with the procedure and background and creates the window, its client area
// CLIENT_WIDTH × CLIENT_HEIGHT pixels, centred on the screen, titled as the tester is.
HWND createFloorWindow(HINSTANCE instance, const wchar_t* className, WNDPROC procedure,
                       HBRUSH background, int clientWidth, int clientHeight);

// What a floor's window does with the messages it leaves: closing it ends the program.
LRESULT floorDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Shows the window and runs its messages until it is closed; DIALOG_KEYS moves the focus with Tab
// and the arrows, as a window of controls does.
int runFloorWindow(HWND window, int showCommand, bool dialogKeys);

// The log name prompt (the program's own small dialog), a box with the command, CreateProcessW
// minimized, a box reporting it.
void doTheJobOfExecute(HWND window, const FloorArguments& arguments);
