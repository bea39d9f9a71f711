#include "window/layout_scale.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {

constexpr int twipsPerPoint = 20;

// The one frame of the table, which holds the option buttons.
const Control& stampFrame() {
    // The search result is dereferenced directly, so the table must hold a Frame.
    return *std::find_if(controls().begin(), controls().end(),
                         [](const Control& each) { return each.kind == ControlKind::Frame; });
}

// What stands right of the path fields begins at the column of their "..." buttons, which
// overlap the fields' right edge by a pixel.
int rightOfFieldsTwips() {
    int column = clientWidthTwips;
    for (const Control& control : controls()) {
        if (control.action == ControlAction::Browse) {
            column = std::min(column, control.left);
        }
    }
    return column;
}

}  // namespace

LayoutScale fontScale(const FontMeasure& font) {
    constexpr double twipsPerLayoutPixel = 15.0;
    // A font measuring 646 by 26 gives 2 / 15 pixels a twip both ways, so 1500 twips become 200
    // pixels instead of 100.
    return {font.lettersWidth / layoutFont.lettersWidth / twipsPerLayoutPixel,
            font.lineHeight / layoutFont.lineHeight / twipsPerLayoutPixel};
}

LayoutScale widenedForCaptions(LayoutScale scale, const CaptionWidth& captionWidth) {
    for (const Control& control : controls()) {
        if (captionKeepsOneLine(control)) {
            // Whole pixels: a width of at least n pixels in twips rounds to at least n.
            const double needed = std::ceil(captionWidth(control));
            // A caption needing 80.3 pixels counts as 81; in a control of 1200 twips it asks for
            // at least 0.0675. The maximum only ever grows the scale.
            scale.x = std::max(scale.x, needed / control.width);
        }
    }
    return scale;
}

bool captionKeepsOneLine(const Control& control) {
    return control.kind != ControlKind::OptionButton && control.kind != ControlKind::TextBox;
}

int toPixels(int twips, double pixelsPerTwip) {
    return static_cast<int>(std::lround(twips * pixelsPerTwip));
}

PixelRect pixelsOf(const Control& control, LayoutScale scale) {
    return {toPixels(control.left, scale.x), toPixels(control.top, scale.y),
            toPixels(control.width, scale.x), toPixels(control.height, scale.y)};
}

PixelRect clientPixelsOf(const Control& control, LayoutScale scale) {
    PixelRect place = pixelsOf(control, scale);
    if (control.inFrame) {
        // Frame and option are rounded separately and then added, which matches an option widget
        // placed inside an already placed frame.
        const PixelRect frame = pixelsOf(stampFrame(), scale);
        place.left += frame.left;
        place.top += frame.top;
    }
    return place;
}

PixelRect stretchedClientPixelsOf(const Control& control, LayoutScale scale, int extraWidth) {
    static const int rightOfFields = rightOfFieldsTwips();
    PixelRect place = clientPixelsOf(control, scale);
    const int extra = std::max(extraWidth, 0);
    if (control.kind == ControlKind::TextBox && control.field) {
        place.width += extra;
    } else if (control.inFrame || control.left >= rightOfFields) {
        place.left += extra;
    }
    return place;
}

int clientWidthPixels(LayoutScale scale) {
    return toPixels(clientWidthTwips, scale.x);
}

int clientHeightPixels(LayoutScale scale) {
    return toPixels(clientHeightTwips, scale.y);
}

int titlePixelHeight(LayoutScale scale) {
    return toPixels(titleFontPoints * twipsPerPoint, scale.y);
}

}  // namespace pellomar
