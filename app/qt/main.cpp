// pellomar-tester: the window, its start-up, the event loop. Closing the window ends the
// program; nothing is saved.
#include <QApplication>

#include "host/qt/qt_host.h"
#include "window/qt/font_warm_up.h"
#include "window/qt/main_window.h"

int main(int argc, char** argv) {
    const pellomar::FontWarmUp fonts;
    QApplication application(argc, argv);
    pellomar::QtHost host;
    pellomar::MainWindow window(host);
    host.setOwner(&window);
    window.load();
    window.show();
    return QApplication::exec();
}
