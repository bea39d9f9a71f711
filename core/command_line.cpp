#include "core/command_line.h"

#include <algorithm>
#include <cstdio>

#include "core/hidden_characters.h"

namespace pellomar {

namespace {

template <typename Quote>
std::string render(const CommandLine& command, std::string programText, Quote quote) {
    std::string text = std::move(programText);
    for (const auto& argument : command.arguments) {
        text += ' ';
        text += quote(argument);
    }
    return text;
}

// Built by appends: GCC 12 at -O3 warns falsely (-Wrestrict) on "x" + string + "x".
std::string enclose(std::string_view text, char mark) {
    std::string enclosed;
    enclosed.reserve(text.size() + 2);
    enclosed += mark;
    enclosed += text;
    enclosed += mark;
    return enclosed;
}

bool needsWindowsQuotes(std::string_view argument) {
    return argument.empty() || argument.find_first_of(" \t\n\v\"") != std::string_view::npos;
}

bool isPosixSafe(char c) {
    const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    return alnum || std::string_view("_@%+=:,./-").find(c) != std::string_view::npos;
}

// The reserved words of POSIX sh and those it lets a shell reserve too (bash does).
bool isShellReservedWord(std::string_view word) {
    for (const std::string_view reserved :
         {"case", "do", "done", "elif", "else", "esac", "fi", "for", "if", "in", "then", "until",
          "while", "function", "select"}) {
        if (word == reserved) {
            return true;
        }
    }
    return false;
}

std::string hexadecimal(unsigned value, int digits) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
    return buffer;
}

// Characters that read as the closing single quote around an argument.
constexpr std::u32string_view posixQuoteLookalikes = U"\u2018\u2019\u02BC\uFF07";

// An argument with hidden characters or bytes that are not UTF-8, for the shown text only: its
// shown runs quoted as usual (always, for the program, so no run reads as grammar), the rest
// byte by byte in bash's $'...' quoting, which reads \xHH alike in every locale. The shell joins
// the pieces into the one word.
std::string visiblePosixWord(std::string_view word, bool program) {
    std::string shown;
    std::string coded;
    const auto endCoded = [&] {
        if (!coded.empty()) {
            shown += visiblePosixBytes(coded);
            coded.clear();
        }
    };
    for (const TextRun& run : hiddenCharacterRuns(word, posixQuoteLookalikes)) {
        if (run.kind != RunKind::Shown) {
            coded += run.text;
            continue;
        }
        endCoded();
        const std::string quoted = quotePosixArgument(run.text);
        shown += program && quoted == run.text ? enclose(quoted, '\'') : quoted;
    }
    endCoded();
    return shown;
}

}  // namespace

std::string visibleWindowsCharacter(char32_t character) {
    return "<U+" + hexadecimal(static_cast<unsigned>(character), 4) + ">";
}

std::string visiblePosixBytes(std::string_view bytes) {
    std::string escaped = "$'";
    for (const char byte : bytes) {
        switch (byte) {
            case '\t':
                escaped += "\\t";
                break;
            case '\n':
                escaped += "\\n";
                break;
            case '\r':
                escaped += "\\r";
                break;
            default:
                escaped += "\\x" + hexadecimal(static_cast<unsigned char>(byte), 2);
        }
    }
    escaped += '\'';
    return escaped;
}

std::string fileArgument(std::string_view name, const Conventions& conventions) {
    if (name.starts_with('-')) {
        std::string inCurrentFolder = ".";
        inCurrentFolder += conventions.separator;
        inCurrentFolder += name;
        return inCurrentFolder;
    }
    return std::string(name);
}

std::string programPath(std::string_view tool, const Conventions& conventions) {
    if (conventions.platform == Platform::Linux && tool.find('/') == std::string_view::npos) {
        return "./" + std::string(tool);
    }
    return std::string(tool);
}

std::string quoteWindowsArgument(std::string_view argument) {
    if (!needsWindowsQuotes(argument)) {
        return std::string(argument);
    }
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            // Backslashes before a quote are doubled, and the quote itself escaped.
            quoted.append(backslashes * 2 + 1, '\\');
        } else {
            quoted.append(backslashes, '\\');
        }
        backslashes = 0;
        quoted += c;
    }
    // Backslashes before the closing quote are doubled so that it stays a closing quote.
    quoted.append(backslashes * 2, '\\');
    quoted += '"';
    return quoted;
}

std::string quoteWindowsProgram(std::string_view program) {
    // A Windows file name cannot hold a quote, so plain quotes around it always suffice.
    if (program.empty() || program.find_first_of(" \t") != std::string_view::npos) {
        return enclose(program, '"');
    }
    return std::string(program);
}

std::string quotePosixArgument(std::string_view argument) {
    if (!argument.empty() && std::all_of(argument.begin(), argument.end(), isPosixSafe)) {
        return std::string(argument);
    }
    std::string quoted = "'";
    for (const char c : argument) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    quoted += '\'';
    return quoted;
}

std::string quotePosixProgram(std::string_view program) {
    std::string quoted = quotePosixArgument(program);
    // A first word like "if" or "a=b" is grammar to the shell, not a program to start.
    const bool grammar =
        isShellReservedWord(program) || program.find('=') != std::string_view::npos;
    if (grammar && quoted == program) {
        return enclose(quoted, '\'');
    }
    return quoted;
}

std::string CommandLine::windowsText() const {
    return render(*this, quoteWindowsProgram(program), quoteWindowsArgument);
}

std::string CommandLine::posixText() const {
    return render(*this, quotePosixProgram(program), quotePosixArgument);
}

std::string CommandLine::text(const Conventions& conventions) const {
    if (conventions.platform == Platform::Windows) {
        // Quoting adds no hidden character, so each one left belongs to its own argument.
        const std::string started = windowsText();
        std::string shown;
        for (const TextRun& run : hiddenCharacterRuns(started)) {
            switch (run.kind) {
                case RunKind::Shown:
                    shown += run.text;
                    break;
                case RunKind::Hidden:
                    shown += visibleWindowsCharacter(run.character);
                    break;
                case RunKind::NotUtf8:
                    shown += "<0x" + hexadecimal(static_cast<unsigned char>(run.text[0]), 2) + ">";
                    break;
            }
        }
        return shown;
    }
    const auto quote = [](std::string_view word, bool isProgram) {
        if (holdsHiddenCharacters(word, posixQuoteLookalikes)) {
            return visiblePosixWord(word, isProgram);
        }
        return isProgram ? quotePosixProgram(word) : quotePosixArgument(word);
    };
    return render(*this, quote(program, true),
                  [&](std::string_view argument) { return quote(argument, false); });
}

}  // namespace pellomar
