#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/host_services.h"

namespace pellomar::testing {

// A HostServices that answers from a script and records everything it is asked.
class FakeHost final : public HostServices {
  public:
    struct Box {
        std::string text;
        MessageButtons buttons;
        std::optional<std::string> caption;  // none: the command box
        bool operator==(const Box&) const = default;
        // A failed comparison shows the texts, not the bytes.
        friend void PrintTo(const Box& box, std::ostream* out) {
            *out << (box.caption ? *box.caption : "(no caption)") << ": " << box.text;
        }
    };
    struct Prompt {
        std::string prompt;
        std::string caption;
        std::string defaultText;
        bool operator==(const Prompt&) const = default;
    };
    struct Dialog {
        std::string initialName;
        std::string filterList;
        int filterIndex;
        bool operator==(const Dialog&) const = default;
    };
    struct Open {
        std::string verb;
        std::string file;
        std::string parameters;
        std::string folder;
        int show;
        bool operator==(const Open&) const = default;
    };

    explicit FakeHost(const Conventions& conventions) : conventions_(conventions) {}

    // ---- Script ----
    std::set<std::string> files;  // exact texts for which fileExists is true
    std::string currentDir;
    std::string appDir;
    std::set<std::string> readOnlyFolders;     // every other folder is writable
    std::deque<std::string> promptAnswers;     // empty queue: the prompt is cancelled
    std::deque<MessageAnswer> messageAnswers;  // empty queue: Ignore for three buttons, else Ok
    std::deque<std::optional<std::string>> dialogResults;  // empty queue: Cancel
    StartResult startResult = StartResult::Started;
    std::int32_t shellOpenResult = 42;
    // Runs as a box, the prompt, the dialog or a document opens: what the window shows then.
    std::function<void()> whileBoxIsOpen;

    // ---- Transcript ----
    std::vector<Box> boxes;
    std::vector<Prompt> prompts;
    std::vector<Dialog> dialogs;
    std::vector<CommandLine> started;
    std::vector<Open> opened;
    std::vector<std::string> existenceQueries;
    std::vector<std::string> writableQueries;

    // ---- HostServices ----
    const Conventions& conventions() const override { return conventions_; }
    bool fileExists(const std::string& path) override;
    std::string absolutePath(const std::string& path) override;
    std::string currentDirectory() override { return currentDir; }
    std::string applicationDirectory() override { return appDir; }
    bool folderIsWritable(const std::string& folder) override;
    void showCommandBox(const std::string& commandLine) override;
    MessageAnswer showBox(const std::string& text, MessageButtons buttons,
                          const std::string& caption) override;
    std::string askText(const std::string& prompt, const std::string& caption,
                        const std::string& defaultText) override;
    StartResult startProgram(const CommandLine& command, ProgramWindow window) override;
    std::int32_t shellOpen(const std::string& verb, const std::string& file,
                           const std::string& parameters, const std::string& folder,
                           int show) override;
    std::optional<std::string> chooseFileToOpen(const std::string& initialName,
                                                const std::string& filterList,
                                                int filterIndex) override;

  private:
    void boxIsOpen() const;
    MessageAnswer answerBox(const Box& box);

    const Conventions& conventions_;
};

}  // namespace pellomar::testing
