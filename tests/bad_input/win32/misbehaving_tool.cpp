// A tool that misbehaves once started: it records its arguments beside itself, as the stand-in
// does, then never ends (PELLOMAR_TOOL_NEVER_ENDS) or crashes at once.
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/argument_record.h"

namespace {

std::string toUtf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) {
        return {};
    }
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();
    return utf8;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::wstring self(32768, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(toUtf8(argv[i]));
    }
    pellomar::testing::writeArgumentRecord(
        std::filesystem::path(self).parent_path() / pellomar::testing::argumentRecordName,
        arguments);
#ifdef PELLOMAR_TOOL_NEVER_ENDS
    for (;;) {
        Sleep(INFINITE);
    }
#else
    // The crash ends the process with its exception code, as on Windows without a debugger:
    // Wine would otherwise start winedbg and wait for it.
    SetUnhandledExceptionFilter(
        [](EXCEPTION_POINTERS*) -> LONG { return EXCEPTION_EXECUTE_HANDLER; });
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    return 0;
#endif
}
