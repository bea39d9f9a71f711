#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace pellomar {

// The core speaks UTF-8, the Windows API UTF-16. A surrogate without its partner is kept, as
// the three bytes of its code (WTF-8), so every name converts both ways unchanged.
std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view wide);

// The window's whole text.
std::wstring windowText(HWND window);

}  // namespace pellomar
