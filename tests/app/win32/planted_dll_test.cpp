// The real program, started from a folder where a DLL lies under the name of each DLL it imports
// and of those the system's DLLs load for them: none of them is loaded from there.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/win32/wide_text.h"
#include "tests/host/win32/long_path_folder.h"

namespace pellomar {
namespace {

using testing::LongPathFolder;

// The DLLs a program imports at load time, read from its import table.
std::set<std::wstring> importsOf(const std::string& image) {
    std::set<std::wstring> names;
    // Null unless the whole range lies inside the image. An offset equal to the image size is
    // refused for a size of 1 or more, which fileOffset below relies on for its failure value.
    const auto at = [&](std::size_t offset, std::size_t size) {
        return offset + size <= image.size() ? image.data() + offset : nullptr;
    };
    IMAGE_DOS_HEADER dos{};
    IMAGE_NT_HEADERS64 nt{};
    // A file too short to hold its headers yields an empty set; both tests assert that the set is
    // not empty, so this cannot pass for a program without imports.
    if (!at(0, sizeof dos)) {
        return names;
    }
    std::memcpy(&dos, image.data(), sizeof dos);
    const auto ntOffset = static_cast<std::size_t>(dos.e_lfanew);
    if (!at(ntOffset, sizeof nt)) {
        return names;
    }
    std::memcpy(&nt, image.data() + ntOffset, sizeof nt);
    // The section table follows the optional header, whose length is the one the file header
    // states, so it is added up here instead of taken from sizeof.
    const std::size_t sectionsOffset = ntOffset + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) +
                                       nt.FileHeader.SizeOfOptionalHeader;
    std::vector<IMAGE_SECTION_HEADER> sections(nt.FileHeader.NumberOfSections);
    if (!at(sectionsOffset, sections.size() * sizeof(IMAGE_SECTION_HEADER))) {
        return names;
    }
    std::memcpy(sections.data(), image.data() + sectionsOffset,
                sections.size() * sizeof(IMAGE_SECTION_HEADER));
    // The import table gives addresses as loaded (RVAs), while the image here is the file as it
    // lies on disk. With a section at RVA 0x2000 whose data starts at file offset 0x800, RVA
    // 0x2010 becomes 0x10 + 0x800 = 0x810. An RVA outside the raw data of the sections becomes the
    // image size, which at() then refuses.
    const auto fileOffset = [&](DWORD rva) -> std::size_t {
        for (const IMAGE_SECTION_HEADER& section : sections) {
            if (rva >= section.VirtualAddress &&
                rva < section.VirtualAddress + section.SizeOfRawData) {
                return rva - section.VirtualAddress + section.PointerToRawData;
            }
        }
        return image.size();
    };
    const IMAGE_DATA_DIRECTORY directory =
        nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // One descriptor per imported DLL; the list has no count and ends at a descriptor whose Name
    // is zero. A table that runs out of the image ends the loop too, keeping the names read so
    // far.
    for (std::size_t entry = fileOffset(directory.VirtualAddress);;
         entry += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        IMAGE_IMPORT_DESCRIPTOR import{};
        if (!at(entry, sizeof import)) {
            break;
        }
        std::memcpy(&import, image.data() + entry, sizeof import);
        if (import.Name == 0) {
            break;
        }
        const std::size_t name = fileOffset(import.Name);
        if (!at(name, 1)) {
            break;
        }
        // The name ends at its NUL, at the latest at the one std::string keeps behind the image.
        std::wstring wide = toWide(std::string(image.data() + name));
        // Import tables spell names in mixed case; lower case makes them comparable with the names
        // listed in the tests and folds repeats in the set.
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
    const std::set<std::wstring> imports = importsOf(testing::fileContent(program));
    // With an empty set the loop below would check nothing and the test would pass.
    ASSERT_FALSE(imports.empty()) << "no import table read";
    for (const std::wstring& name : imports) {
        EXPECT_TRUE(known.contains(name)) << toUtf8(name) << " is imported at load time";
    }
}

// The marker DLL is planted under each name in the folder the program is started from; after the
// program has shown a window, any "<name>.loaded" file there tells of a DLL that was loaded from
// beside it.
TEST(PlantedDllTest, NoDllBesideTheProgramIsLoaded) {
    LongPathFolder scratch(L"planted dlls");
    const std::wstring program = toWide(scratch.tool(L"PellomarTester.exe", L"PellomarTester.exe"));
    std::set<std::wstring> planted = importsOf(testing::fileContent(program));
    ASSERT_FALSE(planted.empty()) << "no import table read";
    // Wine's own shell32, comdlg32 and ole32 load these for them; they are KnownDLLs on
    // Windows, where nothing beside a program takes their place.
    for (const wchar_t* name : {L"shell32.dll", L"comdlg32.dll", L"ole32.dll", L"shcore.dll",
                                L"shlwapi.dll", L"combase.dll", L"uxtheme.dll"}) {
        planted.insert(name);
    }
    for (const std::wstring& name : planted) {
        // Asserted, because a name that was not planted could leave no marker and its check would
        // pass for nothing.
        ASSERT_TRUE(CopyFileW((testing::programFolder() + L"\\pellomar_marker.dll").c_str(),
                              (scratch.folderPath() + L"\\" + name).c_str(), FALSE))
            << toUtf8(name);
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into its command line, so it gets a buffer of its own; the quotes
    // keep a path with blanks in one piece.
    std::wstring commandLine = L"\"" + program + L"\"";
    ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                               nullptr, scratch.folderPath().c_str(), &startup, &process));
    Search search{process.dwProcessId, false};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Ends at the first of three: a window is seen, the process has ended, or 30 s are over. The
    // wait of 0 ms only asks whether the process still runs.
    while (!search.found && WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT &&
           std::chrono::steady_clock::now() < deadline) {
        EnumWindows(findShownWindow, reinterpret_cast<LPARAM>(&search));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Termination is only requested here and completes later, hence the wait before the handles
    // are closed.
    TerminateProcess(process.hProcess, 0);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0)
        << "the program did not end when told to";
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    // Without a window the missing markers below would prove little: the program might have ended
    // before it got as far as loading them.
    EXPECT_TRUE(search.found) << "the program showed no window within 30 s";
    for (const std::wstring& name : planted) {
        EXPECT_FALSE(std::filesystem::exists(scratch.folderPath() + L"\\" + name + L".loaded"))
            << toUtf8(name) << " was loaded from beside the program";
    }
}

}  // namespace
}  // namespace pellomar
