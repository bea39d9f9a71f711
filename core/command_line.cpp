#include "core/command_line.h"

#include <algorithm>
#include <cstdio>

#include "core/hidden_characters.h"
#include "core/quote_lookalikes_table.h"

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

// cmd.exe, given the line pasted, takes these as its own grammar outside its quotes, and "%"
// (and "!" where delayed expansion is on) even inside them.
constexpr std::string_view cmdSpecials = "&|<>^()%!";

bool isCmdOperator(char c) {
    return c != '%' && c != '!' && cmdSpecials.find(c) != std::string_view::npos;
}

bool needsWindowsQuotes(std::string_view argument) {
    return argument.empty() || argument.find_first_of(" \t\n\v\"") != std::string_view::npos ||
           argument.find_first_of(cmdSpecials) != std::string_view::npos;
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

// Characters that read as the quote around an argument or the blank after it, on either
// platform: the next look-alike must not be left to an attacker to find.
constexpr std::u32string_view quoteLookalikes = generated::quoteLookalikes;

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
    for (const TextRun& run : hiddenCharacterRuns(word, quoteLookalikes)) {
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

// A word with every hidden character and every byte that is not UTF-8 written by its code; the
// word as it is when it holds none. The "<" and ">" of a code make the word quoted, so a pasted
// line hands the codes to the tool as text and cmd.exe redirects nothing.
std::string visibleWindowsWord(std::string_view word, std::u32string_view alsoHidden) {
    std::string shown;
    for (const TextRun& run : hiddenCharacterRuns(word, alsoHidden)) {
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

std::string quoteWindowsArgument(std::string_view argument, bool& cmdQuoted) {
    if (!needsWindowsQuotes(argument)) {
        return std::string(argument);
    }
    std::string quoted;
    bool inQuotes = false;  // as the C runtime reads it
    std::size_t backslashes = 0;
    const auto writeBackslashes = [&](bool beforeQuote) {
        quoted.append(beforeQuote ? backslashes * 2 : backslashes, '\\');
        backslashes = 0;
    };
    // Every quote mark flips cmd.exe's quote state, escaped or not.
    const auto quoteMark = [&] {
        writeBackslashes(true);
        quoted += '"';
        inQuotes = !inQuotes;
        cmdQuoted = !cmdQuoted;
    };
    if (argument.front() != '%') {
        quoteMark();
    }
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
        } else if (c == '%') {
            // cmd.exe expands %NAME% even inside quotes. Outside them, with a quote mark right
            // after it, a "%" begins no name that is set ("" at the end adds nothing).
            if (inQuotes) {
                quoteMark();
            }
            writeBackslashes(false);
            quoted += '%';
            quoteMark();
        } else if (isCmdOperator(c)) {
            // After an odd number of escaped quotes cmd.exe is outside its quotes where the
            // runtime is inside: a quote mark puts both where cmd.exe takes the character.
            if (!cmdQuoted) {
                quoteMark();
            }
            writeBackslashes(false);
            quoted += c;
        } else if (c == '"') {
            if (!inQuotes) {
                quoteMark();
            }
            // Backslashes before a quote are doubled, and the quote itself escaped.
            quoted.append(backslashes * 2 + 1, '\\');
            backslashes = 0;
            quoted += '"';
            cmdQuoted = !cmdQuoted;
        } else {
            if (!inQuotes) {
                quoteMark();
            }
            writeBackslashes(false);
            quoted += c;
        }
    }
    // Backslashes before the closing quote are doubled so that it stays a closing quote.
    if (inQuotes) {
        quoteMark();
    } else {
        writeBackslashes(false);
    }
    return quoted;
}

std::string quoteWindowsArgument(std::string_view argument) {
    bool cmdQuoted = false;
    return quoteWindowsArgument(argument, cmdQuoted);
}

std::string quoteWindowsProgram(std::string_view program) {
    // A Windows file name cannot hold a quote, so plain quotes around it always suffice. They
    // must be one pair: msvcrt ends the program at its first closing quote. So a "%" in it
    // stays inside them, where cmd.exe given the pasted line would expand %NAME%.
    if (program.empty() || program.find_first_of(" \t") != std::string_view::npos ||
        program.find_first_of(cmdSpecials) != std::string_view::npos) {
        return enclose(program, '"');
    }
    return std::string(program);
}

std::string quotePosixArgument(std::string_view argument) {
    // zsh reads a word that begins with "=" as the path of the command it names (its EQUALS
    // option, on by default): a pasted "-o =ls" would name /usr/bin/ls.
    if (!argument.empty() && !argument.starts_with('=') &&
        std::all_of(argument.begin(), argument.end(), isPosixSafe)) {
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
    // cmd.exe's quote state runs on from one argument into the next.
    bool cmdQuoted = false;
    return render(*this, quoteWindowsProgram(program), [&](std::string_view argument) {
        return quoteWindowsArgument(argument, cmdQuoted);
    });
}

std::string CommandLine::posixText() const {
    return render(*this, quotePosixProgram(program), quotePosixArgument);
}

std::string CommandLine::text(const Conventions& conventions) const {
    if (conventions.platform == Platform::Windows) {
        bool cmdQuoted = false;
        const auto shownProgram = [](std::string_view word) {
            const bool quoted = quoteWindowsProgram(word) != word;
            return quoteWindowsProgram(visibleWindowsWord(word, quoted ? quoteLookalikes : U""));
        };
        return render(*this, shownProgram(program), [&](std::string_view argument) {
            bool probe = cmdQuoted;
            const bool quoted = quoteWindowsArgument(argument, probe) != argument;
            return quoteWindowsArgument(
                visibleWindowsWord(argument, quoted ? quoteLookalikes : U""), cmdQuoted);
        });
    }
    const auto quote = [](std::string_view word, bool isProgram) {
        if (holdsHiddenCharacters(word, quoteLookalikes)) {
            return visiblePosixWord(word, isProgram);
        }
        return isProgram ? quotePosixProgram(word) : quotePosixArgument(word);
    };
    return render(*this, quote(program, true),
                  [&](std::string_view argument) { return quote(argument, false); });
}

}  // namespace pellomar
