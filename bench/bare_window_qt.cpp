// The floor for pellomar-tester: a bare Qt window of the same size and title that draws nothing.
// Alt+E or a click anywhere does the same job as Execute with nothing around it: the log name
// prompt, a box with the command, a detached start, a box reporting it.
//   bare_window_qt TOOL ARGUMENTS...
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QShortcut>
#include <QWidget>

#include <functional>

#include "core/messages.h"
#include "window/layout_scale.h"

namespace {

// A click acts on release, as a push button's does.
class BareWindow final : public QWidget {
  public:
    std::function<void()> clicked;

  protected:
    void mouseReleaseEvent(QMouseEvent*) override { clicked(); }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QStringList command = QApplication::arguments().mid(1);
    BareWindow window;
    window.setWindowTitle(QString::fromUtf8(pellomar::windowCaption.data()));
    const int dpi = qRound(window.screen()->logicalDotsPerInch());
    window.resize(pellomar::toPixels(pellomar::clientWidthTwips, dpi / 1440.0),
                  pellomar::toPixels(pellomar::clientHeightTwips, dpi / 1440.0));
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    QShortcut execute(QKeySequence(QStringLiteral("Alt+E")), &window);
    window.clicked = [&] {
        QInputDialog::getText(&window, QStringLiteral("PellomarTester Log File"),
                              QStringLiteral("Log file name:"), QLineEdit::Normal,
                              QStringLiteral("Sig2FormFile.txt"));
        QMessageBox::information(&window, QString::fromUtf8(pellomar::messageCaption),
                                 command.join(QLatin1Char(' ')));
        if (!command.isEmpty()) {
            QProcess::startDetached(command.first(), command.mid(1));
        }
        QMessageBox::information(&window, QString::fromUtf8(pellomar::messageCaption),
                                 QString::fromUtf8(pellomar::executionSuccess));
    };
    QObject::connect(&execute, &QShortcut::activated, [&] { window.clicked(); });
    window.show();
    return QApplication::exec();
}
