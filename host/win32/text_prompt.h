#pragma once

#include <windows.h>

#include <string>

namespace pellomar {

// The control id of the prompt's edit, so tests can find it.
inline constexpr int promptEditId = 100;

// A small modal prompt of our own: the prompt, an edit holding the default text selected, OK
// and Cancel. Its text when confirmed, the empty string when cancelled.
std::wstring askTextModal(HWND owner, const std::wstring& prompt, const std::wstring& caption,
                          const std::wstring& defaultText);

}  // namespace pellomar
