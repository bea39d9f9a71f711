// How long the Linux command box takes to show a command line with one long name, and to lay it
// out anew when resized: the times of bench/run.sh's command box table.
//   pellomar_command_box_bench
#include <QApplication>
#include <QElapsedTimer>

#include "bench/command_box_cases.h"
#include "host/qt/command_box.h"
#include "window/qt/font_warm_up.h"

namespace {

using namespace pellomar;

double millisecondsSince(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    FontWarmUp fonts;
    QApplication application(argc, argv);
    fonts.finish();
    bench::printBoxHeading("Linux");
    for (const bench::BoxCase& row : bench::boxCases(linuxConventions())) {
        const QString shown = QString::fromStdString(row.shown);
        // From the box's making to its first paint on the screen.
        QElapsedTimer open;
        open.start();
        CommandBox box(shown, QStringLiteral("PellomarTester"), nullptr);
        box.show();
        box.repaint();
        QApplication::processEvents();
        const double openMs = millisecondsSince(open);
        QElapsedTimer reflow;
        reflow.start();
        box.resize(box.width() / 2, box.height());
        box.repaint();
        QApplication::processEvents();
        bench::printBoxRow(row, static_cast<std::size_t>(shown.size()), openMs,
                           millisecondsSince(reflow));
    }
    return 0;
}
