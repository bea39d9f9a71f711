#pragma once

#include <windows.h>

namespace pellomar {

struct Control;

// Tells assistive technology what a control of the window is. A button: a push button, a radio
// button with its checked state or a check box, by the control's kind (Wine's standard proxy
// calls each a plain client), and for a "..." the field it fills ("Browse for Input PDF"). A
// path field: its whole path as its description, which a narrow field shows only in part. The
// accessibility library is loaded only when an assistive tool first asks. The control outlives
// the window.
void describeToAssistiveTechnology(HWND window, const Control& control);

}  // namespace pellomar
