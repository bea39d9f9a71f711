/*
 * Puts a recording fake behind the interface a real window talks to, so a test can drive the
 * window without real boxes. The message box, the text prompt and the file chooser first run the
 * attached window's hook, then the test's callback, then the fake. The other calls, starting a
 * program and opening a document among them, go straight to the fake.
 */
#pragma once

#include <functional>

#include "host/qt/windowed_host.h"
#include "tests/support/fake_host.h"

namespace pellomar::testing {

// The fake host, attached to a window the way the Qt host is: before each box, the window is
// shown the state, then the test may look at the window while the box is "open".
class WindowTestHost final : public WindowedHost {
  public:
    WindowTestHost() : fake(linuxConventions()) {}

    FakeHost fake;
    // Runs before the fake is called, so what it changes in the fake is in place for this very
    // answer.
    std::function<void()> whileBoxIsOpen;

    // The widget is not used. A second attachment replaces the first hook.
    void attachWindow(QWidget*, std::function<void()> beforeModal) override {
        beforeModal_ = std::move(beforeModal);
    }

    const Conventions& conventions() const override { return fake.conventions(); }
    bool fileExists(const std::string& path) override { return fake.fileExists(path); }
    std::string absolutePath(const std::string& path) override { return fake.absolutePath(path); }
    std::string currentDirectory() override { return fake.currentDirectory(); }
    std::string applicationDirectory() override { return fake.applicationDirectory(); }
    MessageAnswer showMessage(const std::string& text, MessageButtons buttons,
                              const std::optional<std::string>& caption) override;
    std::string askText(const std::string& prompt, const std::string& caption,
                        const std::string& defaultText) override;
    StartResult startProgram(const CommandLine& command, ProgramWindow window) override {
        return fake.startProgram(command, window);
    }
    std::int32_t shellOpen(const std::string& verb, const std::string& file,
                           const std::string& parameters, const std::string& folder,
                           int show) override {
        return fake.shellOpen(verb, file, parameters, folder, show);
    }
    std::optional<std::string> chooseFileToOpen(const std::string& initialName,
                                                const std::string& filterList,
                                                int filterIndex) override;

  private:
    void openBox();

    std::function<void()> beforeModal_;
};

}  // namespace pellomar::testing
