#pragma once

#include <QMessageBox>
#include <QStringList>

#include <memory>

#include "core/host_services.h"

#include "host/posix/held_program.h"
#include "host/qt/box_placement.h"

class QWidget;

namespace pellomar {

// HostServices on Linux: files, directories and xdg-open through POSIX, the boxes, the prompt
// and the Open dialog through Qt Widgets, the tool through a detached POSIX start. Boxes, the
// prompt and the Open dialog are owned by the main window once it is set. Not final: tests
// override the modal operations to answer the real boxes.
class QtHost : public HostServices {
  public:
    void setOwner(QWidget* owner);

    const Conventions& conventions() const override;
    bool fileExists(const std::string& path) override;
    std::string absolutePath(const std::string& path) override;
    std::string currentDirectory() override;
    std::string applicationDirectory() override;
    bool folderIsWritable(const std::string& folder) override;
    void showCommandBox(const std::string& commandLine) override;
    MessageAnswer showBox(const std::string& text, MessageButtons buttons,
                          const std::string& caption) override;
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

  private:
    QWidget* owner_ = nullptr;
    std::unique_ptr<BoxPlacement> boxPlacement_;
    posix::HeldProgram heldProgram_;
};

// The caption of the overwrite notice's button that gives each answer.
QString noticeButtonText(MessageAnswer answer);

// "PDF Files (*.pdf)|*.pdf|..." as Qt name filters, one a pair; a description that does not
// already end in its pattern gets it appended.
QStringList nameFiltersOf(const std::string& filterList);

}  // namespace pellomar
