#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/command_line.h"
#include "core/conventions.h"

namespace pellomar {

// The box's button set; the values are those of the Windows message box.
enum class MessageButtons { Ok = 0, AbortRetryIgnore = 2 };

// The button that closed a box. Esc or the close button of an Abort, Retry, Ignore box gives
// Abort.
enum class MessageAnswer { Ok, Abort, Retry, Ignore };

// How the started program's window first shows. The tool is always started minimized with the
// focus; the type keeps the call sites saying so.
enum class ProgramWindow { MinimizedWithFocus };

enum class StartResult { Started, Failed };

// The show state of a document opened by the shell; the value is Windows' SW_SHOWMAXIMIZED.
inline constexpr int showMaximized = 3;

// The platform operations the logic calls. Every implementation answers for one platform and
// hands out that platform's conventions.
class HostServices {
  public:
    virtual ~HostServices() = default;

    virtual const Conventions& conventions() const = 0;

    // True only for a file, never a folder; relative paths against the current directory.
    virtual bool fileExists(const std::string& path) = 0;
    virtual std::string absolutePath(const std::string& path) = 0;
    // Without a trailing separator except at a root.
    virtual std::string currentDirectory() = 0;
    virtual std::string applicationDirectory() = 0;
    // True when the user may create files in the folder; a folder that does not exist gives
    // false.
    virtual bool folderIsWritable(const std::string& folder) = 0;

    // Modal, no icon. A box with OK alone and no caption of its own shows the command line: it
    // is the command box. Any other box without a caption carries the program's title.
    MessageAnswer showMessage(const std::string& text, MessageButtons buttons,
                              const std::optional<std::string>& caption);
    // The two kinds of box, as each platform draws them; the logic asks through showMessage.
    // The command box shows the whole line, however long, copyable, and closes with OK.
    virtual void showCommandBox(const std::string& commandLine) = 0;
    virtual MessageAnswer showBox(const std::string& text, MessageButtons buttons,
                                  const std::string& caption) = 0;
    // Modal one-line prompt: its text when confirmed, the empty string when cancelled.
    virtual std::string askText(const std::string& prompt, const std::string& caption,
                                const std::string& defaultText) = 0;

    // The tool's check: true only for a file, as fileExists. A host that can holds on to that
    // very file until releaseProgram, and startProgram starts the held file and lets go of it,
    // so that the file started is the file checked even when its name is given to another
    // meanwhile.
    virtual bool holdProgram(const std::string& path) { return fileExists(path); }
    virtual void releaseProgram() {}

    // Starts the program with exactly these arguments, never through a shell, and returns at
    // once without waiting for it.
    virtual StartResult startProgram(const CommandLine& command, ProgramWindow window) = 0;

    // Opens a document with its associated application, owned by the main window the host
    // serves. Greater than 32 means success.
    virtual std::int32_t shellOpen(const std::string& verb, const std::string& file,
                                   const std::string& parameters, const std::string& folder,
                                   int show) = 0;

    // The common Open dialog: the full path chosen, the initial name on Cancel, nothing when
    // the dialog itself failed.
    virtual std::optional<std::string> chooseFileToOpen(const std::string& initialName,
                                                        const std::string& filterList,
                                                        int filterIndex) = 0;
};

}  // namespace pellomar
