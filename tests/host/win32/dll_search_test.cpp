// The DLL search of the program, restricted at its start to the system folder, under the real
// loader.
#include "host/win32/dll_search.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace pellomar {
namespace {

// Lies beside this test program, as a planted DLL would beside PellomarTester.exe.
constexpr const wchar_t* planted = L"pellomar_planted.dll";

TEST(DllSearchTest, ADllBesideTheProgramIsLoadedByNameOnlyUntilTheSearchIsRestricted) {
    // The fault: by default the program's own folder is searched first.
    const HMODULE before = LoadLibraryW(planted);
    ASSERT_NE(before, nullptr) << "the planted DLL is missing beside the test program";
    ASSERT_TRUE(FreeLibrary(before));
    ASSERT_EQ(GetModuleHandleW(planted), nullptr);

    ASSERT_TRUE(restrictDllSearchToSystem());

    SetLastError(ERROR_SUCCESS);
    const HMODULE after = LoadLibraryW(planted);
    EXPECT_EQ(after, nullptr) << "the DLL beside the program was loaded";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    if (after != nullptr) {
        FreeLibrary(after);
    }
    // What the program loads by name from the system still loads.
    const HMODULE system = LoadLibraryW(L"version.dll");
    EXPECT_NE(system, nullptr);
    if (system != nullptr) {
        FreeLibrary(system);
    }
}

}  // namespace
}  // namespace pellomar
