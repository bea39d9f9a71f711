/*
 * Gives a test a scratch folder that is the current directory while the object lives, and fills it
 * with files, folders and copied programs. Relative names are joined to the folder's full path,
 * their parent folders are made, and the full path goes back as UTF-8 without the long-path
 * prefix. That prefix is added only in the arguments of system calls.
 */
#include "tests/host/win32/long_path_folder.h"

#include "platform/win32/wide_text.h"
#include "tests/support/scratch_folder.h"

namespace pellomar::testing {

namespace {

constexpr DWORD longestPath = 32768;

// The prefix also turns off path normalisation, so the path must be absolute, with backslashes and
// no "." or ".." parts.
std::wstring extended(const std::wstring& path) {
    return L"\\\\?\\" + path;
}

std::wstring currentDirectory() {
    std::wstring folder(longestPath, L'\0');
    // The call returns the length without the closing null, so the resize cuts the buffer to the
    // text; a failure returns 0 and gives an empty string.
    folder.resize(GetCurrentDirectoryW(longestPath, folder.data()));
    return folder;
}

}  // namespace

LongPathFolder::LongPathFolder(std::wstring_view name) : savedDirectory_(currentDirectory()) {
    const std::wstring parent = privateScratchRoot().wstring() + L"\\long paths";
    CreateDirectoryW(parent.c_str(), nullptr);
    folder_ = parent + L"\\" + std::wstring(name);
    // Leftovers of an earlier run that did not clean up would otherwise be seen by this test.
    removeTree(folder_);
    CreateDirectoryW(folder_.c_str(), nullptr);
    SetCurrentDirectoryW(folder_.c_str());
}

LongPathFolder::~LongPathFolder() {
    // Windows does not remove a folder that is a process's current directory, so the test leaves
    // it first.
    SetCurrentDirectoryW(savedDirectory_.c_str());
    removeTree(folder_);
}

std::wstring LongPathFolder::full(std::wstring_view relative) const {
    return folder_ + L"\\" + std::wstring(relative);
}

std::string LongPathFolder::path(std::wstring_view relative) const {
    return toUtf8(full(relative));
}

void LongPathFolder::makeParentFolders(const std::wstring& path) {
    // The search starts behind the folder's own separator. For "a\b\c.txt" it makes "a", then
    // "a\b"; the last part has no separator after it and is left to the caller. A folder that
    // already exists just makes the call fail, which changes nothing.
    for (std::size_t separator = path.find(L'\\', folder_.size() + 1);
         separator != std::wstring::npos; separator = path.find(L'\\', separator + 1)) {
        CreateDirectoryW(extended(path.substr(0, separator)).c_str(), nullptr);
    }
}

std::string LongPathFolder::file(std::wstring_view relative, std::string_view content) {
    const std::wstring path = full(relative);
    makeParentFolders(path);
    HANDLE file = CreateFileW(extended(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
        CloseHandle(file);
    }
    return toUtf8(path);
}

std::string LongPathFolder::folder(std::wstring_view relative) {
    const std::wstring path = full(relative);
    makeParentFolders(path);
    CreateDirectoryW(extended(path).c_str(), nullptr);
    return toUtf8(path);
}

std::string LongPathFolder::tool(std::wstring_view relative, std::wstring_view program) {
    const std::wstring path = full(relative);
    makeParentFolders(path);
    CopyFileW(extended(programFolder() + L"\\" + std::wstring(program)).c_str(),
              extended(path).c_str(), FALSE);
    // Each call replaces this, so record() follows the last tool placed.
    toolFolder_ = path.substr(0, path.find_last_of(L'\\'));
    return toUtf8(path);
}

std::filesystem::path LongPathFolder::record() const {
    return std::filesystem::path(toolFolder_) / L"arguments.txt";
}

bool madeFileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(extended(toWide(path)).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string fileContent(const std::wstring& path) {
    std::string content;
    HANDLE file = CreateFileW(extended(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return content;
    }
    char buffer[65536];
    DWORD read = 0;
    // A successful read of zero bytes marks the end of the file.
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) {
        content.append(buffer, read);
    }
    CloseHandle(file);
    return content;
}

std::wstring programFolder() {
    std::wstring program(longestPath, L'\0');
    program.resize(GetModuleFileNameW(nullptr, program.data(), longestPath));
    return program.substr(0, program.find_last_of(L'\\'));
}

bool runningUnderWine() {
    // Wine's ntdll exports this function and that of Windows does not. The handle adds no
    // reference, so there is nothing to free.
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace pellomar::testing
