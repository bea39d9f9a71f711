// at_log_pixels DPI [--screen=WIDTHxHEIGHT] PROGRAM [ARGUMENT...]: runs a test program as if the
// screen were at DPI, the way a user sets it: the LogPixels value of the Wine prefix (or the
// Windows user) that every new program reads at its start. The value before is put back when the
// program has ended, or after a deadline at which the program is ended. With --screen, the
// program runs on a desktop of its own of that size: under Wine a virtual desktop, a screen of
// that size whatever the display's.
#include <windows.h>

#include <cwchar>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const wchar_t* desktopKey = L"Control Panel\\Desktop";
constexpr const wchar_t* valueName = L"LogPixels";
constexpr DWORD deadlineMilliseconds = 120000;

std::optional<DWORD> readLogPixels() {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, desktopKey, valueName, RRF_RT_REG_DWORD, nullptr, &value,
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

void writeLogPixels(std::optional<DWORD> value) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, desktopKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return;
    }
    if (value) {
        RegSetValueExW(key, valueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*value),
                       sizeof *value);
    } else {
        RegDeleteValueW(key, valueName);
    }
    RegCloseKey(key);
}

// A Unix path, as CMake names the test program, in the form Wine's Z: drive gives it.
std::wstring windowsPath(std::wstring path) {
    if (!path.empty() && path.front() == L'/') {
        for (wchar_t& character : path) {
            character = character == L'/' ? L'\\' : character;
        }
        path.insert(0, L"Z:");
    }
    return path;
}

std::wstring quoted(const std::wstring& argument) {
    return L"\"" + argument + L"\"";  // test arguments hold no quotes
}

// Wine's explorer gives a desktop the size that its name is given here.
bool sizeDesktop(const std::wstring& name, const std::wstring& size) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\Explorer\\Desktops", 0, nullptr, 0,
                        KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const LSTATUS written =
        RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(size.c_str()),
                       static_cast<DWORD>((size.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return written == ERROR_SUCCESS;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    constexpr std::wstring_view screenOption = L"--screen=";
    int program = 2;
    std::wstring desktop;
    if (argc > program && std::wstring_view(argv[program]).starts_with(screenOption)) {
        const std::wstring size(std::wstring_view(argv[program]).substr(screenOption.size()));
        desktop = L"PellomarScreen" + size;
        if (!sizeDesktop(desktop, size)) {
            std::fwprintf(stderr, L"at_log_pixels: could not size the desktop %ls\n", size.c_str());
            return 2;
        }
        ++program;
    }
    if (argc <= program) {
        std::fwprintf(stderr,
                      L"usage: at_log_pixels DPI [--screen=WIDTHxHEIGHT] PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const DWORD dpi = static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10));
    std::wstring commandLine = quoted(windowsPath(argv[program]));
    for (int index = program + 1; index < argc; ++index) {
        commandLine += L" " + quoted(argv[index]);
    }

    const std::optional<DWORD> before = readLogPixels();
    writeLogPixels(dpi);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.lpDesktop = desktop.empty() ? nullptr : desktop.data();
    PROCESS_INFORMATION process{};
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process) == FALSE) {
        writeLogPixels(before);
        std::fwprintf(stderr, L"at_log_pixels: could not start %ls (error %lu)\n",
                      commandLine.c_str(), GetLastError());
        return 2;
    }
    DWORD status = 1;
    if (WaitForSingleObject(process.hProcess, deadlineMilliseconds) == WAIT_TIMEOUT) {
        std::fwprintf(stderr, L"at_log_pixels: %ls did not end within %lu s; ended\n",
                      commandLine.c_str(), deadlineMilliseconds / 1000);
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, 5000);
    } else {
        GetExitCodeProcess(process.hProcess, &status);
    }
    writeLogPixels(before);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}
