#include "window/qt/main_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/run_procedure.h"
#include "core/start_up.h"
#include "window/document_opener.h"
#include "window/file_picker.h"
#include "window/qt/left_text_check_box.h"
#include "window/qt/option_frame.h"
#include "window/qt/wrapping_radio_button.h"

namespace pellomar {

namespace {

QString toQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

Qt::CheckState toQt(CheckState state) {
    switch (state) {
        case CheckState::Unchecked:
            return Qt::Unchecked;
        case CheckState::Checked:
            return Qt::Checked;
        case CheckState::Grayed:
            break;
    }
    return Qt::PartiallyChecked;
}

CheckState fromQt(Qt::CheckState state) {
    switch (state) {
        case Qt::Unchecked:
            return CheckState::Unchecked;
        case Qt::Checked:
            return CheckState::Checked;
        case Qt::PartiallyChecked:
            break;
    }
    return CheckState::Grayed;
}

QFont titleFont() {
    QFont font(toQt(titleFontFamily), titleFontPoints, QFont::Normal);
    font.setStyleHint(QFont::SansSerif);  // the system's fallback where the font is missing
    return font;
}

// The room a caption leaves inside its control; option buttons and labels wrap, so only a
// caption that must stay on one line counts.
std::optional<int> captionRoom(const Control& control, int dpi, const QStyle* style) {
    const int width = twipsToPixels(control.width, dpi);
    switch (control.kind) {
        case ControlKind::Button:
            return width - 2 * (style->pixelMetric(QStyle::PM_ButtonMargin) +
                                style->pixelMetric(QStyle::PM_DefaultFrameWidth));
        case ControlKind::CheckBox:
            return width - style->pixelMetric(QStyle::PM_IndicatorWidth) -
                   style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) - 2;
        case ControlKind::Frame:
            return width - 16;
        default:
            return std::nullopt;
    }
}

// The table was laid out for a smaller system font than most Linux desktops use: the window's
// font shrinks, in half points, until every one-line caption fits its control. Widths are
// measured once, at the system size, and scaled: every size tried would load a font of its own.
QFont fittingFont(QFont font, int dpi, const QStyle* style) {
    constexpr double smallest = 7.0;
    constexpr double hintingSlack = 0.97;
    const QFontMetricsF metrics(font);
    double scale = 1.0;
    for (const Control& control : controls()) {
        if (const auto room = captionRoom(control, dpi, style)) {
            const double width = metrics.size(Qt::TextShowMnemonic, toQt(control.caption)).width();
            scale = std::min(scale, *room * hintingSlack / width);
        }
    }
    const double points = std::floor(font.pointSizeF() * scale * 2.0) / 2.0;
    font.setPointSizeF(std::max(std::min(points, font.pointSizeF()), smallest));
    return font;
}

QRect pixelsOf(const Control& control, int dpi) {
    return {twipsToPixels(control.left, dpi), twipsToPixels(control.top, dpi),
            twipsToPixels(control.width, dpi), twipsToPixels(control.height, dpi)};
}

}  // namespace

MainWindow::MainWindow(WindowedHost& host) : host_(host), state_(host.conventions().toolName) {
    setObjectName(QStringLiteral("frmPellomarTester"));
    setWindowTitle(toQt(windowCaption));
    const int dpi = qRound(screen()->logicalDotsPerInch());
    resize(twipsToPixels(clientWidthTwips, dpi), twipsToPixels(clientHeightTwips, dpi));
    setFont(fittingFont(font(), dpi, style()));

    // The frame first, so the option buttons have their parent; then every control in tab
    // order, which is also the order in which Tab visits them.
    std::vector<const Control*> inTabOrder;
    for (const Control& control : controls()) {
        inTabOrder.push_back(&control);
    }
    std::stable_sort(inTabOrder.begin(), inTabOrder.end(), [](const Control* a, const Control* b) {
        return (a->kind == ControlKind::Frame) > (b->kind == ControlKind::Frame) ||
               ((a->kind == ControlKind::Frame) == (b->kind == ControlKind::Frame) &&
                a->tabIndex < b->tabIndex);
    });
    for (const Control* control : inTabOrder) {
        if (control->hidden) {
            continue;  // txtLog: logPath lives in the state
        }
        QWidget* widget = createControl(*control);
        widget->setObjectName(toQt(control->name));
        widget->setGeometry(pixelsOf(*control, dpi));
        wireControl(*control, widget);
    }
    for (const Control* control : tabOrder()) {
        tabChain_.push_back(findChild<QWidget*>(toQt(control->name)));
    }
    for (std::size_t i = 1; i < tabChain_.size(); ++i) {
        setTabOrder(tabChain_[i - 1], tabChain_[i]);
    }
    host_.attachWindow(this, [this] { showState(); });
    showState();
}

QWidget* MainWindow::createControl(const Control& control) {
    QWidget* parent = control.inFrame ? frame_ : this;
    const QString caption = toQt(control.caption);
    switch (control.kind) {
        case ControlKind::Label: {
            auto* label = new QLabel(caption, parent);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            if (control.name == "Title") {
                label->setFont(titleFont());
            } else {
                label->setWordWrap(true);
            }
            return label;
        }
        case ControlKind::TextBox: {
            auto* field = new QLineEdit(parent);
            fields_[*control.field] = field;
            return field;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(caption, parent);
            button->setAutoDefault(false);  // Enter acts only on the focused control
            button->setDefault(false);
            if (control.action == ControlAction::OpenLog) {
                cmdOpenLog_ = button;
            }
            return button;
        }
        case ControlKind::Frame:
            frame_ = new OptionFrame(caption, parent);
            return frame_;
        case ControlKind::OptionButton: {
            auto* option = new WrappingRadioButton(caption, parent);
            // Qt makes exclusive buttons one tab stop; here each option is a stop of its own,
            // and the state, which holds one mode, keeps exactly one of them checked.
            option->setAutoExclusive(false);
            options_.emplace_back(option, *control.stampMode);
            return option;
        }
        case ControlKind::CheckBox: {
            auto* box = new LeftTextCheckBox(caption, parent);
            (control.action == ControlAction::WriteLog ? chkLog_ : chkProgress_) = box;
            return box;
        }
    }
    return new QWidget(parent);
}

void MainWindow::wireControl(const Control& control, QWidget* widget) {
    auto* button = qobject_cast<QAbstractButton*>(widget);
    switch (control.action) {
        case ControlAction::None:
            if (auto* field = qobject_cast<QLineEdit*>(widget)) {
                // textEdited, not textChanged: showing the state must not count as an edit.
                const std::size_t index = *control.field;
                connect(field, &QLineEdit::textEdited, this, [this, index](const QString& text) {
                    state_.paths[index] = text.toStdString();
                });
            }
            break;
        case ControlAction::Browse: {
            const int index = static_cast<int>(*control.field);
            connect(button, &QAbstractButton::clicked, this,
                    [this, index] { handle([&] { browse(index, state_, host_); }); });
            break;
        }
        case ControlAction::Execute:
            connect(button, &QAbstractButton::clicked, this,
                    [this] { handle([&] { runTool(state_, host_); }); });
            break;
        case ControlAction::OpenInputPdf:
            connect(button, &QAbstractButton::clicked, this,
                    [this] { handle([&] { openInputPdf(state_, host_); }); });
            break;
        case ControlAction::OpenOutputPdf:
            connect(button, &QAbstractButton::clicked, this,
                    [this] { handle([&] { openOutputPdf(state_, host_); }); });
            break;
        case ControlAction::OpenLog:
            connect(button, &QAbstractButton::clicked, this,
                    [this] { handle([&] { openLog(state_, host_); }); });
            break;
        case ControlAction::WriteLog:
            connect(button, &QAbstractButton::clicked, this,
                    [this] { handle([&] { state_.setWriteLog(fromQt(chkLog_->checkState())); }); });
            break;
        case ControlAction::LogProgress:
            connect(button, &QAbstractButton::clicked, this, [this] {
                handle([&] { state_.setLogProgress(fromQt(chkProgress_->checkState())); });
            });
            break;
        case ControlAction::ChooseStamp: {
            const StampMode mode = *control.stampMode;
            connect(button, &QAbstractButton::clicked, this,
                    [this, mode] { handle([&] { state_.setStampMode(mode); }); });
            break;
        }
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

void MainWindow::load() {
    handle([&] { startUp(state_, host_); });
}

void MainWindow::showState() {
    for (std::size_t i = 0; i < fieldCount; ++i) {
        const QString text = QString::fromStdString(state_.paths[i]);
        if (fields_[i]->text() != text) {
            fields_[i]->setText(text);
            fields_[i]->setCursorPosition(0);  // a long path shows its beginning
        }
    }
    chkLog_->setCheckState(toQt(state_.writeLog));
    chkProgress_->setCheckState(toQt(state_.logProgress));
    chkProgress_->setEnabled(state_.logProgressEnabled);
    cmdOpenLog_->setEnabled(state_.openLogEnabled);
    for (auto& [option, mode] : options_) {
        option->setChecked(state_.stampMode == mode);
    }
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) {
        return;
    }
    shown_ = true;
    const QRect available = screen()->availableGeometry();
    move(available.center() - rect().center());
    const auto first = std::find_if(tabChain_.begin(), tabChain_.end(),
                                    [](QWidget* widget) { return widget->isEnabled(); });
    if (first != tabChain_.end()) {
        (*first)->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace pellomar
