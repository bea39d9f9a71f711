/*
 * Measures the window's font and derives the layout from it in a fixed order: the scale, the
 * title's font, then the scale widened for captions. A caption's width is measured as it is drawn,
 * with its mnemonic marker hidden, plus the room the style needs beside it.
 */
#include "window/qt/font_layout.h"

#include <QFontMetricsF>
#include <QStyle>

#include "window/qt/control_widgets.h"

namespace pellomar {

namespace {

QFont titleFont(LayoutScale scale) {
    QFont font(toQt(titleFontFamily));
    // Set in pixels because the scale already includes the DPI: 24 points at 1 / 15 pixels a twip
    // are 32 pixels.
    font.setPixelSize(titlePixelHeight(scale));
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::SansSerif);  // the system's fallback where the font is missing
    return font;
}

double textWidth(const QFont& font, std::string_view caption) {
    return QFontMetricsF(font).size(Qt::TextShowMnemonic, toQt(caption)).width();
}

}  // namespace

FontLayout fontLayout(const QFont& font, const QStyle* style) {
    const QFontMetricsF metrics(font);
    FontLayout layout{
        fontScale({metrics.horizontalAdvance(toQt(measuredLetters)), metrics.height()}), {}};
    // Must come before the widening, whose callback measures with this font. Widening changes only
    // x and the title's size uses y, so the font stays right.
    layout.title = titleFont(layout.scale);
    layout.scale = widenedForCaptions(layout.scale, [&](const Control& control) {
        switch (control.kind) {
            case ControlKind::Button:
                return textWidth(font, control.caption) +
                       style->pixelMetric(QStyle::PM_ButtonMargin) +
                       2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
            case ControlKind::CheckBox:
                return textWidth(font, control.caption) +
                       style->pixelMetric(QStyle::PM_IndicatorWidth) +
                       style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + 2;
            default:
                return textWidth(hasTitleFont(control) ? layout.title : font, control.caption);
        }
    });
    return layout;
}

}  // namespace pellomar
