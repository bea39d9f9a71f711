// pellomar-tester: the window, its start-up, the event loop. Closing the window ends the
// program; nothing is saved.
#include <QApplication>
#include <QDirIterator>
#include <QIcon>

#include "host/qt/qt_host.h"
#include "window/qt/font_warm_up.h"
#include "window/qt/main_window.h"

namespace {

// Every size rendered at build time, so each window manager picks the one it draws.
QIcon programIcon() {
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"), {QStringLiteral("pellomar-tester.png")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (sizes.hasNext()) {
        icon.addFile(sizes.next());
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    const pellomar::FontWarmUp fonts;
    QApplication application(argc, argv);
    // Ties the window to its menu entry, for the task bar and the Wayland compositor.
    QGuiApplication::setDesktopFileName(QStringLiteral("pellomar-tester"));
    QApplication::setWindowIcon(programIcon());
    pellomar::QtHost host;
    pellomar::MainWindow window(host);
    host.setOwner(&window);
    window.load();
    window.show();
    return QApplication::exec();
}
