// The second floor for pellomar-tester: the same 27 controls with the same captions, fonts and
// geometry, written plainly with Qt's stock widgets: no state, no rules, no host. Execute (its
// click or Alt+E) does the bare window's job: the log name prompt, a box with the command, a
// detached start, a box reporting it.
//   plain_window_qt TOOL ARGUMENTS...
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <array>

#include "core/messages.h"
#include "window/layout_scale.h"
#include "window/qt/control_widgets.h"
#include "window/qt/font_layout.h"

using namespace pellomar;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList command = QApplication::arguments().mid(1);
    // Declared after the application, so it is destroyed first, and it deletes the widgets created
    // below, directly or through the frame.
    QWidget window;
    window.setWindowTitle(toQt(windowCaption));

    // The program's own scale and title font: the same geometry, drawn plainly.
    const FontLayout layout = fontLayout(window.font(), window.style());
    const LayoutScale scale = layout.scale;
    const QFont& title = layout.title;

    // Indexed by a text box's field; value(0) gives an empty string when no tool was named, where
    // first() would need a non-empty list.
    const std::array<QString, 5> texts{command.value(0), QStringLiteral("FDF_demo.pdf"),
                                       QStringLiteral("FDF_demo.fdf"), QString(),
                                       QStringLiteral("PellomarOutput.pdf")};
    // Filled when the loop meets the frame, so controls() has to list the frame before what it
    // holds: a control with a null parent would be a top-level window of its own and not appear in
    // this one.
    QWidget* frame = nullptr;
    QPushButton* execute = nullptr;
    for (const Control& control : controls()) {
        QWidget* parent = control.inFrame ? frame : &window;
        const QString caption = toQt(control.caption);
        QWidget* widget = nullptr;
        switch (control.kind) {
            case ControlKind::Label:
                widget = new QLabel(caption, parent);
                break;
            case ControlKind::TextBox:
                // Reads field unchecked: each text box must carry one, from 0 to 4.
                widget = new QLineEdit(texts[*control.field], parent);
                break;
            case ControlKind::Button: {
                auto* button = new QPushButton(caption, parent);
                button->setAutoDefault(false);
                button->setEnabled(control.action != ControlAction::OpenLog);
                if (control.action == ControlAction::Execute) {
                    execute = button;
                }
                widget = button;
                break;
            }
            case ControlKind::Frame:
                widget = frame = new QGroupBox(caption, parent);
                break;
            case ControlKind::OptionButton: {
                auto* option = new QRadioButton(caption, parent);
                // Radio buttons with the same parent exclude each other, so checking this one is
                // enough to set the group's start.
                option->setChecked(control.stampMode == StampMode::NoStamp);
                widget = option;
                break;
            }
            case ControlKind::CheckBox: {
                auto* box = new QCheckBox(caption, parent);
                // Puts the box to the right of its caption, as BS_LEFTTEXT does in the Win32
                // floor.
                box->setLayoutDirection(Qt::RightToLeft);
                box->setChecked(control.action == ControlAction::WriteLog);
                widget = box;
                break;
            }
        }
        const PixelRect place = pixelsOf(control, scale);
        // Qt counts a child's position from its parent's corner, so a control in the frame is
        // placed relative to the frame, not the window.
        widget->setGeometry(place.left, place.top, place.width, place.height);
        if (hasTitleFont(control)) {
            widget->setFont(title);
        }
    }
    window.resize(clientWidthPixels(scale), clientHeightPixels(scale));
    // Needs the final size, so it follows resize. On a free area of 1920 × 1080 at the origin the
    // centres are (959, 539) and, for a 400 × 300 window, (199, 149), which puts the corner at
    // (760, 390).
    window.move(window.screen()->availableGeometry().center() - window.rect().center());

    // Captures by reference, which holds because window and command live until exec returns. Alt+E
    // arrives here too, through the button's mnemonic, so no separate shortcut is made.
    QObject::connect(execute, &QPushButton::clicked, [&] {
        QInputDialog::getText(&window, QStringLiteral("PellomarTester Log File"),
                              QStringLiteral("Log file name:"), QLineEdit::Normal,
                              QStringLiteral("Sig2FormFile.txt"));
        QMessageBox::information(&window, QString::fromUtf8(messageCaption),
                                 command.join(QLatin1Char(' ')));
        if (!command.isEmpty()) {
            // Detached, so the tool outlives this program and the report does not wait for it to
            // end.
            QProcess::startDetached(command.first(), command.mid(1));
        }
        QMessageBox::information(&window, QString::fromUtf8(messageCaption),
                                 QString::fromUtf8(executionSuccess));
    });
    // Comes after the loop because show also shows the children present by then; one added later
    // would stay hidden until shown itself.
    window.show();
    return QApplication::exec();
}
