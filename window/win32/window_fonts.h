#pragma once

#include <windows.h>

#include "window/layout_scale.h"

namespace pellomar {

// The window's fonts at its DPI and the scale of the table's twips in them: the user's message
// font, never shrunk, and the title's font grown with the layout. Owns both fonts.
class WindowFonts {
  public:
    WindowFonts(int dpiX, int dpiY);
    ~WindowFonts();
    WindowFonts(const WindowFonts&) = delete;
    WindowFonts& operator=(const WindowFonts&) = delete;

    HFONT gui() const { return gui_; }
    HFONT title() const { return title_; }
    LayoutScale scale() const { return scale_; }

  private:
    HFONT gui_ = nullptr;
    HFONT title_ = nullptr;
    LayoutScale scale_{};
};

// The DPI of the system, which the message font and the check mark's size are given at.
int systemDpi(int index = LOGPIXELSY);

}  // namespace pellomar
