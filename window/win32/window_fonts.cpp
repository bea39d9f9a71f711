#include "window/win32/window_fonts.h"

#include <string>

#include "platform/win32/wide_text.h"

namespace pellomar {

namespace {

// A font selected into the screen's context for as long as it is measured.
class MeasuringContext {
  public:
    explicit MeasuringContext(HFONT font)
        : context_(GetDC(nullptr)), previous_(SelectObject(context_, font)) {}
    ~MeasuringContext() {
        SelectObject(context_, previous_);
        ReleaseDC(nullptr, context_);
    }
    MeasuringContext(const MeasuringContext&) = delete;
    MeasuringContext& operator=(const MeasuringContext&) = delete;

    FontMeasure measure() const {
        const std::wstring letters = toWide(measuredLetters);
        SIZE size{};
        GetTextExtentPoint32W(context_, letters.c_str(), static_cast<int>(letters.size()), &size);
        TEXTMETRICW metrics{};
        GetTextMetricsW(context_, &metrics);
        return {static_cast<double>(size.cx), static_cast<double>(metrics.tmHeight)};
    }

    // One line, with "&" as the access key's mark where the control reads it so.
    int textWidth(std::string_view caption, bool prefix) const {
        const std::wstring text = toWide(caption);
        RECT needed{};
        DrawTextW(context_, text.c_str(), static_cast<int>(text.size()), &needed,
                  DT_CALCRECT | DT_SINGLELINE | (prefix ? 0u : UINT{DT_NOPREFIX}));
        return needed.right - needed.left;
    }

  private:
    HDC context_;
    HGDIOBJ previous_;
};

// The font the user chose for messages and dialogs, at the system's DPI.
LOGFONTW messageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) == FALSE) {
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof metrics.lfMessageFont,
                   &metrics.lfMessageFont);
    }
    return metrics.lfMessageFont;
}

HFONT titleFontOf(int pixelHeight) {
    LOGFONTW title{};
    title.lfHeight = -pixelHeight;
    title.lfWeight = FW_NORMAL;
    title.lfCharSet = DEFAULT_CHARSET;
    const std::wstring family = toWide(titleFontFamily);
    family.copy(title.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&title);
}

}  // namespace

int systemDpi(int index) {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, index);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

// The table's twips in pixels of the user's font at the window's DPI: nothing is shrunk, the
// window grows with the font instead.
WindowFonts::WindowFonts(int dpiX, int dpiY) {
    const int system = systemDpi();
    LOGFONTW chosen = messageFont();
    chosen.lfHeight = MulDiv(chosen.lfHeight, dpiY, system);
    gui_ = CreateFontIndirectW(&chosen);
    scale_ = fontScale(MeasuringContext(gui_).measure());
    title_ = titleFontOf(titlePixelHeight(scale_));

    const MeasuringContext gui(gui_);
    const MeasuringContext title(title_);
    // The check mark's size is given at the system's DPI.
    const int checkMark = MulDiv(GetSystemMetrics(SM_CXMENUCHECK), dpiX, system);
    scale_ = widenedForCaptions(scale_, [&](const Control& control) -> double {
        switch (control.kind) {
            case ControlKind::Button:
                return gui.textWidth(control.caption, true) + MulDiv(8, dpiX, 96);
            case ControlKind::CheckBox:
                return gui.textWidth(control.caption, true) + checkMark + MulDiv(6, dpiX, 96);
            case ControlKind::Frame:
                return gui.textWidth(control.caption, true) + MulDiv(18, dpiX, 96);
            default:
                return (hasTitleFont(control) ? title : gui).textWidth(control.caption, false);
        }
    });
}

WindowFonts::~WindowFonts() {
    DeleteObject(gui_);
    DeleteObject(title_);
}

}  // namespace pellomar
