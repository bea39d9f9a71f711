/*
 * Limits by-name DLL loading to System32 and reports whether Windows accepted that.
 */
#include "host/win32/dll_search.h"

#include <windows.h>

namespace pellomar {

bool restrictDllSearchToSystem() {
    return SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32) != FALSE;
}

}  // namespace pellomar
