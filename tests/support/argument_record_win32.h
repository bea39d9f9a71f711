#pragma once

#include <windows.h>

namespace pellomar::testing {

// Records the arguments a wmain received, in UTF-8, in the argument record beside the running
// program.
bool recordArgumentsBesideSelf(int argc, wchar_t** argv);

}  // namespace pellomar::testing
