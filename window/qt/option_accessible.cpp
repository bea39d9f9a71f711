/*
 * Gives radio buttons an accessible interface that reports their role, checked state, name and
 * press action. Qt calls the installed factory with the object's class name and then those of its
 * base classes, so derived radio buttons get the interface too.
 */
#include "window/qt/option_accessible.h"

#include <QAccessibleWidget>

#include <QRadioButton>

namespace pellomar {

namespace {

class OptionAccessible final : public QAccessibleWidget {
  public:
    explicit OptionAccessible(QRadioButton* option)
        : QAccessibleWidget(option, QAccessible::RadioButton) {}

    QAccessible::State state() const override {
        // The base class knows nothing of buttons, so both check flags are added here.
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = option()->isChecked();
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && option()->accessibleName().isEmpty()) {
            // The mnemonic marker is not read out: "&Copy" becomes "Copy". A name set on the
            // widget takes precedence through the base class.
            return QString(option()->text()).remove(QLatin1Char('&'));
        }
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << pressAction();
    }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            // click() emits clicked as a mouse click would, so handlers connected to the button
            // run, and a disabled button ignores it.
            option()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

  private:
    QRadioButton* option() const { return static_cast<QRadioButton*>(widget()); }
};

// Asked while the button is still being made, so its class is known by name alone: every radio
// button of the program is a stamp option.
QAccessibleInterface* optionInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("QRadioButton") && object->isWidgetType()) {
        return new OptionAccessible(static_cast<QRadioButton*>(object));
    }
    // Null lets Qt go on to its other factories.
    return nullptr;
}

}  // namespace

void installOptionAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(optionInterface);
        return true;
    }();
    (void)installed;
}

}  // namespace pellomar
