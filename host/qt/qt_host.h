#pragma once

#include <QStringList>

#include <functional>

#include "host/posix/held_program.h"
#include "host/qt/windowed_host.h"

namespace pellomar {

// HostServices on Linux: files, directories and xdg-open through POSIX, the boxes, the prompt
// and the Open dialog through Qt Widgets, the tool through a detached POSIX start.
class QtHost : public WindowedHost {
  public:
    void attachWindow(QWidget* owner, std::function<void()> beforeModal) override;

    const Conventions& conventions() const override;
    bool fileExists(const std::string& path) override;
    std::string absolutePath(const std::string& path) override;
    std::string currentDirectory() override;
    std::string applicationDirectory() override;
    MessageAnswer showMessage(const std::string& text, MessageButtons buttons,
                              const std::optional<std::string>& caption) override;
    std::string askText(const std::string& prompt, const std::string& caption,
                        const std::string& defaultText) override;
    bool holdProgram(const std::string& path) override;
    void releaseProgram() override;
    StartResult startProgram(const CommandLine& command, ProgramWindow window) override;
    std::int32_t shellOpen(const std::string& verb, const std::string& file,
                           const std::string& parameters, const std::string& folder,
                           int show) override;
    std::optional<std::string> chooseFileToOpen(const std::string& initialName,
                                                const std::string& filterList,
                                                int filterIndex) override;

  protected:
    // Lets the window show the state; every modal box calls it first.
    void beforeModal() const;
    QWidget* owner() const { return owner_; }

  private:
    QWidget* owner_ = nullptr;
    std::function<void()> beforeModal_;
    posix::HeldProgram heldProgram_;
};

// "PDF Files (*.pdf)|*.pdf|..." as Qt name filters, one a pair; a description that does not
// already end in its pattern gets it appended.
QStringList nameFiltersOf(const std::string& filterList);

}  // namespace pellomar
