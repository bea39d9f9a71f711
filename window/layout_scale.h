#pragma once

#include <functional>
#include <string_view>

#include "window/layout.h"

namespace pellomar {

// The window's default font as its toolkit measures it, in pixels at the screen's DPI: the width
// of `measuredLetters` written in a row, and the height of a line.
struct FontMeasure {
    double lettersWidth;
    double lineHeight;
};

// The letters Windows averages for a font's dialog units.
inline constexpr std::string_view measuredLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The font the table was drawn for, 8 pt MS Sans Serif at 96 DPI, where 15 twips make a pixel.
inline constexpr FontMeasure layoutFont{323.0, 13.0};

// Pixels a twip, across and down.
struct LayoutScale {
    double x;
    double y;
};

// The pixels a control's caption takes on one line with what the control draws beside it (a
// check mark, a button's margins), in the window's font.
using CaptionWidth = std::function<double(const Control&)>;

// Twips become pixels through the window's default font, as dialog units do on Windows: its
// metrics against the layout font's, so a larger font or a higher DPI grows the whole window
// with it.
LayoutScale fontScale(const FontMeasure& font);
// The scale grown across where a caption that keeps one line would not fit its control: a font
// of other proportions than the layout font's may need more room for some captions.
LayoutScale widenedForCaptions(LayoutScale scale, const CaptionWidth& captionWidth);

// Buttons, check boxes, the frame and the labels keep their caption on one line; the option
// buttons' captions wrap within their taller controls.
bool captionKeepsOneLine(const Control& control);

struct PixelRect {
    int left;
    int top;
    int width;
    int height;
    bool operator==(const PixelRect&) const = default;
};

// Rounded half away from zero, as MulDiv does.
int toPixels(int twips, double pixelsPerTwip);
// A control's place in its parent: the frame for the option buttons, else the client area.
PixelRect pixelsOf(const Control& control, LayoutScale scale);
// The control's place in the window's client area.
PixelRect clientPixelsOf(const Control& control, LayoutScale scale);
// The control's place in a client area widened by extraWidth pixels beyond the layout's width:
// the path fields take the extra width and whatever stands right of them moves along, so order
// and tab order stay as they are. Heights never stretch.
PixelRect stretchedClientPixelsOf(const Control& control, LayoutScale scale, int extraWidth);
int clientWidthPixels(LayoutScale scale);
int clientHeightPixels(LayoutScale scale);
// The title's character height: its 24 points grow with the layout.
int titlePixelHeight(LayoutScale scale);

}  // namespace pellomar
