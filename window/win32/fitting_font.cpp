#include "window/win32/fitting_font.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "host/win32/wide_text.h"
#include "window/layout.h"

namespace pellomar {

namespace {

// The room a caption leaves inside its control, in pixels; option buttons and labels wrap, so
// only a caption that must stay on one line counts.
std::optional<int> captionRoom(const Control& control, int dpiX, int systemDpi) {
    const int width = MulDiv(control.width, dpiX, 1440);
    switch (control.kind) {
        case ControlKind::Button:
            return width - MulDiv(8, dpiX, 96);
        case ControlKind::CheckBox:
            // The check mark's size is given at the system's DPI.
            return width - MulDiv(GetSystemMetrics(SM_CXMENUCHECK), dpiX, systemDpi) -
                   MulDiv(6, dpiX, 96);
        case ControlKind::Frame:
            return width - MulDiv(18, dpiX, 96);
        default:
            return std::nullopt;
    }
}

// Whether every one-line caption fits in that font; DrawTextW reads "&" as the access key mark.
bool everyCaptionFits(const LOGFONTW& font, int dpiX) {
    HDC screen = GetDC(nullptr);
    const int systemDpi = GetDeviceCaps(screen, LOGPIXELSX);
    HFONT handle = CreateFontIndirectW(&font);
    const HGDIOBJ previous = SelectObject(screen, handle);
    bool fits = true;
    for (const Control& control : controls()) {
        const std::optional<int> room = captionRoom(control, dpiX, systemDpi > 0 ? systemDpi : 96);
        if (!room) {
            continue;
        }
        const std::wstring caption = toWide(std::string(control.caption));
        RECT needed{};
        DrawTextW(screen, caption.c_str(), -1, &needed, DT_CALCRECT | DT_SINGLELINE);
        if (needed.right - needed.left > *room) {
            fits = false;
            break;
        }
    }
    SelectObject(screen, previous);
    DeleteObject(handle);
    ReleaseDC(nullptr, screen);
    return fits;
}

}  // namespace

LOGFONTW fittingFont(LOGFONTW font, int dpiX, int dpiY) {
    const int smallest = MulDiv(6, dpiY, 72);
    const int sign = font.lfHeight < 0 ? -1 : 1;
    while (std::abs(font.lfHeight) > smallest && !everyCaptionFits(font, dpiX)) {
        font.lfHeight -= sign;
        font.lfWidth = 0;
    }
    return font;
}

}  // namespace pellomar
