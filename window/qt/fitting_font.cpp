#include "window/qt/fitting_font.h"

#include <QFontMetricsF>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <optional>

#include "window/layout.h"

namespace pellomar {

namespace {

// The room a caption leaves inside its control; option buttons and labels wrap, so only a
// caption that must stay on one line counts.
std::optional<int> captionRoom(const Control& control, int dpi, const QStyle* style) {
    const int width = twipsToPixels(control.width, dpi);
    switch (control.kind) {
        case ControlKind::Button:
            return width - 2 * (style->pixelMetric(QStyle::PM_ButtonMargin) +
                                style->pixelMetric(QStyle::PM_DefaultFrameWidth));
        case ControlKind::CheckBox:
            return width - style->pixelMetric(QStyle::PM_IndicatorWidth) -
                   style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) - 2;
        case ControlKind::Frame:
            return width - 16;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Widths are measured once, at the system size, and scaled: every size tried would load a font
// of its own.
QFont fittingFont(QFont font, int dpi, const QStyle* style) {
    constexpr double smallest = 7.0;
    constexpr double hintingSlack = 0.97;
    const QFontMetricsF metrics(font);
    double scale = 1.0;
    for (const Control& control : controls()) {
        if (const auto room = captionRoom(control, dpi, style)) {
            const QString caption = QString::fromUtf8(
                control.caption.data(), static_cast<qsizetype>(control.caption.size()));
            const double width = metrics.size(Qt::TextShowMnemonic, caption).width();
            scale = std::min(scale, *room * hintingSlack / width);
        }
    }
    const double points = std::floor(font.pointSizeF() * scale * 2.0) / 2.0;
    font.setPointSizeF(std::max(std::min(points, font.pointSizeF()), smallest));
    return font;
}

}  // namespace pellomar
