/*
 * Runs Execute's steps strictly in order, since each modal box holds up the next; the name typed
 * at the prompt is not used.
 */
#include "bench/floor_job_win32.h"

#include "host/win32/text_prompt.h"

void doTheJobOfExecute(HWND window, const std::wstring& tool, const std::wstring& commandLine) {
    pellomar::askTextModal(window, L"Log file name:", L"PellomarTester Log File",
                           L"Sig2FormFile.txt");
    MessageBoxW(window, commandLine.c_str(), L"PellomarTester Message", MB_OK);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMINIMIZED;
    PROCESS_INFORMATION process{};
    std::wstring buffer = commandLine;  // CreateProcessW writes into its command line
    if (CreateProcessW(tool.c_str(), buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process)) {
        // Both handles belong to the caller after a successful start; closing them leaves the tool
        // running, and nothing here waits for it.
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    MessageBoxW(window, L"Pellomar executed SUCCESSFULLY!", L"PellomarTester Message", MB_OK);
}
