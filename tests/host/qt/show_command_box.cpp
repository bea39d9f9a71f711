// Shows the command box of the Linux host with the command line given, until it is closed:
// the program the screen reader's test of the box reads through AT-SPI.
//   show_command_box LINE
#include <QApplication>

#include <cstdio>

#include "host/qt/qt_host.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: show_command_box LINE\n");
        return 2;
    }
    pellomar::QtHost host;
    host.showMessage(argv[1], pellomar::MessageButtons::Ok, std::nullopt);
    return 0;
}
