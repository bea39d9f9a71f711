#pragma once

#include <windows.h>

#include <string>

namespace pellomar {

// The id of the command box's text, a read-only edit.
inline constexpr int commandTextId = 101;

// Shows the command line before the tool starts, in a box of its own: the whole of it however
// long, never wider than the screen, scrolled when it must be. Each argument is laid out as an
// isolated left-to-right run; lines wrap between arguments and break an over-long one where the
// line ends. The text has the focus; Ctrl+A and Ctrl+C copy exactly the command line. The
// caption, no icon and one OK button, as a message box; returns when it is closed.
void showCommandBox(HWND owner, const std::string& commandLine, const std::wstring& caption);

// The command line as the box lays it out: each word, with the blank after it, a left-to-right
// isolate (LRI ... PDI). Every such mark is ours, as is every line break the box adds: a hidden
// character of a name is never in the shown text, only its code.
std::wstring laidOutCommandLine(const std::string& commandLine);
// The command line a laid out text reads as: the marks and line breaks taken out again.
std::wstring withoutLayoutMarks(std::wstring laidOut);

}  // namespace pellomar
