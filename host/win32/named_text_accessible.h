#pragma once

#include <windows.h>

#include <string>

namespace pellomar {

// The answer to WM_GETOBJECT for a window that shows a read-only text of its own: the window's
// standard object, told that it is a read-only text whose value is the window's text
// (WM_GETTEXT), with the name given. Any other object, or no accessibility library, is
// DefWindowProc's. The library is loaded at the first question, from the system folder.
LRESULT namedTextObject(HWND window, WPARAM wParam, LPARAM lParam, const std::wstring& name);

}  // namespace pellomar
