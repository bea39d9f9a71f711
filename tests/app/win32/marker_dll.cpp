// Stands in for a DLL someone planted beside the program: when it is loaded, it leaves
// "<its own file name>.loaded" beside itself, so a test can tell which of them was.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        wchar_t name[MAX_PATH + 16] = {};
        const DWORD length = GetModuleFileNameW(instance, name, MAX_PATH);
        if (length > 0 && length < MAX_PATH) {
            lstrcatW(name, L".loaded");
            const HANDLE marker = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                              FILE_ATTRIBUTE_NORMAL, nullptr);
            if (marker != INVALID_HANDLE_VALUE) {
                CloseHandle(marker);
            }
        }
    }
    return TRUE;
}
