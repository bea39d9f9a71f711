#pragma once

#include <string_view>

namespace pellomar {

// Whether the shell, asked to open the file at this full path, would show it rather than run
// it: no program, script, shortcut, installer or other file that makes the shell start
// something. Decided by the name alone; the file is never read.
bool isShellDocument(std::wstring_view fullPath);

}  // namespace pellomar
