#include "host/win32/shell_document.h"

#include <windows.h>

#include <string>

namespace pellomar {

namespace {

// Files that the shell runs, or that make it run or install something, when opened: programs
// and scripts, shortcuts, installers and packages, control panel items, HTML applications,
// registry files, and their like.
constexpr std::wstring_view runnableExtensions =
    L".ade .adp .app .appref-ms .application .appx .appxbundle .bas .bat .cer .chm .cmd .cnt "
    L".com .cpl .crt .csh .der .desklink .diagcab .exe .fxp .gadget .grp .hlp .hpj .hta .inf "
    L".ins .isp .its .jar .jnlp .job .js .jse .ksh .library-ms .lnk .mad .maf .mag .mam .maq "
    L".mar .mas .mat .mau .mav .maw .mcf .mda .mdb .mde .mdt .mdw .mdz .msc .msh .msi .msix "
    L".msixbundle .msp .mst .ops .pcd .pif .prf .prg .ps1 .psc1 .psd1 .psm1 .reg .scf .scr "
    L".sct .search-ms .searchconnector-ms .settingcontent-ms .shb .shs .theme .url .vb .vbe "
    L".vbs .website .ws .wsc .wsf .wsh .xbap .xnk";

bool sameIgnoringCase(std::wstring_view one, std::wstring_view other) {
    return CompareStringOrdinal(one.data(), static_cast<int>(one.size()), other.data(),
                                static_cast<int>(other.size()), TRUE) == CSTR_EQUAL;
}

// Whether the extension is one of a list of them separated by the given character.
bool isListed(std::wstring_view extension, std::wstring_view list, wchar_t separator) {
    while (!list.empty()) {
        const std::size_t end = list.find(separator);
        if (sameIgnoringCase(list.substr(0, end), extension)) {
            return true;
        }
        list = end == std::wstring_view::npos ? std::wstring_view() : list.substr(end + 1);
    }
    return false;
}

// The extensions cmd.exe and the shell try on a name, as this machine has them.
bool isInPathext(std::wstring_view extension) {
    std::wstring pathext(32768, L'\0');
    const DWORD length =
        GetEnvironmentVariableW(L"PATHEXT", pathext.data(), static_cast<DWORD>(pathext.size()));
    pathext.resize(length < pathext.size() ? length : 0);
    return isListed(extension, pathext, L';');
}

// The system's own list of dangerous types, from the system folder only.
bool systemCallsDangerous(std::wstring_view extension) {
    using AssocIsDangerousFunction = BOOL(WINAPI*)(PCWSTR);
    static const AssocIsDangerousFunction assocIsDangerous = [] {
        HMODULE shlwapi = LoadLibraryExW(L"shlwapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        // Through a plain function pointer: GetProcAddress's own type matches no real signature.
        return shlwapi == nullptr
                   ? nullptr
                   : reinterpret_cast<AssocIsDangerousFunction>(
                         reinterpret_cast<void (*)()>(GetProcAddress(shlwapi, "AssocIsDangerous")));
    }();
    return assocIsDangerous != nullptr && assocIsDangerous(std::wstring(extension).c_str());
}

}  // namespace

bool isShellDocument(std::wstring_view fullPath) {
    const std::size_t separator = fullPath.find_last_of(L"\\/");
    const std::wstring_view name =
        separator == std::wstring_view::npos ? fullPath : fullPath.substr(separator + 1);
    // "name:stream" names one of the file's streams, with an extension of its own.
    if (name.find(L':') != std::wstring_view::npos) {
        return false;
    }
    // A name without an extension says nothing of what the shell would do with the file.
    const std::size_t dot = name.find_last_of(L'.');
    if (dot == std::wstring_view::npos || dot + 1 == name.size()) {
        return false;
    }
    const std::wstring_view extension = name.substr(dot);
    return !isListed(extension, runnableExtensions, L' ') && !isInPathext(extension) &&
           !systemCallsDangerous(extension);
}

}  // namespace pellomar
