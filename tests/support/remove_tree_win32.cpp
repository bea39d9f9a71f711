// Through "\\?\" paths, so names longer than MAX_PATH are removed too.
#include <windows.h>

#include <string>

#include "tests/support/scratch_folder.h"

namespace pellomar::testing {

namespace {

// The prefix switches off Windows' own tidying of paths, so the path must be absolute, without
// dots and with backslashes only.
std::wstring extended(const std::wstring& path) {
    return L"\\\\?\\" + path;
}

void removeFolder(const std::wstring& folder) {
    WIN32_FIND_DATAW entry{};
    HANDLE search = FindFirstFileW(extended(folder + L"\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            // Following these entries would lead back into this folder or up into its parent.
            if (name == L"." || name == L"..") {
                continue;
            }
            const std::wstring inside = folder + L"\\" + name;
            if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                removeFolder(inside);
            } else {
                // DeleteFileW refuses a read-only file, so the attribute is cleared first.
                SetFileAttributesW(extended(inside).c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(extended(inside).c_str());
            }
        } while (FindNextFileW(search, &entry));
        FindClose(search);
    }
    // Succeeds only on an empty folder, so it comes after the loop, and after FindClose because an
    // open search keeps the folder in use.
    RemoveDirectoryW(extended(folder).c_str());
}

}  // namespace

void removeTree(const std::filesystem::path& path) {
    std::wstring folder = path.wstring();
    // Behind the prefix a forward slash is not accepted as a separator.
    for (wchar_t& character : folder) {
        if (character == L'/') {
            character = L'\\';
        }
    }
    const DWORD attributes = GetFileAttributesW(extended(folder).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        SetFileAttributesW(extended(folder).c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(extended(folder).c_str());
        return;
    }
    removeFolder(folder);
}

}  // namespace pellomar::testing
