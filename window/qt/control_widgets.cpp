#include "window/qt/control_widgets.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <array>

#include "host/qt/name_text.h"
#include "window/qt/enter_push_button.h"
#include "window/qt/left_text_check_box.h"
#include "window/qt/option_frame.h"
#include "window/qt/path_field.h"
#include "window/qt/wrapping_radio_button.h"

namespace pellomar {

namespace {

// Indexed by CheckState; Qt numbers its states in another order.
constexpr std::array<Qt::CheckState, 3> qtCheckStates{Qt::Unchecked, Qt::Checked,
                                                      Qt::PartiallyChecked};

Qt::CheckState qtCheckState(CheckState state) {
    // The enum's value is the index, so CheckState must stay within 0 to 2 and in the order of the
    // table.
    return qtCheckStates[static_cast<std::size_t>(state)];
}

CheckState fromQt(Qt::CheckState state) {
    // The position found is the CheckState value: Qt::Checked, which Qt numbers 2, is found at
    // index 1.
    const auto found = std::find(qtCheckStates.begin(), qtCheckStates.end(), state);
    return static_cast<CheckState>(found - qtCheckStates.begin());
}

QWidget* widgetOfKind(const Control& control, QWidget* parent) {
    const QString caption = toQt(control.caption);
    switch (control.kind) {
        case ControlKind::Label: {
            auto* label = new QLabel(caption, parent);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
        case ControlKind::TextBox:
            return new PathField(parent);
        case ControlKind::Button:
            return new EnterPushButton(caption, parent);
        case ControlKind::Frame:
            return new OptionFrame(caption, parent);
        case ControlKind::OptionButton: {
            auto* option = new WrappingRadioButton(caption, parent);
            // Qt makes exclusive buttons one tab stop; here each option is a stop of its own,
            // and the state, which holds one mode, keeps exactly one of them checked.
            option->setAutoExclusive(false);
            return option;
        }
        case ControlKind::CheckBox:
            return new LeftTextCheckBox(caption, parent);
    }
    // Reached only by a kind that no case names; createWidget can still set names on the result.
    return new QWidget(parent);
}

}  // namespace

QString toQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* createWidget(const Control& control, QWidget* parent) {
    QWidget* widget = widgetOfKind(control, parent);
    widget->setObjectName(toQt(control.name));
    // With no name to set, Qt is left to derive one from the widget's caption or its label.
    if (const std::string name = accessibleNameOf(control); !name.empty()) {
        widget->setAccessibleName(toQt(name));
    }
    return widget;
}

void reportInput(QWidget* widget, QObject* context,
                 std::function<void(const ControlInput&)> report) {
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        // textChanged, not textEdited: an assistive tool's change is an edit too. Showing the
        // state blocks the field's signals, so it never counts as one.
        QObject::connect(field, &QLineEdit::textChanged, context,
                         [report](const QString& text) { report(nameBytes(text)); });
    } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        QObject::connect(box, &QAbstractButton::clicked, context,
                         [report, box] { report(fromQt(box->checkState())); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QObject::connect(button, &QAbstractButton::clicked, context, [report] { report(Click{}); });
    }
}

void showView(QWidget* widget, const ControlView& view) {
    if (auto* field = dynamic_cast<PathField*>(widget); field && view.text) {
        const QString text = nameText(*view.text);
        if (field->text() != text) {
            field->showPath(text);
        }
    }
    if (auto* box = qobject_cast<QCheckBox*>(widget); box && view.check) {
        box->setCheckState(qtCheckState(*view.check));
    } else if (auto* option = qobject_cast<QRadioButton*>(widget); option && view.check) {
        option->setChecked(*view.check == CheckState::Checked);
    }
    widget->setEnabled(view.enabled);
}

}  // namespace pellomar
