// Runs the tests inside a QApplication, offscreen unless a platform is named, with every modal
// box of the program held to a deadline and Qt's settings kept in the program's own folder.
#include <gtest/gtest.h>

#include <QApplication>

#include <filesystem>

#include "tests/host/qt/modal_deadline.h"
#include "tests/support/scratch_folder.h"

namespace {

QtMessageHandler standardHandler = nullptr;

// The offscreen platform warns about every window feature it lacks; that says nothing about the
// test.
void quietOffscreenNoise(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("This plugin does not support"))) {
        return;
    }
    standardHandler(type, context, text);
}

// Qt keeps what its dialogs saw (the last folder visited, a history of folders) in the user's
// settings, and its runtime files in /tmp when no runtime folder is set. Kept in this program's
// own folder, no run sees what an earlier one left there.
void keepSettingsPrivate() {
    const std::filesystem::path home = pellomar::testing::privateScratchRoot();
    for (const char* variable :
         {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
        const std::filesystem::path folder = home / variable;
        std::filesystem::create_directories(folder);
        // The runtime folder must be the user's alone, or Qt makes one of its own in /tmp.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
        qputenv(variable, QByteArray::fromStdString(folder.string()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    keepSettingsPrivate();
    standardHandler = qInstallMessageHandler(quietOffscreenNoise);
    QApplication application(argc, argv);
    pellomar::testing::watchModalBoxes();
    return RUN_ALL_TESTS();
}
