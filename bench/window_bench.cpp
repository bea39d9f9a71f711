// Grabs the window's picture for the README (bench/run.sh times the installed program itself).
//
//   grab DIR TOOL FILE [POINTS [WIDER]]   the window after start-up, saved as a PNG
//   box worked|long FILE                  the command box with the worked example or a long
//                                         demo line
//
// DIR stands for the program's folder (it holds the sample files), TOOL is the file the user
// "picks" when the start-up cannot find the tool. Every box is answered at once. POINTS is the
// desktop font's size, WIDER the pixels the user widens the window by once it shows.
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "bench/command_box_cases.h"
#include "host/qt/command_box.h"
#include "host/qt/qt_host.h"
#include "window/qt/font_warm_up.h"
#include "window/qt/main_window.h"

namespace {

using namespace pellomar;

// The real Linux host, with every box and dialog answered the moment it would open.
class AnswersAtOnceHost final : public QtHost {
  public:
    AnswersAtOnceHost(std::string folder, std::string tool)
        : folder_(std::move(folder)), tool_(std::move(tool)) {}

    std::string applicationDirectory() override { return folder_; }
    void showCommandBox(const std::string&) override {}
    MessageAnswer showBox(const std::string&, MessageButtons buttons, const std::string&) override {
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Ignore;
    }
    std::string askText(const std::string&, const std::string&,
                        const std::string& defaultText) override {
        return defaultText;
    }
    std::optional<std::string> chooseFileToOpen(const std::string&, const std::string&,
                                                int) override {
        return tool_;
    }

  private:
    std::string folder_;
    std::string tool_;
};

int grab(const char* folder, const char* tool, const char* file, double points, int wider) {
    if (points > 0) {
        QFont font = QApplication::font();
        font.setPointSizeF(points);
        QApplication::setFont(font);
    }
    AnswersAtOnceHost host(folder, tool);
    MainWindow window(host);
    window.load();
    window.show();
    if (wider > 0) {
        QTimer::singleShot(100, [&] { window.resize(window.width() + wider, window.height()); });
    }
    QTimer::singleShot(400, [&] { QApplication::exit(window.grab().save(file) ? 0 : 1); });
    return QApplication::exec();
}

int grabBox(std::string_view which, const char* file) {
    const std::string line = bench::demoCommand(linuxConventions(), which == "long");
    CommandBox box(QString::fromStdString(line), QStringLiteral("PellomarTester"), nullptr);
    box.show();
    QTimer::singleShot(300, [&] { QApplication::exit(box.grab().save(file) ? 0 : 1); });
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    // Begins as pellomar-tester does.
    FontWarmUp fonts;
    QApplication application(argc, argv);
    fonts.finish();
    if (argc >= 5 && argc <= 7 && std::string_view(argv[1]) == "grab") {
        return grab(argv[2], argv[3], argv[4], argc > 5 ? std::atof(argv[5]) : 0.0,
                    argc > 6 ? std::atoi(argv[6]) : 0);
    }
    if (argc == 4 && std::string_view(argv[1]) == "box") {
        return grabBox(argv[2], argv[3]);
    }
    std::fprintf(stderr, "usage: see the head of window_bench.cpp\n");
    return 2;
}
