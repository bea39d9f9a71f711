/*
 * Turns the UTF-16 arguments of the running program into UTF-8 and hands them to
 * writeArgumentRecord, with a path in the folder that holds the program's own executable.
 */
#include "tests/support/argument_record_win32.h"

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/argument_record.h"

namespace pellomar::testing {

namespace {

// Every unit kept, a surrogate without its partner as the three bytes of its code (WTF-8), so
// the record shows exactly what arrived; written here apart from the tester's own conversion.
std::string toUtf8(const wchar_t* text) {
    std::string utf8;
    for (const wchar_t* at = text; *at != L'\0'; ++at) {
        auto code = static_cast<unsigned long>(*at);
        // At the last unit this reads the terminator, 0, which is no low surrogate, so a high
        // surrogate at the end stays unpaired and takes the three-byte branch.
        const auto next = static_cast<unsigned long>(at[1]);
        if (code >= 0xD800 && code <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
            // The units D83D DCC4 give 0x10000 + (0x3D << 10) + 0xC4 = 0x1F4C4, written below as
            // F0 9F 93 84. The second unit is then skipped, or it would be written again.
            code = 0x10000 + ((code - 0xD800) << 10) + (next - 0xDC00);
            ++at;
        }
        const auto put = [&](unsigned long value) { utf8 += static_cast<char>(value); };
        if (code < 0x80) {
            put(code);
        } else if (code < 0x800) {
            put(0xC0 | (code >> 6));
            put(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            put(0xE0 | (code >> 12));
            put(0x80 | ((code >> 6) & 0x3F));
            put(0x80 | (code & 0x3F));
        } else {
            put(0xF0 | (code >> 18));
            put(0x80 | ((code >> 12) & 0x3F));
            put(0x80 | ((code >> 6) & 0x3F));
            put(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

}  // namespace

bool recordArgumentsBesideSelf(int argc, wchar_t** argv) {
    std::wstring self(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (length == 0) {
        return false;
    }
    // The length leaves out the terminator. Without the cut, the rest of the buffer would stay in
    // the path as null characters.
    self.resize(length);
    std::vector<std::string> arguments;
    // Starts past the program's name, so a run without arguments records an empty list.
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(toUtf8(argv[i]));
    }
    return writeArgumentRecord(std::filesystem::path(self).parent_path() / argumentRecordName,
                               arguments);
}

}  // namespace pellomar::testing
