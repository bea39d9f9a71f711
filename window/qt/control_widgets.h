#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <string_view>

#include "window/control_binding.h"
#include "window/layout.h"

namespace pellomar {

QString toQt(std::string_view text);

// The widget of a control of the table, by its kind, with its caption and accessible name.
QWidget* createWidget(const Control& control, QWidget* parent);

// Hands `report` what the user did to the widget: an edit's new text (typed or written by an
// assistive tool), a check box's new value, a click.
void reportInput(QWidget* widget, QObject* context,
                 std::function<void(const ControlInput&)> report);

// Shows a control's view on its widget; never reported as the user's input.
void showView(QWidget* widget, const ControlView& view);

}  // namespace pellomar
