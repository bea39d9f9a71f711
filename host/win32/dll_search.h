#pragma once

namespace pellomar {

// Restricts the DLLs this process loads by name from now on to the system folder, so a DLL
// planted beside the program in a folder the user unpacked it to is never loaded. The imports
// of the program itself are bound before its entry runs and are not affected.
bool restrictDllSearchToSystem();

}  // namespace pellomar
