#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "window/control_binding.h"
#include "window/layout.h"

namespace pellomar {

// The controls' indexes in the order their windows are made: tab order, which is also the order
// the dialog manager walks them in, with each field's label right before its field.
std::vector<std::size_t> creationOrder();

// The child window of a control of the table, of its kind, with its caption; placed later.
HWND createControlWindow(const Control& control, HWND parent, int id, HINSTANCE instance);

// What the user did, read off the control that notified it; nothing for other notifications.
std::optional<ControlInput> inputOf(const Control& control, HWND window, int code);

// A field of a new width shows as much of its path as fits, from the end, where the file name is,
// and keeps its selection: an edit control keeps its old scroll otherwise.
void showPathEnd(HWND field);

// Shows a control's view on its window. Writing a text notifies EN_CHANGE: the caller must not
// take that for the user's edit.
void showView(HWND window, const Control& control, const ControlView& view);

}  // namespace pellomar
