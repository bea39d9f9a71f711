// The image's load configuration, for the mingw-w64 build, whose runtime ships none. It lives in
// a section of its own, .lcfg, at which point_at_load_config.py points the image's directory
// after the link: GNU ld 2.40 does not, although newer ones find it by its name. (MSVC's runtime
// has its own; there the linker's /DEPENDENTLOADFLAG sets the same field.)
//
// The DLLs that PellomarTester.exe and the system's DLLs import are looked for beside the
// program first, before any of our code can restrict the search. The dependent-load flags make
// the loader look for them in the system folder only, from the first DLL on.
#include <windows.h>

#include <cstddef>

namespace pellomar {

// IMAGE_LOAD_CONFIG_DIRECTORY64 up to the safe exception handler fields; the headers of
// mingw-w64 still call the dependent-load flags "Reserved1".
struct LoadConfiguration {
    DWORD size;
    DWORD timeDateStamp;
    WORD majorVersion;
    WORD minorVersion;
    DWORD globalFlagsClear;
    DWORD globalFlagsSet;
    DWORD criticalSectionDefaultTimeout;
    ULONGLONG deCommitFreeBlockThreshold;
    ULONGLONG deCommitTotalFreeThreshold;
    ULONGLONG lockPrefixTable;
    ULONGLONG maximumAllocationSize;
    ULONGLONG virtualMemoryThreshold;
    ULONGLONG processAffinityMask;
    DWORD processHeapFlags;
    WORD csdVersion;
    WORD dependentLoadFlags;
    ULONGLONG editList;
    ULONGLONG securityCookie;
    ULONGLONG seHandlerTable;
    ULONGLONG seHandlerCount;
};
static_assert(sizeof(void*) == 8, "the layout of the 64-bit load configuration");
static_assert(offsetof(LoadConfiguration, dependentLoadFlags) == 0x4E);
static_assert(sizeof(LoadConfiguration) == 0x70);

}  // namespace pellomar

// Kept although nothing refers to it.
extern "C" __attribute__((used, section(".lcfg")))
const pellomar::LoadConfiguration _load_config_used{
    .size = sizeof(pellomar::LoadConfiguration),
    .timeDateStamp = 0,
    .majorVersion = 0,
    .minorVersion = 0,
    .globalFlagsClear = 0,
    .globalFlagsSet = 0,
    .criticalSectionDefaultTimeout = 0,
    .deCommitFreeBlockThreshold = 0,
    .deCommitTotalFreeThreshold = 0,
    .lockPrefixTable = 0,
    .maximumAllocationSize = 0,
    .virtualMemoryThreshold = 0,
    .processAffinityMask = 0,
    .processHeapFlags = 0,
    .csdVersion = 0,
    .dependentLoadFlags = LOAD_LIBRARY_SEARCH_SYSTEM32,
    .editList = 0,
    .securityCookie = 0,
    .seHandlerTable = 0,
    .seHandlerCount = 0,
};
