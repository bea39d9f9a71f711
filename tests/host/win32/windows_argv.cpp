/*
 * Splits a command line with Windows' own CommandLineToArgvW, which reads the first word by the
 * simpler rules for a program name, and returns the words as UTF-8.
 */
#include "tests/host/win32/windows_argv.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/win32/wide_text.h"

namespace pellomar::testing {

std::vector<std::string> windowsArgv(const std::string& commandLine) {
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(toWide(commandLine).c_str(), &count);
    std::vector<std::string> split;
    for (int i = 0; i < count; ++i) {
        split.push_back(toUtf8(words[i]));
    }
    // One block holds the pointers and the words, so a single call frees both, after the copying.
    LocalFree(words);
    return split;
}

}  // namespace pellomar::testing
