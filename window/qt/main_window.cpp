#include "window/qt/main_window.h"

#include <QLabel>
#include <QScreen>

#include <algorithm>

#include "core/start_up.h"
#include "window/qt/control_widgets.h"
#include "window/qt/font_layout.h"
#include "window/qt/option_accessible.h"

namespace pellomar {

MainWindow::MainWindow(HostServices& host)
    : host_(host, [this] { showState(); }), state_(host.conventions().toolName) {
    setObjectName(toQt(windowName));
    setWindowTitle(toQt(windowCaption));
    installOptionAccessibility();

    // The table lists the frame before the option buttons it holds.
    QWidget* frame = nullptr;
    for (const Control& control : controls()) {
        QWidget* widget = createWidget(control, control.inFrame ? frame : this);
        if (control.kind == ControlKind::Frame) {
            frame = widget;
        }
        widgets_.push_back(widget);
        reportInput(widget, this, [this, &control](const ControlInput& input) {
            handle([&] { actOnControl(control, input, state_, host_); });
        });
    }
    // A label whose buddy is a field gives the field its accessible name.
    for (const Control& control : controls()) {
        if (const Control* label = labelOf(control)) {
            qobject_cast<QLabel*>(widgetOf(*label))->setBuddy(widgetOf(control));
        }
    }
    for (std::size_t i = 1; i < tabOrder().size(); ++i) {
        setTabOrder(widgetOf(*tabOrder()[i - 1]), widgetOf(*tabOrder()[i]));
    }
    placeControls();
    showState();
}

QWidget* MainWindow::widgetOf(const Control& control) const {
    return widgets_[static_cast<std::size_t>(&control - controls().data())];
}

// The table's twips in pixels of the window's font, which is the user's: nothing is shrunk, the
// window grows with the font instead, and is never made smaller than its controls.
void MainWindow::placeControls() {
    const FontLayout layout = fontLayout(font(), style());
    for (const Control& control : controls()) {
        const PixelRect place = pixelsOf(control, layout.scale);
        widgetOf(control)->setGeometry(place.left, place.top, place.width, place.height);
        if (hasTitleFont(control)) {
            widgetOf(control)->setFont(layout.title);
        }
    }
    const QSize client(clientWidthPixels(layout.scale), clientHeightPixels(layout.scale));
    setMinimumSize(client);
    resize(client);
    // Placed before it is first shown, so a box of the start-up, which opens over its owner,
    // opens at the centre of the screen too.
    centreOnScreen();
}

// Centred on the screen's work area; a window larger than the work area keeps its title bar and
// its top-left corner on the screen.
void MainWindow::centreOnScreen() {
    const QRect available = screen()->availableGeometry();
    QRect place = frameGeometry();
    place.moveCenter(available.center());
    move(std::max(place.left(), available.left()), std::max(place.top(), available.top()));
}

template <typename Operation>
void MainWindow::handle(Operation operation) {
    if (operations_.run(operation)) {
        showState();
    }
}

void MainWindow::load() {
    handle([&] { startUp(state_, host_); });
}

void MainWindow::showState() {
    for (const Control& control : controls()) {
        showView(widgetOf(control), viewOf(control, state_));
    }
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) {
        return;
    }
    shown_ = true;
    centreOnScreen();
    widgetOf(firstFocus(state_))->setFocus(Qt::OtherFocusReason);
}

}  // namespace pellomar
