#include "window/qt/option_frame.h"

#include <QPainter>

namespace pellomar {

OptionFrame::OptionFrame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void OptionFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int captionHeight = fontMetrics().height();
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(0, 0, width(), captionHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, title());

    const QRectF box =
        QRectF(rect().adjusted(0, captionHeight + 4, 0, 0)).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setRenderHint(QPainter::Antialiasing);
    // The border between the window's colour and its text's, so it shows on any palette, a
    // high-contrast one too, where a shade of the window's colour alone may vanish.
    const QColor window = palette().color(QPalette::Window);
    const QColor text = palette().color(QPalette::WindowText);
    const auto between = [&](double share) {
        return QColor::fromRgbF(float(window.redF() + (text.redF() - window.redF()) * share),
                                float(window.greenF() + (text.greenF() - window.greenF()) * share),
                                float(window.blueF() + (text.blueF() - window.blueF()) * share));
    };
    painter.setPen(between(0.35));
    painter.setBrush(window.lighter(104));
    painter.drawRoundedRect(box, 2, 2);
}

}  // namespace pellomar
