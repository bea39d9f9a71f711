// pellomar-tester: the window, its start-up, the event loop. Closing the window ends the
// program; nothing is saved.
#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include "host/qt/qt_host.h"
#include "window/qt/font_warm_up.h"
#include "window/qt/main_window.h"

namespace {

// Every size rendered at build time, so each window manager picks the one it draws. Read as
// PNG outright: QIcon::addFile asks every image format plugin to guess the format, loading
// each (and libjpeg) at start. The folder holds these PNGs alone; a name filter would compile a
// regular expression, which maps PCRE2 and its JIT, half a MiB, for nothing.
QIcon programIcon() {
    QIcon icon;
    QDirIterator sizes(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories);
    while (sizes.hasNext()) {
        QImageReader png(sizes.next(), "png");
        png.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(png.read()));
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    pellomar::FontWarmUp fonts;
    QApplication application(argc, argv);
    // Ties the window to its menu entry, for the task bar and the Wayland compositor.
    QGuiApplication::setDesktopFileName(QStringLiteral("pellomar-tester"));
    pellomar::QtHost host;
    fonts.finish();
    pellomar::MainWindow window(host);
    // The window's own icon, not the application's: the boxes inherit it from their owner, and
    // Qt sends a new window the application's icon once more before the one it inherits, each
    // time every size of it, a third of a MiB.
    window.setWindowIcon(programIcon());
    host.setOwner(&window);
    window.load();
    window.show();
    return QApplication::exec();
}
