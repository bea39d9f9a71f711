// The command box of the Windows host under the real API: the whole command line however long,
// within the screen, as wide as its line where that fits, laid out argument by argument, its
// window text and what the keyboard copies exactly the command line.
#include "host/win32/command_box.h"

#include <objbase.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/command_line_words.h"
#include "host/win32/win32_host.h"
#include "platform/win32/wide_text.h"
#include "tests/host/win32/modal_answerer.h"
#include "tests/support/expected_messages.h"

namespace pellomar {
namespace {

using testing::ModalAnswerer;

// Shows the command line through the host and hands the open box to `look`; OK closes it
// unless `look` ends the box itself.
void whileShown(const std::string& commandLine, const std::function<void(HWND box)>& look) {
    // The answerer is in place before showMessage is called, because that call returns only after
    // the box is answered. The checks in `look` therefore run while the box is open, inside the
    // call.
    Win32Host host;
    ModalAnswerer answerer([&](HWND box) {
        look(box);
        // Posted, not sent: the message waits in the queue until this callback has returned. If
        // `look` has already destroyed the box, the post just fails.
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(host.showMessage(commandLine, MessageButtons::Ok, std::nullopt), MessageAnswer::Ok);
    // Without this, a box that never reached the callback would skip every check in `look`
    // unnoticed.
    EXPECT_TRUE(answerer.answered());
}

// The window's text as WM_GETTEXT gives it.
std::wstring textOf(HWND window) {
    // GetWindowTextW counts the terminating null in its buffer size but not in its result. For
    // "OK" the length is 2, the buffer 3 and the result 2, so the resize drops the null.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Collects the box's descendants of one window class. The callback captures nothing, since it must
// convert to a plain function pointer, so the class name and the result list travel through the
// LPARAM.
std::vector<HWND> childrenOfClass(HWND box, const wchar_t* className) {
    struct Search {
        const wchar_t* className;
        std::vector<HWND> found;
    } search{className, {}};
    EnumChildWindows(
        box,
        [](HWND child, LPARAM lParam) {
            auto* s = reinterpret_cast<Search*>(lParam);
            wchar_t name[64] = {};
            GetClassNameW(child, name, 64);
            // Window class names are compared without regard to case, as Windows itself does, so
            // "Button" also finds "BUTTON".
            if (CompareStringOrdinal(name, -1, s->className, -1, TRUE) == CSTR_EQUAL) {
                s->found.push_back(child);
            }
            // TRUE keeps the enumeration going after a match as well, so callers can count the
            // windows found.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The part of the window's nearest monitor that the taskbar leaves free. cbSize must be set before
// the call, or GetMonitorInfoW fails and the rectangle stays all zero.
RECT workAreaOf(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

// Right and bottom are exclusive edges in both rectangles, so a box that exactly fills the work
// area still counts as within it.
bool withinWorkArea(HWND box) {
    RECT rect{};
    GetWindowRect(box, &rect);
    const RECT work = workAreaOf(box);
    return rect.left >= work.left && rect.top >= work.top && rect.right <= work.right &&
           rect.bottom <= work.bottom;
}

// The position of a character in the text's client area.
POINT positionOf(HWND text, std::size_t index) {
    // The two coordinates come packed as 16-bit halves and are negative for text scrolled out
    // above or to the left. The casts to short keep the sign: without them -1 would read as 65535.
    const auto packed = SendMessageW(text, EM_POSFROMCHAR, index, 0);
    return {static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
}

// The last character can be scrolled into view.
bool endIsReachable(HWND text) {
    // The text must not be empty, as the check looks at the character before the end. The call
    // moves the selection to the end and leaves the text scrolled there.
    const auto length = static_cast<WPARAM>(GetWindowTextLengthW(text));
    SendMessageW(text, EM_SETSEL, length, static_cast<LPARAM>(length));
    SendMessageW(text, EM_SCROLLCARET, 0, 0);
    RECT client{};
    GetClientRect(text, &client);
    // An index equal to the length has no character and so no position, hence length - 1. What is
    // tested is the point where that character is drawn, not its whole shape.
    const POINT last = positionOf(text, length - 1);
    return last.x >= 0 && last.y >= 0 && PtInRect(&client, last);
}

// Where each word of the shown line begins in its UTF-16 text.
std::set<std::size_t> wordStarts(const std::string& shown) {
    // Offsets count UTF-16 units, as the text control's own indices do, with one unit for the
    // blank between words. For `C:\a.exe -s in.pdf` they are 0, 9 and 12.
    std::set<std::size_t> starts;
    std::size_t at = 0;
    for (const std::string_view word : shownWords(shown, Platform::Windows)) {
        starts.insert(at);
        at += toWide(word).size() + 1;
    }
    return starts;
}

// The lines as the control has wrapped them at its present width, so the result changes when the
// box is resized.
std::vector<std::wstring> shownLines(HWND text) {
    const std::wstring line = textOf(text);
    std::vector<std::wstring> lines;
    const auto count = SendMessageW(text, EM_GETLINECOUNT, 0, 0);
    for (WPARAM i = 0; i < static_cast<WPARAM>(count); ++i) {
        const auto start = static_cast<std::size_t>(SendMessageW(text, EM_LINEINDEX, i, 0));
        // EM_LINELENGTH takes the index of a character in the line, not the line's number, so
        // `start` is passed here and `i` above.
        const auto length = static_cast<std::size_t>(SendMessageW(text, EM_LINELENGTH, start, 0));
        lines.push_back(line.substr(start, length));
    }
    return lines;
}

// Measures in whatever font is selected into `dc`; callers select the box's font first.
int widthOf(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return static_cast<int>(size.cx);
}

// A command of demo paths that takes about `share` of the work area's width on one line in
// the box's font.
std::string commandOfWidth(double share) {
    // A box with a short command is shown first, just to learn the font and the work area. The
    // command then grows until it is wide enough.
    HFONT font = nullptr;
    RECT work{};
    whileShown("C:\\pellomar.exe", [&](HWND box) {
        font =
            reinterpret_cast<HFONT>(SendMessageW(GetDlgItem(box, commandTextId), WM_GETFONT, 0, 0));
        work = workAreaOf(box);
    });
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    CommandLine command{"C:\\Korvalen\\Pellomar\\pellomar.exe", {"-s"}};
    // Stops at the first command that reaches the share, so the result may exceed it by part of
    // one argument. With a work area of 1920 pixels and a share of 0.5, arguments are added until
    // the line measures at least 960.
    while (widthOf(dc, toWide(command.text(windowsConventions()))) <
           (work.right - work.left) * share) {
        command.add("C:\\T\\in-" + std::to_string(command.arguments.size()) + ".pdf");
    }
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return command.text(windowsConventions());
}

// Builds a command of at least `length` bytes. Everything in it is ASCII, so bytes, characters and
// UTF-16 units are the same number.
std::string longCommand(std::size_t length) {
    CommandLine command{"C:\\Korvalen\\Pellomar\\pellomar.exe", {"-l", "C:\\Work\\pellomar.txt"}};
    while (command.text(windowsConventions()).size() < length) {
        command.add("-f",
                    "C:\\T\\in-put\\form-" + std::to_string(command.arguments.size()) + ".txt");
    }
    return command.text(windowsConventions());
}

// The bracketed texts stand for a clipboard that can't be opened or holds no text, so a failed
// copy shows up in the comparison as a readable mismatch.
std::wstring clipboardText() {
    if (!OpenClipboard(nullptr)) {
        return L"(no clipboard)";
    }
    const auto* copied = static_cast<const wchar_t*>(GetClipboardData(CF_UNICODETEXT));
    // Copied into a string before CloseClipboard, because the data belongs to the clipboard and
    // not to the caller.
    std::wstring text = copied != nullptr ? copied : L"(nothing)";
    CloseClipboard();
    return text;
}

void copyAll(HWND text) {
    // What the keyboard's Ctrl+A and Ctrl+C become in the box's message loop.
    SendMessageW(text, WM_CHAR, 1, 0);
    // The copy takes the current selection, so selecting everything has to come first.
    SendMessageW(text, WM_CHAR, 3, 0);
}

TEST(CommandBoxTest, ShowsTheCaptionOneOkButtonNoIconAndTakesTheFocus) {
    const std::string shown = "C:\\tool.exe -o \"C:\\a&b.pdf\" in.pdf";
    whileShown(shown, [&](HWND box) {
        EXPECT_EQ(testing::windowTitle(box), toWide(testing::programTitle));
        const auto buttons = childrenOfClass(box, L"Button");
        // An ASSERT here leaves only the lambda, which keeps buttons[0] from being read on an
        // empty list. whileShown still goes on to close the box.
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(textOf(buttons[0]), L"OK");
        EXPECT_TRUE(childrenOfClass(box, L"Static").empty()) << "an icon or a label";
        HWND text = GetDlgItem(box, commandTextId);
        // GetFocus reports the focus of the calling thread, so this check relies on the callback
        // running on the box's thread.
        EXPECT_EQ(GetFocus(), text);
        // Enter and Esc reach the box, not the text; Tab leads on to OK.
        const auto code = SendMessageW(text, WM_GETDLGCODE, 0, 0);
        EXPECT_EQ(code & DLGC_WANTALLKEYS, 0);
        EXPECT_EQ(code & DLGC_WANTTAB, 0);
        EXPECT_EQ(GetNextDlgTabItem(box, text, FALSE), buttons[0]);
        // The id is in the low word and DC_HASDEFID in the high word, so one comparison checks
        // that there is a default button and that it is OK.
        EXPECT_EQ(SendMessageW(box, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
    });
}

// Names in Hebrew, with cmd.exe's metacharacters, a right-to-left override, a combining mark
// and an emoji: the window text and what is copied are the line, mark for mark.
const CommandLine awkwardCommand{"C:\\Korvalen\\Pellomar\\pellomar.exe",
                                 {"-o", "C:\\T\\\u05D0 \u05D1.pdf", "C:\\T\\\u05D2.fdf", "a&b",
                                  "%PATH%", "demo\u202Efdf.txt", "Cafe\u0301 \U0001F642.pdf"}};

TEST(CommandBoxTest, CtrlAAndCtrlCCopyExactlyTheShownText) {
    const std::string shown = awkwardCommand.text(windowsConventions());
    whileShown(shown, [&](HWND box) { copyAll(GetDlgItem(box, commandTextId)); });
    // Read after the box has closed, so the copied text must outlive the window it came from.
    EXPECT_EQ(toUtf8(clipboardText()), shown);
}

TEST(CommandBoxTest, TheWindowTextIsTheCopiedLine) {
    const std::string shown = awkwardCommand.text(windowsConventions());
    std::wstring read;
    whileShown(shown, [&](HWND box) {
        HWND text = GetDlgItem(box, commandTextId);
        copyAll(text);
        // Read inside the callback, while the window still exists; the clipboard is compared
        // afterwards.
        read = textOf(text);
    });
    EXPECT_EQ(read, clipboardText());
    EXPECT_EQ(toUtf8(read), shown);
}

// What a screen reader asks of the text through the accessibility library.
struct AccessibleText {
    std::wstring name;
    std::wstring value;
    LONG role = 0;
    LONG state = 0;
};

// Takes ownership of the BSTR and frees it. The length comes from SysStringLen, so a null
// character inside the text would not cut it short, and SysFreeString accepts a null pointer.
std::wstring taken(BSTR text) {
    std::wstring kept = text != nullptr ? std::wstring(text, SysStringLen(text)) : L"(none)";
    SysFreeString(text);
    return kept;
}

AccessibleText accessibleTextOf(HWND window) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object)))) {
        return {L"(no object)", L"(no object)", 0, 0};
    }
    VARIANT self{};
    self.vt = VT_I4;
    // CHILDID_SELF asks about the text object itself and not one of its children.
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    BSTR value = nullptr;
    VARIANT role{};
    VARIANT state{};
    // The results start out null or empty, so a call that supplies nothing ends as "(none)" or 0
    // and fails the test's comparison.
    object->get_accName(self, &name);
    object->get_accValue(self, &value);
    object->get_accRole(self, &role);
    object->get_accState(self, &state);
    object->Release();
    // A role or state may also come back as a string; lVal is read only when the variant really
    // holds a number.
    return {taken(name), taken(value), role.vt == VT_I4 ? role.lVal : 0,
            state.vt == VT_I4 ? state.lVal : 0};
}

TEST(CommandBoxTest, AssistiveTechnologyReadsTheCopiedLineUnderItsName) {
    // As a screen reader asks: from an apartment.
    struct Apartment {
        HRESULT entered = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        ~Apartment() {
            // Each successful CoInitializeEx needs its own CoUninitialize, including the S_FALSE
            // of a thread already initialised. A failed one must not be balanced.
            if (SUCCEEDED(entered)) {
                CoUninitialize();
            }
        }
    } apartment;
    const std::string shown = awkwardCommand.text(windowsConventions());
    AccessibleText read;
    whileShown(shown, [&](HWND box) {
        HWND text = GetDlgItem(box, commandTextId);
        copyAll(text);
        read = accessibleTextOf(text);
    });
    EXPECT_EQ(toUtf8(read.name), testing::commandTextName);
    EXPECT_EQ(read.value, clipboardText());
    EXPECT_EQ(toUtf8(read.value), shown);
    EXPECT_EQ(read.role, ROLE_SYSTEM_TEXT);
    EXPECT_NE(read.state & STATE_SYSTEM_READONLY, 0) << "the text reads as editable";
}

TEST(CommandBoxTest, EachArgumentIsLaidOutAsItsOwnLeftToRightRun) {
    // Read in one run, the Hebrew of the two arguments would swap places.
    const std::string shown = "C:\\pellomar.exe -o o \"\u05D0 \u05D1\" \u05D2 \u05D3.fdf";
    whileShown(shown, [&](HWND box) {
        HWND text = GetDlgItem(box, commandTextId);
        // Comparing horizontal positions makes sense only while all words share one line.
        ASSERT_EQ(SendMessageW(text, EM_GETLINECOUNT, 0, 0), 1);
        // Each word's left and right edge, in the order the words are written.
        std::vector<std::pair<int, int>> edges;
        std::size_t at = 0;
        for (const std::string_view word : shownWords(shown, Platform::Windows)) {
            const std::size_t length = toWide(word).size();
            // The starting values lie beyond any position, so the first character replaces both.
            int left = 1 << 30;
            int right = -(1 << 30);
            for (std::size_t i = at; i < at + length; ++i) {
                left = std::min<int>(left, positionOf(text, i).x);
                right = std::max<int>(right, positionOf(text, i).x);
            }
            edges.emplace_back(left, right);
            at += length + 1;  // the blank after it
        }
        // The blank inside the quotes does not split, so the words are the program, `-o`, `o`, the
        // quoted pair, and the two Hebrew arguments after it.
        ASSERT_EQ(edges.size(), 6u);
        for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
            // The rightmost position in a word must lie left of the leftmost in the next. Were the
            // last two words to swap places on screen, the check for word 4 would fail.
            EXPECT_LT(edges[i].second, edges[i + 1].first) << "word " << i << " and the next";
        }
    });
}

TEST(CommandBoxTest, IsAsWideAsItsLineWhereThatFits) {
    const std::string shown = commandOfWidth(0.5);
    whileShown(shown, [&](HWND box) {
        HWND text = GetDlgItem(box, commandTextId);
        EXPECT_EQ(SendMessageW(text, EM_GETLINECOUNT, 0, 0), 1) << "the line wrapped";
        const HDC dc = GetDC(text);
        const HGDIOBJ previous =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
        // Words are measured one by one because each is laid out as its own run. A blank is added
        // before every word but the first, so three words count two blanks.
        int natural = 0;
        for (const std::string_view word : shownWords(shown, Platform::Windows)) {
            natural += (natural > 0 ? widthOf(dc, L" ") : 0) + widthOf(dc, toWide(word));
        }
        SelectObject(dc, previous);
        ReleaseDC(text, dc);
        RECT client{};
        GetClientRect(text, &client);
        // A client rectangle starts at 0, so its right edge is the width.
        EXPECT_GE(client.right, natural);
        EXPECT_TRUE(withinWorkArea(box));
    });
}

TEST(CommandBoxTest, ALineWiderThanTheBoxWrapsBetweenArgumentsAndNeverAtAQuotedBlank) {
    // This name has no blank and a stretch of 300 x's, which makes it the one argument the checks
    // below allow to be broken inside.
    const std::string name = "C:\\T\\out\\" + std::string(300, 'x') + "\\out.pdf";
    CommandLine command{"C:\\Korvalen\\Pellomar\\pellomar.exe",
                        {"-l", "C:\\Work\\my tools\\pellomar.txt", "-s", "-o", name}};
    for (int i = 0; i < 12; ++i) {
        // The blank in `in put` lies inside an argument, so it is a place where a line must not
        // break.
        command.add("-f", "C:\\T\\in put\\form-" + std::to_string(i) + ".txt");
    }
    const std::string shown = command.text(windowsConventions());
    whileShown(shown, [&](HWND box) {
        EXPECT_TRUE(withinWorkArea(box));
        HWND text = GetDlgItem(box, commandTextId);
        const std::vector<std::wstring> lines = shownLines(text);
        EXPECT_GT(lines.size(), 3u) << "the line did not wrap";
        const std::set<std::size_t> starts = wordStarts(shown);
        const std::wstring line = textOf(text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The index of the line's first character in the whole text, counted in the same units
            // as the offsets in `starts`.
            const auto start = static_cast<std::size_t>(SendMessageW(text, EM_LINEINDEX, i, 0));
            // A line begins with an argument, or with the long name's x's or its last part.
            const bool inTheLongName = lines[i].starts_with(L"xxx") || lines[i] == L"out.pdf" ||
                                       lines[i].starts_with(L"out.pdf ");
            EXPECT_TRUE(starts.contains(start) || inTheLongName)
                << "a line breaks inside an argument: " << toUtf8(lines[i]);
            // The blank where a line wraps may show up neither at the end of one line nor at the
            // start of the next.
            EXPECT_FALSE(lines[i].starts_with(L' ') || lines[i].ends_with(L' '))
                << "a line breaks at a blank: " << toUtf8(lines[i]);
        }
        EXPECT_TRUE(endIsReachable(text));
    });
}

TEST(CommandBoxTest, ResizingTheBoxLaysTheLineOutAnew) {
    whileShown(commandOfWidth(0.5), [&](HWND box) {
        HWND text = GetDlgItem(box, commandTextId);
        // The baseline: the command starts on one line, so any wrapping seen later comes from the
        // resize.
        ASSERT_EQ(SendMessageW(text, EM_GETLINECOUNT, 0, 0), 1);
        RECT frame{};
        GetWindowRect(box, &frame);
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        // SWP_NOMOVE makes the two zeros count for nothing; only the size changes.
        SetWindowPos(box, nullptr, 0, 0, width / 2, height, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_GT(SendMessageW(text, EM_GETLINECOUNT, 0, 0), 1) << "no new lines at half the width";
        // Both widths derive from the original frame: a box 1000 wide goes to 500 and then to
        // 1500, not to one and a half times the halved width.
        SetWindowPos(box, nullptr, 0, 0, width * 3 / 2, height, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_EQ(SendMessageW(text, EM_GETLINECOUNT, 0, 0), 1) << "still wrapped when wide again";
    });
}

// The output names the input PDF: the end of the line must be where the user can read it.
TEST(CommandBoxTest, TheEndOfALineWithALongNameCanBeRead) {
    // The two `..` steps cancel the x's and `out`, so the path resolves to `C:\T\in.pdf`, the same
    // file as the input. Only the end of the long name reveals that.
    const std::string output = "C:\\T\\out\\" + std::string(220, 'x') + "\\..\\..\\in.pdf";
    const CommandLine command{"C:\\Korvalen\\Pellomar\\pellomar.exe",
                              {"-o", output, "C:\\T\\in.pdf", "C:\\T\\FDF_demo.fdf"}};
    whileShown(command.text(windowsConventions()), [&](HWND box) {
        EXPECT_TRUE(withinWorkArea(box));
        EXPECT_TRUE(endIsReachable(GetDlgItem(box, commandTextId)));
    });
}

TEST(CommandBoxTest, ACommandOf3000CharactersStaysWithinTheScreenAndScrollsToItsEnd) {
    const std::string shown = longCommand(3000);
    whileShown(shown, [&](HWND box) {
        EXPECT_TRUE(withinWorkArea(box));
        HWND text = GetDlgItem(box, commandTextId);
        EXPECT_TRUE(endIsReachable(text));
        // Scrolling to the end would also succeed on a shortened text, so the whole text is
        // compared as well.
        EXPECT_EQ(toUtf8(textOf(text)), shown);
    });
}

}  // namespace
}  // namespace pellomar
