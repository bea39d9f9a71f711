#include "window/qt/option_accessible.h"

#include <QAccessibleWidget>

#include "window/qt/wrapping_radio_button.h"

namespace pellomar {

namespace {

class OptionAccessible final : public QAccessibleWidget {
  public:
    explicit OptionAccessible(WrappingRadioButton* option)
        : QAccessibleWidget(option, QAccessible::RadioButton) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = option()->isChecked();
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && option()->accessibleName().isEmpty()) {
            return QString(option()->text()).remove(QLatin1Char('&'));
        }
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << pressAction();
    }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            option()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

  private:
    WrappingRadioButton* option() const { return static_cast<WrappingRadioButton*>(widget()); }
};

QAccessibleInterface* optionInterface(const QString&, QObject* object) {
    if (auto* option = dynamic_cast<WrappingRadioButton*>(object)) {
        return new OptionAccessible(option);
    }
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
