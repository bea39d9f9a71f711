/*
 * Lets a started program leave its arguments in a file beside its executable. The folder comes
 * from the module's path, because the current directory depends on whoever started the program.
 */
#include "tests/support/argument_record_win32.h"

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/argument_record.h"

namespace pellomar::testing {

namespace {

std::string toUtf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // The size counts the terminator: "hi" gives 3, empty text 1 and a failure 0. The terminator
    // is dropped again below.
    if (size <= 1) {
        return {};
    }
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();
    return utf8;
}

}  // namespace

bool recordArgumentsBesideSelf(int argc, wchar_t** argv) {
    std::wstring self(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (length == 0) {
        return false;
    }
    self.resize(length);
    std::vector<std::string> arguments;
    // Starts at 1 because the first entry is the program itself.
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(toUtf8(argv[i]));
    }
    return writeArgumentRecord(std::filesystem::path(self).parent_path() / argumentRecordName,
                               arguments);
}

}  // namespace pellomar::testing
