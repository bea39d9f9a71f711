#pragma once

#include <windows.h>

#include <string>

// Execute's job done with nothing around it, as both Win32 floors do it: the log name prompt (the
// program's own small dialog), a box with the command, CreateProcessW minimized, a box reporting
// it. TOOL and the rest of the command line are the floor's own arguments.
void doTheJobOfExecute(HWND window, const std::wstring& tool, const std::wstring& commandLine);
