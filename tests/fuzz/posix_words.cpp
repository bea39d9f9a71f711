#include "tests/fuzz/posix_words.h"

#include <array>
#include <utility>

namespace pellomar::fuzzing {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isNameChar(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9');
}

// Characters that stand for themselves outside quotes wherever they are in a word.
bool isPlain(char c) {
    return isNameChar(c) || std::string_view("@%+=:,./-").find(c) != std::string_view::npos;
}

// The reserved words of POSIX sh, and those it allows a shell to reserve too; the others
// ([[, braces, the bang) hold characters that are never left unquoted.
bool isReservedWord(std::string_view word) {
    static constexpr std::array<std::string_view, 15> reserved{
        "case", "do", "done", "elif",  "else",  "esac",     "fi",    "for",
        "if",   "in", "then", "until", "while", "function", "select"};
    for (const auto r : reserved) {
        if (word == r) {
            return true;
        }
    }
    return false;
}

struct Word {
    std::string text;
    std::size_t unquotedPrefix = 0;  // how many leading characters came from no quoting
    bool quoted = false;
};

// name=value with the name and the = unquoted.
bool isAssignment(const Word& word) {
    const std::size_t equals = word.text.find('=');
    if (equals == std::string::npos || equals == 0 || equals >= word.unquotedPrefix) {
        return false;
    }
    if (!isNameStart(word.text[0])) {
        return false;
    }
    for (std::size_t i = 1; i < equals; ++i) {
        if (!isNameChar(word.text[i])) {
            return false;
        }
    }
    return true;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The body of bash's $'...' after its opening, in the forms our shown text writes: \xHH, \n, \t
// and \r. Gives the bytes and how much of the text they took, closing quote included.
std::optional<std::pair<std::string, std::size_t>> readDollarQuoted(std::string_view text) {
    std::string bytes;
    std::size_t i = 0;
    while (i < text.size() && text[i] != '\'') {
        if (text[i] != '\\' || i + 1 == text.size()) {
            return std::nullopt;
        }
        const char escape = text[i + 1];
        if (escape == 'x' && i + 3 < text.size() && hexValue(text[i + 2]) >= 0 &&
            hexValue(text[i + 3]) >= 0) {
            bytes += static_cast<char>(hexValue(text[i + 2]) * 16 + hexValue(text[i + 3]));
            i += 4;
        } else if (escape == 'n' || escape == 't' || escape == 'r') {
            bytes += escape == 'n' ? '\n' : escape == 't' ? '\t' : '\r';
            i += 2;
        } else {
            return std::nullopt;
        }
    }
    if (i == text.size()) {
        return std::nullopt;
    }
    return std::pair{bytes, i + 1};
}

std::optional<std::vector<Word>> splitWords(std::string_view text) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && isBlank(text[i])) {
            ++i;
        }
        if (i == text.size()) {
            return words;
        }
        Word word;
        while (i < text.size() && !isBlank(text[i])) {
            const char c = text[i];
            if (c == '$' && i + 1 < text.size() && text[i + 1] == '\'') {
                const auto read = readDollarQuoted(text.substr(i + 2));
                if (!read) {
                    return std::nullopt;
                }
                word.text += read->first;
                word.quoted = true;
                i += 2 + read->second;
            } else if (c == '\'') {
                const std::size_t close = text.find('\'', i + 1);
                if (close == std::string_view::npos) {
                    return std::nullopt;
                }
                word.text.append(text.substr(i + 1, close - i - 1));
                word.quoted = true;
                i = close + 1;
            } else if (c == '\\') {
                // A backslash quotes the next character; before a newline it joins the lines.
                if (i + 1 == text.size()) {
                    return std::nullopt;
                }
                if (text[i + 1] != '\n') {
                    word.text += text[i + 1];
                    word.quoted = true;
                }
                i += 2;
            } else if (isPlain(c)) {
                word.text += c;
                if (!word.quoted) {
                    word.unquotedPrefix = word.text.size();
                }
                ++i;
            } else {
                return std::nullopt;
            }
        }
        words.push_back(std::move(word));
    }
}

}  // namespace

std::optional<std::vector<std::string>> readPosixCommand(std::string_view text) {
    const auto words = splitWords(text);
    if (!words) {
        return std::nullopt;
    }
    std::size_t first = 0;
    while (first < words->size() && isAssignment((*words)[first])) {
        ++first;
    }
    if (first < words->size() && !(*words)[first].quoted && isReservedWord((*words)[first].text)) {
        return std::nullopt;
    }
    std::vector<std::string> argv;
    for (std::size_t i = first; i < words->size(); ++i) {
        argv.push_back((*words)[i].text);
    }
    return argv;
}

}  // namespace pellomar::fuzzing
