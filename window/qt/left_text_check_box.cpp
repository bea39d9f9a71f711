#include "window/qt/left_text_check_box.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace pellomar {

LeftTextCheckBox::LeftTextCheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent) {
    setLayoutDirection(Qt::RightToLeft);
}

bool LeftTextCheckBox::hitButton(const QPoint& position) const {
    return rect().contains(position);
}

void LeftTextCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The mirrored layout puts the box on the right, but the caption still reads left to
    // right: painted right to left, "Write Log File:" would show its colon in front.
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.drawControl(QStyle::CE_CheckBox, option);
}

}  // namespace pellomar
