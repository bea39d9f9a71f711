#include "window/qt/enter_push_button.h"

#include <QKeyEvent>

namespace pellomar {

EnterPushButton::EnterPushButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
    // Qt's own Enter handling belongs to default buttons, which this window has none of.
    setAutoDefault(false);
    setDefault(false);
}

void EnterPushButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers others = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && others == Qt::NoModifier && !event->isAutoRepeat()) {
        animateClick();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace pellomar
