#include "host/qt/box_placement.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>

namespace pellomar {

BoxPlacement::BoxPlacement(QWidget* owner) : owner_(owner) {
    QCoreApplication::instance()->installEventFilter(this);
}

// The box is shown sized and not yet placed: its own show event places it only when nothing has
// moved it.
bool BoxPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || owner_ == nullptr || owner_->isVisible()) {
        return false;
    }
    auto* box = qobject_cast<QDialog*>(watched);
    if (box != nullptr && box->isWindow() && box->parentWidget() == owner_ &&
        !box->testAttribute(Qt::WA_Moved)) {
        QRect place = box->frameGeometry();
        place.moveCenter(owner_->frameGeometry().center());
        box->move(place.topLeft());
    }
    return false;
}

}  // namespace pellomar
