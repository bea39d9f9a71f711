/*
 * Walks the text once with a single index, first over the program name and then over one argument
 * per round. Even an empty text gives one entry, an empty program name.
 */
#include "tests/core/parse_windows_command_line.h"

namespace pellomar::testing {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::vector<std::string> parseWindowsCommandLine(std::string_view text) {
    std::vector<std::string> argv;
    std::size_t i = 0;

    std::string program;
    if (i < text.size() && text[i] == '"') {
        ++i;
        while (i < text.size() && text[i] != '"') {
            program += text[i++];
        }
        if (i < text.size()) {
            ++i;
        }
    } else {
        while (i < text.size() && !isBlank(text[i])) {
            program += text[i++];
        }
    }
    argv.push_back(program);

    while (true) {
        while (i < text.size() && isBlank(text[i])) {
            ++i;
        }
        if (i == text.size()) {
            break;
        }
        std::string argument;
        bool quoted = false;
        while (i < text.size() && (quoted || !isBlank(text[i]))) {
            std::size_t backslashes = 0;
            while (i < text.size() && text[i] == '\\') {
                ++backslashes;
                ++i;
            }
            if (i < text.size() && text[i] == '"') {
                // Before a quote, two backslashes stand for one, and an odd one left over makes
                // the quote literal: three backslashes and a quote give one backslash and a quote.
                argument.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1) {
                    argument += '"';
                    ++i;
                } else if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
                    argument += '"';  // "" inside quotes is a literal quote
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
                continue;
            }
            argument.append(backslashes, '\\');
            if (i < text.size() && (quoted || !isBlank(text[i]))) {
                argument += text[i++];
            }
        }
        argv.push_back(argument);
    }
    return argv;
}

}  // namespace pellomar::testing
