#pragma once

#include <windows.h>

namespace pellomar {

struct Control;

// Tells assistive technology what a button of the window is: a push button, a radio button with
// its checked state or a check box, by the control's kind (Wine's standard proxy calls each a
// plain client), and for a "..." the field it fills ("Browse for Input PDF"). The accessibility
// library is loaded only when an assistive tool first asks. The control outlives the button.
void describeToAssistiveTechnology(HWND button, const Control& control);

}  // namespace pellomar
