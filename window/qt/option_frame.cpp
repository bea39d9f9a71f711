/*
 * Paints the group box by hand, with the title in a strip one text line high and a rounded box
 * filling the rest.
 */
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

    // The half pixel centres the one-pixel outline on whole pixels: with a line height of 13 it
    // runs at 17.5 from the top.
    const QRectF box =
        QRectF(rect().adjusted(0, captionHeight + 4, 0, 0)).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::Window).darker(140));
    painter.setBrush(palette().color(QPalette::Window).lighter(104));
    painter.drawRoundedRect(box, 2, 2);
}

}  // namespace pellomar
