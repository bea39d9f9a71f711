#pragma once

#include <windows.h>

namespace pellomar {

// Puts PROCEDURE in front of a control's own window procedure, with DATA for it. Not
// SetWindowSubclass: comctl32 keeps a subclass in a window property, and under Wine reading one
// is a trip to the server on every message the control gets, which made the window's first paint
// half as slow again. The link lives in the control's user data, which nothing else may use.
void putProcedureInFront(HWND control, WNDPROC procedure, const void* data);

// The data given with the procedure in front.
const void* dataInFront(HWND control);

// Hands the message to the control's own procedure. The procedure in front passes on every
// message it does not answer, WM_NCDESTROY always: the link goes with it.
LRESULT passOn(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace pellomar
