#pragma once

#include <functional>

#include "core/host_services.h"

namespace pellomar {

// The host the window's operations see: every call goes on to the platform's host, and before
// each modal box, the prompt, the Open dialog and the opening of a document the window shows
// the state, so nothing on screen hides a change the operation has already made.
class RefreshingHost final : public HostServices {
  public:
    RefreshingHost(HostServices& host, std::function<void()> showState)
        : host_(host), showState_(std::move(showState)) {}

    const Conventions& conventions() const override { return host_.conventions(); }
    bool fileExists(const std::string& path) override { return host_.fileExists(path); }
    std::string absolutePath(const std::string& path) override { return host_.absolutePath(path); }
    std::string currentDirectory() override { return host_.currentDirectory(); }
    std::string applicationDirectory() override { return host_.applicationDirectory(); }
    bool folderIsWritable(const std::string& folder) override {
        return host_.folderIsWritable(folder);
    }
    bool holdProgram(const std::string& path) override { return host_.holdProgram(path); }
    void releaseProgram() override { host_.releaseProgram(); }
    StartResult startProgram(const CommandLine& command, ProgramWindow window) override {
        return host_.startProgram(command, window);
    }
    void showCommandBox(const std::string& commandLine) override;
    MessageAnswer showBox(const std::string& text, MessageButtons buttons,
                          const std::string& caption) override;
    std::string askText(const std::string& prompt, const std::string& caption,
                        const std::string& defaultText) override;
    std::int32_t shellOpen(const std::string& verb, const std::string& file,
                           const std::string& parameters, const std::string& folder,
                           int show) override;
    std::optional<std::string> chooseFileToOpen(const std::string& initialName,
                                                const std::string& filterList,
                                                int filterIndex) override;

  private:
    HostServices& host_;
    std::function<void()> showState_;
};

}  // namespace pellomar
