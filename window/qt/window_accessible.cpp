#include "window/qt/window_accessible.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace pellomar {

namespace {

// Asked while the window is still being made, so it is known by its class name and its flags:
// the boxes and dialogs are classes of their own.
QAccessibleInterface* windowInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("QWidget") && object->isWidgetType() &&
        static_cast<QWidget*>(object)->isWindow()) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

void installWindowAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(windowInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace pellomar
