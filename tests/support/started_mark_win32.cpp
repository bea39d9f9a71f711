// Under Wine a program is now and then lost inside Wine's own start-up, before any of its code
// runs (status 1 after a few milliseconds, nothing printed). The launcher, scripts/wine-run.sh,
// tells that from a test that failed by this mark, which a test program leaves as soon as its
// own code runs: before main, at its static initialisation.
#include <windows.h>

#include <string>

namespace {

const bool startedMarkLeft = [] {
    std::wstring mark(32768, L'\0');
    const DWORD length = GetEnvironmentVariableW(L"PELLOMAR_STARTED_MARK", mark.data(),
                                                 static_cast<DWORD>(mark.size()));
    if (length == 0 || length >= mark.size()) {
        return false;
    }
    mark.resize(length);
    // The programs this one starts are not the one the mark is for.
    SetEnvironmentVariableW(L"PELLOMAR_STARTED_MARK", nullptr);
    const HANDLE file = CreateFileW(mark.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(file);
    return true;
}();

}  // namespace
