#include "window/qt/path_field.h"

#include <QKeyEvent>

namespace pellomar {

PathField::PathField(QWidget* parent) : QLineEdit(parent) {}

void PathField::keyPressEvent(QKeyEvent* event) {
    // Shortcuts come first, so an Alt+letter that reaches the field belongs to no available
    // button. AltGr arrives as its own modifier, or as Ctrl+Alt, and still types.
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if ((modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) &&
        !event->text().isEmpty() && event->text().front().isPrint()) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace pellomar
