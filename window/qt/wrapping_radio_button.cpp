/*
 * Draws a radio button whose caption wraps, and lets the arrow keys move among the options of one
 * parent. An arrow key clicks the neighbouring option, so the choice reaches handlers of clicked
 * just as a mouse click does.
 */
#include "window/qt/wrapping_radio_button.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>

namespace pellomar {

WrappingRadioButton::WrappingRadioButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {}

bool WrappingRadioButton::hitButton(const QPoint& position) const {
    // Lets a click on any wrapped line or empty part of the control count.
    return rect().contains(position);
}

void WrappingRadioButton::keyPressEvent(QKeyEvent* event) {
    int step = 0;
    switch (event->key()) {
        case Qt::Key_Down:
        case Qt::Key_Right:
            step = 1;
            break;
        case Qt::Key_Up:
        case Qt::Key_Left:
            step = -1;
            break;
        default:
            return QRadioButton::keyPressEvent(event);
    }
    QList<QRadioButton*> options =
        parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    // Child order need not follow the screen, so the options are sorted by height; this relies on
    // them being stacked in one column.
    std::sort(options.begin(), options.end(),
              [](const QRadioButton* a, const QRadioButton* b) { return a->y() < b->y(); });
    const qsizetype count = options.size();
    // Adding the count keeps the sum from going negative: Up on the first of three gives (0 - 1 +
    // 3) % 3 = 2, the last.
    const qsizetype next = (options.indexOf(this) + step + count) % count;
    options[next]->setFocus(Qt::TabFocusReason);
    options[next]->click();
}

void WrappingRadioButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    const bool focused = option.state & QStyle::State_HasFocus;

    // The indicator alone; the caption is drawn below, wrapped.
    option.text.clear();
    // Otherwise the style could draw its own focus mark around the emptied caption.
    option.state &= ~QStyle::State_HasFocus;
    painter.drawControl(QStyle::CE_RadioButton, option);

    const QRect area = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    painter.drawItemText(area, flags, option.palette, isEnabled(), caption, QPalette::WindowText);
    if (focused) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Clipped to the widget, since the extra pixel on each side could reach past its edge.
        focus.rect = painter.boundingRect(area, flags, caption).adjusted(-1, 0, 1, 0) & rect();
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace pellomar
