// The two renderings of a command line must read back as the very list they were made from.
// Input: the program, then each argument, separated by NUL bytes.

#include <cstdint>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "tests/core/windows_argv.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/posix_words.h"

using namespace pellomar;
using namespace pellomar::fuzzing;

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
    return 0;
}
