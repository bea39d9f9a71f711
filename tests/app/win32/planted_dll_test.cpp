// The real program, started from a folder where a DLL lies under the name of each DLL it imports
// and of those the system's DLLs load for them: none of them is loaded from there.
#include <windows.h>

#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/win32/wide_text.h"
#include "tests/host/win32/long_path_folder.h"

namespace pellomar {
namespace {

using testing::LongPathFolder;

// A program's file, read as the loader reads it: its data directories and what they point at.
class Image {
  public:
    explicit Image(std::string bytes) : bytes_(std::move(bytes)) {
        IMAGE_DOS_HEADER dos{};
        if (!read(0, dos)) {
            return;
        }
        const auto ntOffset = static_cast<std::size_t>(dos.e_lfanew);
        if (!read(ntOffset, nt_)) {
            return;
        }
        const std::size_t sectionsOffset = ntOffset + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) +
                                           nt_.FileHeader.SizeOfOptionalHeader;
        sections_.resize(nt_.FileHeader.NumberOfSections);
        for (std::size_t i = 0; i < sections_.size(); ++i) {
            if (!read(sectionsOffset + i * sizeof(IMAGE_SECTION_HEADER), sections_[i])) {
                sections_.clear();
                return;
            }
        }
        valid_ = nt_.Signature == IMAGE_NT_SIGNATURE &&
                 nt_.OptionalHeader.Magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC;
    }

    bool valid() const { return valid_; }
    IMAGE_DATA_DIRECTORY directory(int entry) const {
        return nt_.OptionalHeader.DataDirectory[entry];
    }
    // Where the address lies in the file; past its end when no section holds it.
    std::size_t fileOffset(DWORD rva) const {
        for (const IMAGE_SECTION_HEADER& section : sections_) {
            if (rva >= section.VirtualAddress &&
                rva < section.VirtualAddress + section.SizeOfRawData) {
                return rva - section.VirtualAddress + section.PointerToRawData;
            }
        }
        return bytes_.size();
    }
    template <typename T>
    bool read(std::size_t offset, T& value) const {
        if (offset + sizeof(T) > bytes_.size()) {
            return false;
        }
        std::memcpy(&value, bytes_.data() + offset, sizeof(T));
        return true;
    }
    std::string textAt(std::size_t offset) const {
        return offset < bytes_.size() ? std::string(bytes_.c_str() + offset) : std::string();
    }

  private:
    std::string bytes_;
    IMAGE_NT_HEADERS64 nt_{};
    std::vector<IMAGE_SECTION_HEADER> sections_;
    bool valid_ = false;
};

// The DLLs a program imports at load time, read from its import table.
std::set<std::wstring> importsOf(const Image& image) {
    std::set<std::wstring> names;
    const IMAGE_DATA_DIRECTORY directory = image.directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
    for (std::size_t entry = image.fileOffset(directory.VirtualAddress);;
         entry += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        IMAGE_IMPORT_DESCRIPTOR import{};
        if (!image.read(entry, import) || import.Name == 0) {
            break;
        }
        std::wstring wide = toWide(image.textAt(image.fileOffset(import.Name)));
        CharLowerW(wide.data());
        names.insert(wide);
    }
    return names;
}

// Travels through the LPARAM of EnumWindows: the process to look for goes in, whether it has a
// visible window comes out.
struct Search {
    DWORD process;
    bool found;
};

// A window of the program's own, or a box of its start-up, is on the screen.
BOOL CALLBACK findShownWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->process && IsWindowVisible(window)) {
        search->found = true;
        // FALSE stops the enumeration at the first match. EnumWindows then returns FALSE as well,
        // so its caller reads found instead of the return value.
        return FALSE;
    }
    return TRUE;
}

TEST(PlantedDllTest, TheProgramImportsOnlyDllsWindowsTakesFromItsKnownDlls) {
    // Windows 10 and 11 load these from the system whatever lies beside a program; the common
    // controls come from the side-by-side store that the manifest names.
    const std::set<std::wstring> known{
        L"advapi32.dll", L"clbcatq.dll",  L"combase.dll", L"comdlg32.dll", L"coml2.dll",
        L"difxapi.dll",  L"gdi32.dll",    L"gdiplus.dll", L"imagehlp.dll", L"imm32.dll",
        L"kernel32.dll", L"msctf.dll",    L"msvcrt.dll",  L"normaliz.dll", L"nsi.dll",
        L"ole32.dll",    L"oleaut32.dll", L"psapi.dll",   L"rpcrt4.dll",   L"sechost.dll",
        L"setupapi.dll", L"shcore.dll",   L"shell32.dll", L"shlwapi.dll",  L"user32.dll",
        L"wldap32.dll",  L"ws2_32.dll",   L"comctl32.dll"};
    const std::wstring program = testing::programFolder() + L"\\PellomarTester.exe";
    const std::set<std::wstring> imports = importsOf(Image(testing::fileContent(program)));
    ASSERT_FALSE(imports.empty()) << "no import table read";
    for (const std::wstring& name : imports) {
        EXPECT_TRUE(known.contains(name)) << toUtf8(name) << " is imported at load time";
    }
}

// Plants a marker DLL under each name beside the copy of the program, starts it there and waits
// for its window; afterwards none of the markers may have been loaded.
// WHILE_SHOWN runs while the program shows its first window or box.
using WhileShown = std::function<void(const PROCESS_INFORMATION&)>;
void expectNoneLoadedFromBesideTheProgram(const LongPathFolder& scratch,
                                          const std::wstring& program,
                                          const std::set<std::wstring>& planted,
                                          const WhileShown& whileShown = nullptr) {
    for (const std::wstring& name : planted) {
        ASSERT_TRUE(CopyFileW((testing::programFolder() + L"\\pellomar_marker.dll").c_str(),
                              (scratch.folderPath() + L"\\" + name).c_str(), FALSE))
            << toUtf8(name);
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + program + L"\"";
    ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, scratch.folderPath().c_str(), &startup, &process));
    Search search{process.dwProcessId, false};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!search.found && WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT &&
           std::chrono::steady_clock::now() < deadline) {
        EnumWindows(findShownWindow, reinterpret_cast<LPARAM>(&search));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (search.found && whileShown) {
        whileShown(process);
    }
    TerminateProcess(process.hProcess, 0);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0)
        << "the program did not end when told to";
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    EXPECT_TRUE(search.found) << "the program showed no window within 30 s";
    for (const std::wstring& name : planted) {
        EXPECT_FALSE(std::filesystem::exists(scratch.folderPath() + L"\\" + name + L".loaded"))
            << toUtf8(name) << " was loaded from beside the program";
    }
}

TEST(PlantedDllTest, NoDllBesideTheProgramIsLoaded) {
    LongPathFolder scratch(L"planted dlls");
    const std::wstring program = toWide(scratch.tool(L"PellomarTester.exe", L"PellomarTester.exe"));
    std::set<std::wstring> planted = importsOf(Image(testing::fileContent(program)));
    ASSERT_FALSE(planted.empty()) << "no import table read";
    // Wine's own shell32, comdlg32 and ole32 load these for them; they are KnownDLLs on
    // Windows, where nothing beside a program takes their place.
    for (const wchar_t* name : {L"shell32.dll", L"comdlg32.dll", L"ole32.dll", L"shcore.dll",
                                L"shlwapi.dll", L"combase.dll", L"uxtheme.dll"}) {
        planted.insert(name);
    }
    expectNoneLoadedFromBesideTheProgram(scratch, program, planted);
}

// The program's main window, created before its start-up's first box, and its first button,
// which answers assistive technology itself.
HWND firstButtonOf(DWORD process) {
    for (HWND window = FindWindowExW(nullptr, nullptr, L"frmPellomarTester", nullptr);
         window != nullptr;
         window = FindWindowExW(nullptr, window, L"frmPellomarTester", nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == process) {
            return FindWindowExW(window, nullptr, L"Button", nullptr);
        }
    }
    return nullptr;
}

// What the control answers an assistive tool asking for its accessible object.
LRESULT accessibleObjectAnswer(HWND control) {
    DWORD_PTR answer = 0;
    const LRESULT sent =
        SendMessageTimeoutW(control, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT),
                            SMTO_ABORTIFHUNG, 20000, &answer);
    EXPECT_NE(sent, 0) << "the program did not answer within 20 s";
    return static_cast<LRESULT>(answer);
}

// The full paths of the DLLs the process has loaded, in lower case.
std::set<std::wstring> modulesOf(HANDLE process) {
    std::vector<HMODULE> modules(512);
    DWORD needed = 0;
    std::set<std::wstring> paths;
    if (!K32EnumProcessModules(process, modules.data(),
                               static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &needed)) {
        return paths;
    }
    modules.resize(std::min<std::size_t>(modules.size(), needed / sizeof(HMODULE)));
    for (HMODULE module : modules) {
        wchar_t path[MAX_PATH] = {};
        if (K32GetModuleFileNameExW(process, module, path, MAX_PATH) > 0) {
            CharLowerW(path);
            paths.insert(path);
        }
    }
    return paths;
}

std::wstring systemFolder() {
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    CharLowerW(folder);
    return folder;
}

// The accessibility libraries are loaded at the first question, by the delay-load helper, after
// the search was restricted: from the system folder, never from beside the program.
TEST(PlantedDllTest, TheAccessibilityDllsComeFromTheSystemFolderWhenAToolFirstAsks) {
    LongPathFolder scratch(L"planted accessibility dlls");
    const std::wstring program = toWide(scratch.tool(L"PellomarTester.exe", L"PellomarTester.exe"));
    expectNoneLoadedFromBesideTheProgram(
        scratch, program, {L"oleacc.dll", L"oleaut32.dll"}, [](const PROCESS_INFORMATION& process) {
            const HWND button = firstButtonOf(process.dwProcessId);
            ASSERT_NE(button, nullptr) << "the program's window has no button";
            EXPECT_NE(accessibleObjectAnswer(button), 0) << "the button was not described";
            const std::set<std::wstring> loaded = modulesOf(process.hProcess);
            for (const wchar_t* name : {L"\\oleacc.dll", L"\\oleaut32.dll"}) {
                EXPECT_TRUE(loaded.contains(systemFolder() + name))
                    << toUtf8(name + 1) << " was not loaded from the system folder";
            }
        });
}

// Wine's load order for one program, by its file name: the DLL named is not loaded at all. Gone
// with the object.
class DllDisabledFor {
  public:
    DllDisabledFor(const std::wstring& program, const wchar_t* dll)
        : key_(L"Software\\Wine\\AppDefaults\\" + program) {
        HKEY overrides = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, (key_ + L"\\DllOverrides").c_str(), 0, nullptr, 0,
                            KEY_SET_VALUE, nullptr, &overrides, nullptr) == ERROR_SUCCESS) {
            set_ = RegSetValueExW(overrides, dll, 0, REG_SZ, reinterpret_cast<const BYTE*>(L""),
                                  sizeof(wchar_t)) == ERROR_SUCCESS;
            RegCloseKey(overrides);
        }
    }
    ~DllDisabledFor() { RegDeleteTreeW(HKEY_CURRENT_USER, key_.c_str()); }
    DllDisabledFor(const DllDisabledFor&) = delete;
    DllDisabledFor& operator=(const DllDisabledFor&) = delete;

    bool set() const { return set_; }

  private:
    std::wstring key_;
    bool set_ = false;
};

// Without the accessibility library a control is only not described: the program goes on.
TEST(PlantedDllTest, WithoutTheAccessibilityDllAToolsQuestionIsAnsweredPlainly) {
    if (!testing::runningUnderWine()) {
        GTEST_SKIP() << "only Wine can take a system DLL away from one program";
    }
    const std::wstring name = L"PellomarTester without oleacc.exe";
    const DllDisabledFor disabled(name, L"oleacc");
    ASSERT_TRUE(disabled.set()) << "Wine's load order for the program could not be written";
    LongPathFolder scratch(L"no accessibility dll");
    const std::wstring program = toWide(scratch.tool(name, L"PellomarTester.exe"));
    expectNoneLoadedFromBesideTheProgram(
        scratch, program, {}, [](const PROCESS_INFORMATION& process) {
            const HWND button = firstButtonOf(process.dwProcessId);
            ASSERT_NE(button, nullptr) << "the program's window has no button";
            EXPECT_EQ(accessibleObjectAnswer(button), 0);
            EXPECT_EQ(WaitForSingleObject(process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT))
                << "the program ended when asked";
            EXPECT_FALSE(modulesOf(process.hProcess).contains(systemFolder() + L"\\oleacc.dll"));
        });
}

// The loader resolves the imports of the program and of the system's DLLs before the program's
// first instruction: only the image's own dependent-load flags keep that search in the system
// folder.
TEST(PlantedDllTest, TheImageSaysItsImportsComeFromTheSystemFolderOnly) {
    const Image image(testing::fileContent(testing::programFolder() + L"\\PellomarTester.exe"));
    ASSERT_TRUE(image.valid()) << "PellomarTester.exe is no 64-bit image";
    const IMAGE_DATA_DIRECTORY directory = image.directory(IMAGE_DIRECTORY_ENTRY_LOAD_CONFIG);
    ASSERT_NE(directory.VirtualAddress, 0u) << "the image has no load configuration";
    // Its size, and the structure's own, reach past the dependent-load flags at 0x4E.
    constexpr DWORD throughDependentLoadFlags = 0x50;
    EXPECT_GE(directory.Size, throughDependentLoadFlags);
    const std::size_t at = image.fileOffset(directory.VirtualAddress);
    DWORD size = 0;
    WORD dependentLoadFlags = 0;
    ASSERT_TRUE(image.read(at, size) && image.read(at + 0x4E, dependentLoadFlags));
    EXPECT_GE(size, throughDependentLoadFlags);
    EXPECT_EQ(dependentLoadFlags, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

// DLLs that the system's DLLs import at the program's start, several of them no KnownDLLs on
// Windows (version.dll, msimg32.dll, uxtheme.dll): without the image's dependent-load flags each
// would be looked for beside the program first, before its first instruction.
TEST(PlantedDllTest, NoDllTheSystemsDllsImportIsTakenFromBesideTheProgram) {
    if (testing::runningUnderWine()) {
        // Seen with WINEDEBUG=+loaddll: Wine 8 resolves the imports of its own DLLs through the
        // program's folder whatever the image says, and takes a planted version.dll and
        // imm32.dll there under a native override. What Wine shows is the row above: the image
        // carries the flags.
        GTEST_SKIP() << "Wine's loader ignores an image's dependent-load flags";
    }
    LongPathFolder scratch(L"planted dlls preferred");
    const std::wstring program = toWide(scratch.tool(L"PellomarTester.exe", L"PellomarTester.exe"));
    const std::set<std::wstring> planted{
        L"imm32.dll",   L"msimg32.dll", L"uxtheme.dll", L"version.dll",  L"combase.dll",
        L"ole32.dll",   L"rpcrt4.dll",  L"sechost.dll", L"ucrtbase.dll", L"shcore.dll",
        L"shlwapi.dll", L"dwmapi.dll",  L"winmm.dll",   L"cryptbase.dll"};
    expectNoneLoadedFromBesideTheProgram(scratch, program, planted);
}

}  // namespace
}  // namespace pellomar
