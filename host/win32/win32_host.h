#pragma once

#include <windows.h>

#include "core/host_services.h"

namespace pellomar {

// The host services on the Windows API. Boxes, the prompt and the Open dialog are owned by the
// main window once it is set. Not final: tests override the modal operations to answer boxes
// without real modal UI.
class Win32Host : public HostServices {
  public:
    Win32Host() = default;
    Win32Host(const Win32Host&) = delete;
    Win32Host& operator=(const Win32Host&) = delete;

    void setOwner(HWND owner) { owner_ = owner; }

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

    ~Win32Host() override;

  private:
    StartResult startHeldProgram(const CommandLine& command);
    // The shell's open verb and the Open dialog may use COM on this thread; entered at the
    // first of them, so a start that needs neither never loads COM.
    void enterComApartment();

    HWND owner_ = nullptr;
    HANDLE heldProgram_ = INVALID_HANDLE_VALUE;
    bool holdRefused_ = false;  // the file checked could not be held: it is not started
    bool inComApartment_ = false;
};

}  // namespace pellomar
