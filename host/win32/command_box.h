#pragma once

#include <windows.h>

#include <string>

namespace pellomar {

// The id of the command box's text.
inline constexpr int commandTextId = 101;

// Shows the command line before the tool starts, in a box of its own: as wide as its widest
// line needs within two thirds of the screen, as high as its lines within two thirds, then
// scrolled; resized, the text is laid out anew. Each argument is drawn as its own left-to-right
// run, lines cut only between arguments (core/command_text_lines). The text is the command
// line as it is: WM_GETTEXT, Ctrl+A and Ctrl+C give exactly that, and assistive technology
// reads it as a read-only text named "Command line". It answers the edit control's messages
// for its lines and selection (EM_GETLINECOUNT, EM_LINEINDEX, EM_LINELENGTH, EM_POSFROMCHAR,
// EM_GETSEL, EM_SETSEL, EM_SCROLLCARET). The caption, no icon and one OK button, as a message
// box; returns when it is closed.
void showCommandBox(HWND owner, const std::string& commandLine, const std::wstring& caption);

}  // namespace pellomar
