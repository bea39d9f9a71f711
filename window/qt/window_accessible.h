#pragma once

namespace pellomar {

// A top-level plain widget, the main window, is a frame to assistive technology; Qt would call it
// a client area (a filler to AT-SPI). Installed once; later calls do nothing.
void installWindowAccessibility();

}  // namespace pellomar
