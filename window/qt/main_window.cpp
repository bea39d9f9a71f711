#include "window/qt/main_window.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>

#include "core/start_up.h"
#include "window/centring.h"
#include "window/qt/control_widgets.h"
#include "window/qt/font_layout.h"
#include "window/qt/option_accessible.h"
#include "window/qt/window_accessible.h"

namespace pellomar {

namespace {

// The room the table leaves between the window's left edge and the title.
constexpr int tableMarginTwips = 120;

// The window reveals each control the keyboard reaches itself; Qt's own reveal after a Tab would
// scroll a field's cursor in view, cutting off the field it stands at the end of.
class ClientScroller final : public QScrollArea {
  public:
    explicit ClientScroller(QWidget* parent) : QScrollArea(parent) {}

  protected:
    bool focusNextPrevChild(bool next) override { return QFrame::focusNextPrevChild(next); }
};

// The scroll bar's value that shows from `first` to `last` in a view `view` wide, with `margin`
// around where it fits; a stretch larger than the view shows its beginning.
int scrolledToShow(int value, int view, int first, int last, int margin) {
    const int around = std::clamp((view - (last - first + 1)) / 2, 0, margin);
    value = std::max(value, last + around + 1 - view);
    return std::min(value, first - around);
}

}  // namespace

MainWindow::MainWindow(HostServices& host)
    : host_(host, [this] { showState(); }),
      state_(host.conventions().toolName),
      scroller_(new ClientScroller(this)),
      client_(new QWidget(scroller_)) {
    setObjectName(toQt(windowName));
    setWindowTitle(toQt(windowCaption));
    installOptionAccessibility();
    installWindowAccessibility();

    // The client area is no stop of the tab order; its scroll bars follow the focus instead.
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setWidgetResizable(true);
    scroller_->setWidget(client_);
    client_->installEventFilter(this);

    // The table lists the frame before the option buttons it holds.
    QWidget* frame = nullptr;
    for (const Control& control : controls()) {
        QWidget* widget = createWidget(control, control.inFrame ? frame : client_);
        if (control.kind == ControlKind::Frame) {
            frame = widget;
        }
        widgets_.push_back(widget);
        widget->installEventFilter(this);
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
    layOut();
    fitOnScreen();
    // Placed before it is first shown, so a box of the start-up, which opens over its owner,
    // opens at the centre of the screen too.
    centreOnScreen();
    showState();
    laidOut_ = true;
}

QWidget* MainWindow::widgetOf(const Control& control) const {
    return widgets_[static_cast<std::size_t>(&control - controls().data())];
}

// The table's twips in pixels of the window's font, which is the user's: nothing is shrunk, the
// layout grows with the font instead, and the client area is never smaller than the layout.
void MainWindow::layOut() {
    // Measured at the DPI of the window's own screen, which may not be the first screen's.
    const FontLayout layout = fontLayout(QFont(font(), this), style());
    scale_ = layout.scale;
    for (const Control& control : controls()) {
        if (hasTitleFont(control)) {
            widgetOf(control)->setFont(layout.title);
        }
    }
    layoutSize_ = QSize(clientWidthPixels(scale_), clientHeightPixels(scale_));
    client_->setMinimumSize(layoutSize_);
    // The scroll area sizes its widget again on each resize of it, and not on a new minimum.
    client_->resize(layoutSize_.expandedTo(scroller_->viewport()->size()));
    placeControls();
}

// The path fields take whatever the client area has beyond the layout's width.
void MainWindow::placeControls() {
    const int extraWidth = client_->width() - layoutSize_.width();
    for (const Control& control : controls()) {
        QWidget* widget = widgetOf(control);
        PixelRect place = stretchedClientPixelsOf(control, scale_, extraWidth);
        if (control.inFrame) {  // the frame, placed before them, is their parent
            place.left -= widget->parentWidget()->x();
            place.top -= widget->parentWidget()->y();
        }
        widget->setGeometry(place.left, place.top, place.width, place.height);
    }
}

// The whole control in view, with the table's own margin around it where there is room. Qt's
// ensureWidgetVisible would show a field's cursor alone.
void MainWindow::reveal(QWidget* widget) {
    const QRect place(widget->mapTo(client_, QPoint(0, 0)), widget->size());
    const QSize view = scroller_->viewport()->size();
    const int margin = toPixels(tableMarginTwips, scale_.x);
    QScrollBar* across = scroller_->horizontalScrollBar();
    QScrollBar* down = scroller_->verticalScrollBar();
    across->setValue(
        scrolledToShow(across->value(), view.width(), place.left(), place.right(), margin));
    down->setValue(
        scrolledToShow(down->value(), view.height(), place.top(), place.bottom(), margin));
}

// The largest control fits whole between the scroll bars, so scrolling brings any one into view.
QSize MainWindow::smallestSize() const {
    QSize largest;
    for (const Control& control : controls()) {
        const PixelRect place = pixelsOf(control, scale_);
        largest = largest.expandedTo(QSize(place.width, place.height));
    }
    const int bar = scroller_->verticalScrollBar()->sizeHint().width();
    return (largest + QSize(bar, bar)).boundedTo(layoutSize_).boundedTo(sizeOnScreen());
}

// The layout's size where it fits the work area; else as much of the work area as it needs, with
// room for the scroll bars that then show.
QSize MainWindow::sizeOnScreen() const {
    const QRect outer = outerPlace();
    const QSize room = screen()->availableGeometry().size() - (outer.size() - size());
    const int downBar = scroller_->verticalScrollBar()->sizeHint().width();
    const int acrossBar = scroller_->horizontalScrollBar()->sizeHint().height();
    bool across = layoutSize_.width() > room.width();
    const bool down = layoutSize_.height() + (across ? acrossBar : 0) > room.height();
    across = across || layoutSize_.width() + (down ? downBar : 0) > room.width();
    return QSize(std::min(layoutSize_.width() + (down ? downBar : 0), room.width()),
                 std::min(layoutSize_.height() + (across ? acrossBar : 0), room.height()));
}

// Sized for the layout and kept on the work area, its title bar and top-left corner first.
void MainWindow::fitOnScreen() {
    if (const QWindow* window = windowHandle()) {
        fittedFrame_ = window->frameMargins();
    }
    setMinimumSize(smallestSize());
    resize(sizeOnScreen());
    const QRect available = screen()->availableGeometry();
    const QRect place = outerPlace();
    const int left = std::min(place.left(), available.right() + 1 - place.width());
    const int top = std::min(place.top(), available.bottom() + 1 - place.height());
    move(std::max(left, available.left()), std::max(top, available.top()));
}

// The window with its frame, which the window system tells before the window is first drawn,
// but the widget only afterwards.
QRect MainWindow::outerPlace() const {
    const QWindow* window = windowHandle();
    return window == nullptr ? frameGeometry() : geometry().marginsAdded(window->frameMargins());
}

void MainWindow::centreOnScreen() {
    const QRect available = screen()->availableGeometry();
    const QRect outer = outerPlace();
    const PixelRect place =
        centredOnWorkArea({available.x(), available.y(), available.width(), available.height()},
                          outer.width(), outer.height());
    move(place.left, place.top);
}

void MainWindow::layOutAnew() {
    layOut();
    fitOnScreen();
    if (!shown_) {
        centreOnScreen();
    }
}

// Another screen, or a new DPI of this one, lays the window out anew in its font there.
void MainWindow::followScreen() {
    QWindow* window = windowHandle();
    const auto watchDpi = [this](QScreen* screen) {
        QObject::disconnect(dpiWatch_);
        if (screen != nullptr) {
            dpiWatch_ = QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, this,
                                         [this] { layOutAnew(); });
        }
    };
    QObject::connect(window, &QWindow::screenChanged, this, [this, watchDpi](QScreen* screen) {
        watchDpi(screen);
        layOutAnew();
    });
    watchDpi(window->screen());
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
    followScreen();
    fitOnScreen();
    centreOnScreen();
    widgetOf(firstFocus(state_))->setFocus(Qt::OtherFocusReason);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    scroller_->setGeometry(rect());
    fitOnceTheFrameIsKnown();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    fitOnceTheFrameIsKnown();
}

// A window manager tells the frame's size only once the window is framed, after it was first
// placed: fitted and centred again then, the frame too stays on the work area.
void MainWindow::fitOnceTheFrameIsKnown() {
    if (!shown_ || frameKnown_ || windowHandle()->frameMargins() == fittedFrame_) {
        return;
    }
    frameKnown_ = true;
    fitOnScreen();
    centreOnScreen();
}

// The user's font changed while the program runs: the layout grows or shrinks with it.
void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (laidOut_ && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
        layOutAnew();
    }
}

// A control the keyboard reaches, by Tab, an arrow key or its access key, scrolls into view; a
// click does not move what is under the pointer.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) {
        placeControls();
    } else if (watched != client_ && watched->isWidgetType()) {
        const bool byKeyboard = event->type() == QEvent::FocusIn &&
                                static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason;
        if (byKeyboard || event->type() == QEvent::Shortcut) {
            reveal(static_cast<QWidget*>(watched));
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace pellomar
