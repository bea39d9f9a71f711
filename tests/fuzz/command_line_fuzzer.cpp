// The two renderings of a command line must read back as the very list they were made from, the
// shown Windows text must pass through cmd.exe unchanged, and the text shown must hold no hidden
// character, being the rendering itself when the list holds none. Input: the program, then each
// argument, separated by NUL bytes.
//
// With PELLOMAR_FUZZ_REAL_SHELL set, each POSIX text is also read back by a real sh, and each
// shown text by bash in a C locale, word by word: too slow for fuzzing, but it holds the in-process
// reading to the truth when a grown corpus is replayed.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/hidden_characters.h"
#include "core/quote_lookalikes_table.h"
#include "tests/core/cmd_reading.h"
#include "tests/core/parse_windows_command_line.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/posix_words.h"

using namespace pellomar;
using namespace pellomar::fuzzing;

namespace {

// The words a shell reads from the text when it stands after a command, each printed with a
// NUL; run with no environment, so in a C locale.
std::vector<std::string> wordsReadBy(const std::string& shell, const std::string& text) {
    const CommandLine sh{"env",
                         {"-i", shell, "-c",
                          "f() { for a in \"$@\"; do printf '%s\\000' \"$a\"; done; }; f " + text}};
    FILE* pipe = popen(sh.posixText().c_str(), "r");
    if (pipe == nullptr) {
        fail("sh could not be started");
    }
    std::string output;
    char buffer[4096];
    for (std::size_t read = 0; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, read);
    }
    pclose(pipe);
    auto words = textsSeparatedByNul(output);
    words.pop_back();  // after the last NUL
    return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> list = textsSeparatedByNul(asText(data, size));
    const CommandLine command{list.front(), {list.begin() + 1, list.end()}};

    // A Windows file name cannot hold a quote, so the program is quoted without escapes and a
    // program with a quote can name no file to start: such a list has no Windows reading.
    if (command.program.find('"') == std::string::npos) {
        const std::string text = command.windowsText();
        const auto parsed = testing::parseWindowsCommandLine(text);
        if (parsed != list) {
            fail("Windows text " + text + " reads back as " + shown(parsed) + ", not " +
                 shown(list));
        }
    }

    const std::string text = command.posixText();
    const auto parsed = readPosixCommand(text);
    if (!parsed) {
        fail("POSIX text " + text + " holds a form the shell reads otherwise");
    }
    if (*parsed != list) {
        fail("POSIX text " + text + " reads back as " + shown(*parsed) + ", not " + shown(list));
    }

    const std::string shownPosix = command.text(linuxConventions());
    const auto replayed = readPosixCommand(shownPosix);
    if (replayed != list) {
        fail("shown POSIX text " + shownPosix + " reads back as " +
             (replayed ? shown(*replayed) : std::string("nothing")) + ", not " + shown(list));
    }

    for (const Conventions* conventions : {&windowsConventions(), &linuxConventions()}) {
        const std::string shownText = command.text(*conventions);
        if (holdsHiddenCharacters(shownText)) {
            fail("shown text " + shownText + " holds a hidden character");
        }
        const bool windows = conventions->platform == Platform::Windows;
        // A "%" in the program must stay inside its one pair of quotes, where cmd.exe reads it.
        if (windows && command.program.find_first_of("\"%") == std::string::npos &&
            !testing::cmdHandsOverUnchanged(shownText)) {
            fail("shown text " + shownText + " is not handed over unchanged by cmd.exe");
        }
        // Hidden, or reading as the quote around a quoted argument.
        const std::u32string_view lookalikes = generated::quoteLookalikes;
        const bool hidden = std::any_of(list.begin(), list.end(), [&](const std::string& word) {
            return holdsHiddenCharacters(word, lookalikes);
        });
        if (!hidden && shownText != (windows ? command.windowsText() : text)) {
            fail("shown text " + shownText + " differs from the rendering of a plain list");
        }
    }

    static const bool realShell = std::getenv("PELLOMAR_FUZZ_REAL_SHELL") != nullptr;
    if (realShell) {
        const auto words = wordsReadBy("sh", text);
        if (words != list) {
            fail("sh reads POSIX text " + text + " as " + shown(words) + ", not " + shown(list));
        }
        const auto shownWords = wordsReadBy("bash", shownPosix);
        if (shownWords != list) {
            fail("bash in a C locale reads shown text " + shownPosix + " as " + shown(shownWords) +
                 ", not " + shown(list));
        }
    }
    return 0;
}
