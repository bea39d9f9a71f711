#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/conventions.h"

namespace pellomar {

// The tool's command as a program and its arguments. The text shown to the user and the
// process that is started both come from this one list, so what is shown is what runs.
struct CommandLine {
    std::string program;
    std::vector<std::string> arguments;

    // Appends one argument per piece, e.g. add("-l", path).
    template <typename... Pieces>
    void add(Pieces&&... pieces) {
        (arguments.emplace_back(std::forward<Pieces>(pieces)), ...);
    }

    // What the user is shown: the platform's text, with every hidden character written
    // visibly in its own argument. Without hidden characters, exactly the platform's text.
    std::string text(const Conventions& conventions) const;
    std::string windowsText() const;  // what CreateProcessW receives
    std::string posixText() const;    // what a POSIX shell would read back as the same argv

    bool operator==(const CommandLine&) const = default;
};

// Microsoft C runtime rules: quotes only when needed, backslashes doubled before a quote. An
// argument holding a character cmd.exe takes as its own (& | < > ^ ( ) % !) is quoted too, so
// the line pasted into cmd.exe hands the tool the same text: its operators stand inside cmd's
// quotes (whose state `cmdQuoted` carries from one argument to the next), each "%" outside them
// with a quote mark after it, so no %NAME% is expanded.
std::string quoteWindowsArgument(std::string_view argument, bool& cmdQuoted);
std::string quoteWindowsArgument(std::string_view argument);  // cmd.exe outside quotes before it
// The program, which the runtime reads up to the first blank or closing quote, no escapes.
std::string quoteWindowsProgram(std::string_view program);
// POSIX shell rules: single quotes around anything outside a small safe set, and around a word
// that begins with "=", which zsh would expand.
std::string quotePosixArgument(std::string_view argument);
// The program, quoted also where the shell would read it as a reserved word or an assignment.
std::string quotePosixProgram(std::string_view program);

// How a hidden character reads in the shown text: "<U+202E>" on Windows, whose command line has
// no escapes; on Linux its bytes in bash's own quoting, "$'\xE2\x80\xAE'" ("$'\n'" for a
// newline), which every locale reads back as the same bytes.
std::string visibleWindowsCharacter(char32_t character);
std::string visiblePosixBytes(std::string_view bytes);

// A file name as the tool receives it: one that begins with "-" is written as the same file in
// the current folder ("./-s", ".\-s"), so that no tool can read it as an option.
std::string fileArgument(std::string_view name, const Conventions& conventions);
// The program as it is started and shown. On Linux a bare name is written "./name": a shell
// given the shown line would look for the name on PATH.
std::string programPath(std::string_view tool, const Conventions& conventions);

}  // namespace pellomar
