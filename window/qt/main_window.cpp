#include "window/qt/main_window.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>
#include <array>

#include "core/start_up.h"
#include "window/layout_scale.h"
#include "window/qt/enter_push_button.h"
#include "window/qt/left_text_check_box.h"
#include "window/qt/option_accessible.h"
#include "window/qt/option_frame.h"
#include "window/qt/path_field.h"
#include "window/qt/wrapping_radio_button.h"

namespace pellomar {

namespace {

QString toQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Indexed by CheckState; Qt numbers its states in another order.
constexpr std::array<Qt::CheckState, 3> qtCheckStates{Qt::Unchecked, Qt::Checked,
                                                      Qt::PartiallyChecked};

Qt::CheckState toQt(CheckState state) {
    return qtCheckStates[static_cast<std::size_t>(state)];
}

CheckState fromQt(Qt::CheckState state) {
    const auto found = std::find(qtCheckStates.begin(), qtCheckStates.end(), state);
    return static_cast<CheckState>(found - qtCheckStates.begin());
}

QFont titleFont(LayoutScale scale) {
    QFont font(toQt(titleFontFamily));
    font.setPixelSize(titlePixelHeight(scale));
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::SansSerif);  // the system's fallback where the font is missing
    return font;
}

FontMeasure measure(const QFont& font) {
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(toQt(measuredLetters)), metrics.height()};
}

double textWidth(const QFont& font, const QString& caption) {
    return QFontMetricsF(font).size(Qt::TextShowMnemonic, caption).width();
}

QRect toQt(const PixelRect& place) {
    return {place.left, place.top, place.width, place.height};
}

}  // namespace

MainWindow::MainWindow(HostServices& host)
    : host_(host, [this] { showState(); }), state_(host.conventions().toolName) {
    setObjectName(QStringLiteral("frmPellomarTester"));
    setWindowTitle(toQt(windowCaption));
    installOptionAccessibility();

    // The table lists the frame before the option buttons it holds.
    QWidget* frame = nullptr;
    for (const Control& control : controls()) {
        QWidget* widget = createControl(control, frame);
        widget->setObjectName(toQt(control.name));
        if (const std::string name = accessibleNameOf(control); !name.empty()) {
            widget->setAccessibleName(toQt(name));
        }
        if (control.kind == ControlKind::Frame) {
            frame = widget;
        }
        widgets_.push_back(widget);
        listenTo(widgets_.size() - 1);
    }
    placeControls();
    // A label whose buddy is a field gives the field its accessible name.
    for (std::size_t index = 0; index < widgets_.size(); ++index) {
        if (const Control* label = labelOf(controls()[index])) {
            const auto labelIndex = static_cast<std::size_t>(label - controls().data());
            qobject_cast<QLabel*>(widgets_[labelIndex])->setBuddy(widgets_[index]);
        }
    }
    for (const Control* control : tabOrder()) {
        tabChain_.push_back(widgets_[static_cast<std::size_t>(control - controls().data())]);
    }
    for (std::size_t i = 1; i < tabChain_.size(); ++i) {
        setTabOrder(tabChain_[i - 1], tabChain_[i]);
    }
    showState();
}

// The table's twips in pixels of the window's font, which is the user's: nothing is shrunk, the
// window grows with the font instead, and is never made smaller than its controls.
void MainWindow::placeControls() {
    const QFont font = this->font();
    LayoutScale scale = fontScale(measure(font));
    const QFont title = titleFont(scale);
    const QStyle* style = this->style();
    scale = widenedForCaptions(scale, [&](const Control& control) {
        const QString caption = toQt(control.caption);
        switch (control.kind) {
            case ControlKind::Button:
                return textWidth(font, caption) + style->pixelMetric(QStyle::PM_ButtonMargin) +
                       2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth);
            case ControlKind::CheckBox:
                return textWidth(font, caption) + style->pixelMetric(QStyle::PM_IndicatorWidth) +
                       style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + 2;
            default:
                return textWidth(hasTitleFont(control) ? title : font, caption);
        }
    });
    for (std::size_t index = 0; index < widgets_.size(); ++index) {
        const Control& control = controls()[index];
        widgets_[index]->setGeometry(toQt(pixelsOf(control, scale)));
        if (hasTitleFont(control)) {
            widgets_[index]->setFont(title);
        }
    }
    const QSize client(clientWidthPixels(scale), clientHeightPixels(scale));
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

QWidget* MainWindow::createControl(const Control& control, QWidget* frame) {
    QWidget* parent = control.inFrame ? frame : this;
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
    return new QWidget(parent);
}

// What the user did, read off the widget: an edit's text, a check box's new value, a click.
void MainWindow::listenTo(std::size_t index) {
    QWidget* widget = widgets_[index];
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        // Every change of the text, typed or made by an assistive tool, is an edit; showing the
        // state blocks the field's signals, so it never counts as one.
        connect(field, &QLineEdit::textChanged, this,
                [this, index](const QString& text) { onUserInput(index, text.toStdString()); });
    } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        connect(box, &QAbstractButton::clicked, this,
                [this, index, box] { onUserInput(index, fromQt(box->checkState())); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        connect(button, &QAbstractButton::clicked, this,
                [this, index] { onUserInput(index, Click{}); });
    }
}

template <typename Operation>
void MainWindow::handle(Operation operation) {
    // Each operation runs to its end inside its event. While one waits in a modal box or on the
    // opener, timers still run: a click they deliver (a button's animated click, for one) must
    // not start another operation inside it.
    if (busy_) {
        return;
    }
    {
        const QScopedValueRollback<bool> busy(busy_, true);
        operation();
    }
    showState();
}

void MainWindow::onUserInput(std::size_t index, const ControlInput& input) {
    handle([&] { actOnControl(controls()[index], input, state_, host_); });
}

void MainWindow::load() {
    handle([&] { startUp(state_, host_); });
}

void MainWindow::showState() {
    for (std::size_t index = 0; index < widgets_.size(); ++index) {
        const ControlView view = viewOf(controls()[index], state_);
        QWidget* widget = widgets_[index];
        if (auto* field = qobject_cast<QLineEdit*>(widget); field && view.text) {
            const QString text = QString::fromStdString(*view.text);
            if (field->text() != text) {
                const QSignalBlocker quiet(field);
                field->setText(text);
                field->setCursorPosition(0);  // a long path shows its beginning
            }
        }
        if (auto* box = qobject_cast<QCheckBox*>(widget); box && view.check) {
            box->setCheckState(toQt(*view.check));
        } else if (auto* option = qobject_cast<QRadioButton*>(widget); option && view.check) {
            option->setChecked(*view.check == CheckState::Checked);
        }
        widget->setEnabled(view.enabled);
    }
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) {
        return;
    }
    shown_ = true;
    centreOnScreen();
    const auto first = std::find_if(tabChain_.begin(), tabChain_.end(),
                                    [](QWidget* widget) { return widget->isEnabled(); });
    if (first != tabChain_.end()) {
        (*first)->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace pellomar
