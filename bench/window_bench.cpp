// Measures the tester against bare Qt doing the same job, and grabs the window's picture.
//
//   start-tester DIR TOOL    the tester's window, first painted; prints the time of day then
//   start-bare               a bare window of the same size and title, first painted
//   execute DIR TOOL ROUNDS  Execute pressed until the tool runs, against a bare startDetached
//   grab DIR TOOL FILE       the window after start-up, saved as a PNG
//
// DIR stands for the program's folder (it holds the sample files), TOOL is the file the user
// "picks" when the start-up cannot find the tool. Every box is answered at once.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "host/qt/qt_host.h"
#include "window/layout.h"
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
    MessageAnswer showMessage(const std::string&, MessageButtons buttons,
                              const std::optional<std::string>&) override {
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
    StartResult startProgram(const CommandLine& command, ProgramWindow window) override {
        const StartResult result = QtHost::startProgram(command, window);
        lastCommand = command;
        started = std::chrono::steady_clock::now();
        return result;
    }

    CommandLine lastCommand;
    std::chrono::steady_clock::time_point started;

  private:
    std::string folder_;
    std::string tool_;
};

double realTimeNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Prints the time of day at the window's first paint, then ends the program.
class FirstPaint final : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            QTimer::singleShot(0, [] {
                std::printf("%.6f\n", realTimeNow());
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool done_ = false;
};

int startTester(const char* folder, const char* tool) {
    AnswersAtOnceHost host(folder, tool);
    MainWindow window(host);
    FirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
    window.load();
    window.show();
    return QApplication::exec();
}

int startBare() {
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(windowCaption.data()));
    const int dpi = qRound(window.screen()->logicalDotsPerInch());
    window.resize(twipsToPixels(clientWidthTwips, dpi), twipsToPixels(clientHeightTwips, dpi));
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    FirstPaint firstPaint;
    window.installEventFilter(&firstPaint);
    window.show();
    return QApplication::exec();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int execute(const char* folder, const char* tool, int rounds) {
    AnswersAtOnceHost host(folder, tool);
    MainWindow window(host);
    window.load();
    window.show();
    auto* cmdExecute = window.findChild<QPushButton*>(QStringLiteral("cmdExecute"));
    std::vector<double> tester;
    std::vector<double> bare;
    for (int round = 0; round < rounds; ++round) {
        QCoreApplication::processEvents();
        const auto pressed = std::chrono::steady_clock::now();
        cmdExecute->click();
        tester.push_back(std::chrono::duration<double, std::milli>(host.started - pressed).count());

        QStringList arguments;
        for (const auto& argument : host.lastCommand.arguments) {
            arguments << QString::fromStdString(argument);
        }
        const auto before = std::chrono::steady_clock::now();
        const bool ok =
            QProcess::startDetached(QString::fromStdString(host.lastCommand.program), arguments);
        bare.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before)
                .count());
        if (!ok) {
            std::fprintf(stderr, "bare start failed\n");
            return 1;
        }
    }
    std::printf("%.3f %.3f\n", median(tester), median(bare));
    return 0;
}

int grab(const char* folder, const char* tool, const char* file) {
    AnswersAtOnceHost host(folder, tool);
    MainWindow window(host);
    window.load();
    window.show();
    QTimer::singleShot(300, [&] { QApplication::exit(window.grab().save(file) ? 0 : 1); });
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The tester's modes begin as pellomar-tester does; the bare window does without.
    std::optional<FontWarmUp> fonts;
    if (!args.empty() && args[0] != "start-bare") {
        fonts.emplace();
    }
    QApplication application(argc, argv);
    if (args.size() == 3 && args[0] == "start-tester") {
        return startTester(argv[2], argv[3]);
    }
    if (args.size() == 1 && args[0] == "start-bare") {
        return startBare();
    }
    if (args.size() == 4 && args[0] == "execute") {
        return execute(argv[2], argv[3], std::atoi(argv[4]));
    }
    if (args.size() == 4 && args[0] == "grab") {
        return grab(argv[2], argv[3], argv[4]);
    }
    std::fprintf(stderr, "usage: see the head of window_bench.cpp\n");
    return 2;
}
