// The command box of the Windows host under the real API: the whole command line however long,
// within the screen, laid out argument by argument, copied with the keyboard exactly as it reads.
#include "host/win32/command_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/command_line_words.h"
#include "host/win32/wide_text.h"
#include "host/win32/win32_host.h"
#include "tests/host/win32/modal_answerer.h"
#include "tests/support/expected_messages.h"

namespace pellomar {
namespace {

using testing::ModalAnswerer;

// Shows the command line through the host and hands the open box to `look`; OK closes it
// unless `look` ends the box itself.
void whileShown(const std::string& commandLine, const std::function<void(HWND box)>& look) {
    Win32Host host;
    ModalAnswerer answerer([&](HWND box) {
        look(box);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(host.showMessage(commandLine, MessageButtons::Ok, std::nullopt), MessageAnswer::Ok);
    EXPECT_TRUE(answerer.answered());
}

std::wstring textOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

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
            if (CompareStringOrdinal(name, -1, s->className, -1, TRUE) == CSTR_EQUAL) {
                s->found.push_back(child);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool withinWorkArea(HWND box) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT rect{};
    GetWindowRect(box, &rect);
    const RECT& work = monitor.rcWork;
    return rect.left >= work.left && rect.top >= work.top && rect.right <= work.right &&
           rect.bottom <= work.bottom;
}

// The position of a character in the edit's client area.
POINT positionOf(HWND edit, std::size_t index) {
    const auto packed = SendMessageW(edit, EM_POSFROMCHAR, index, 0);
    return {static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
}

// The last character can be scrolled into view.
bool endIsReachable(HWND edit) {
    const auto length = static_cast<WPARAM>(GetWindowTextLengthW(edit));
    SendMessageW(edit, EM_SETSEL, length, static_cast<LPARAM>(length));
    SendMessageW(edit, EM_SCROLLCARET, 0, 0);
    RECT client{};
    GetClientRect(edit, &client);
    const POINT last = positionOf(edit, length - 1);
    return last.x >= 0 && last.y >= 0 && PtInRect(&client, last);
}

std::string longCommand(std::size_t length) {
    CommandLine command{"C:\\Korvalen\\Pellomar\\pellomar.exe", {"-l", "C:\\Work\\pellomar.txt"}};
    while (command.text(windowsConventions()).size() < length) {
        command.add("-f",
                    "C:\\T\\in-put\\form-" + std::to_string(command.arguments.size()) + ".txt");
    }
    return command.text(windowsConventions());
}

TEST(CommandBoxTest, ShowsTheCaptionOneOkButtonNoIconAndTakesTheFocus) {
    const std::string shown = "C:\\tool.exe -o \"C:\\a&b.pdf\" in.pdf";
    whileShown(shown, [&](HWND box) {
        EXPECT_EQ(testing::windowTitle(box), toWide(testing::programTitle));
        const auto buttons = childrenOfClass(box, L"Button");
        ASSERT_EQ(buttons.size(), 1u);
        EXPECT_EQ(textOf(buttons[0]), L"OK");
        EXPECT_TRUE(childrenOfClass(box, L"Static").empty()) << "an icon or a label";
        HWND edit = GetDlgItem(box, commandTextId);
        EXPECT_EQ(GetFocus(), edit);
        EXPECT_EQ(withoutLayoutMarks(textOf(edit)), toWide(shown));
        // Enter and Esc reach the box, not the edit; Tab leads on to OK.
        const auto code = SendMessageW(edit, WM_GETDLGCODE, 0, 0);
        EXPECT_EQ(code & DLGC_WANTALLKEYS, 0);
        EXPECT_EQ(code & DLGC_WANTTAB, 0);
        EXPECT_EQ(SendMessageW(box, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
    });
}

TEST(CommandBoxTest, CtrlAAndCtrlCCopyExactlyTheShownText) {
    const CommandLine command{"C:\\Korvalen\\Pellomar\\pellomar.exe",
                              {"-o", "C:\\T\\\u05D0 \u05D1.pdf", "C:\\T\\\u05D2.fdf", "a&b",
                               "%PATH%", "demo\u202Efdf.txt", "Cafe\u0301 \U0001F642.pdf"}};
    const std::string shown = command.text(windowsConventions());
    whileShown(shown, [&](HWND box) {
        HWND edit = GetDlgItem(box, commandTextId);
        // What the keyboard's Ctrl+A and Ctrl+C become in the box's message loop.
        SendMessageW(edit, WM_CHAR, 1, 0);
        SendMessageW(edit, WM_CHAR, 3, 0);
    });
    ASSERT_TRUE(OpenClipboard(nullptr));
    const auto* copied = static_cast<const wchar_t*>(GetClipboardData(CF_UNICODETEXT));
    const std::wstring clipboard = copied != nullptr ? copied : L"(nothing)";
    CloseClipboard();
    EXPECT_EQ(toUtf8(clipboard), shown);
}

TEST(CommandBoxTest, EachArgumentIsLaidOutAsItsOwnLeftToRightRun) {
    // Read in one run, the Hebrew of the two arguments would swap places.
    const std::string shown = "C:\\pellomar.exe -o o \"\u05D0 \u05D1\" \u05D2 \u05D3.fdf";
    whileShown(shown, [&](HWND box) {
        HWND edit = GetDlgItem(box, commandTextId);
        const std::wstring laidOut = textOf(edit);
        // Each word's left and right edge, in the order the words are written.
        std::vector<std::pair<int, int>> edges;
        std::size_t at = 0;
        for (const std::string_view word : shownWords(shown, Platform::Windows)) {
            const std::size_t length = toWide(word).size();
            int left = 1 << 30;
            int right = -(1 << 30);
            for (std::size_t i = at + 1; i <= at + length; ++i) {
                left = std::min<int>(left, positionOf(edit, i).x);
                right = std::max<int>(right, positionOf(edit, i).x);
            }
            edges.emplace_back(left, right);
            at += length + 3;  // its isolates and the blank after it
        }
        ASSERT_EQ(edges.size(), 6u);
        for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
            EXPECT_LT(edges[i].second, edges[i + 1].first) << "word " << i << " and the next";
        }
    });
}

TEST(CommandBoxTest, LinesWrapBetweenArgumentsAndBreakAnOverLongOneAnywhere) {
    CommandLine command{"C:\\Korvalen\\Pellomar\\pellomar.exe",
                        {"-l", "C:\\Work\\pellomar.txt", "-s", "-o",
                         "C:\\T\\out\\" + std::string(220, 'x') + ".pdf"}};
    for (int i = 0; i < 12; ++i) {
        command.add("-f", "C:\\T\\in-put\\form-" + std::to_string(i) + ".txt");
    }
    const std::string shown = command.text(windowsConventions());
    whileShown(shown, [&](HWND box) {
        EXPECT_TRUE(withinWorkArea(box));
        HWND edit = GetDlgItem(box, commandTextId);
        const std::wstring laidOut = textOf(edit);
        const auto lines = static_cast<int>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
        EXPECT_GT(lines, 4) << "the line did not wrap";
        for (int line = 1; line < lines; ++line) {
            const auto start = static_cast<std::size_t>(
                SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
            // After the blank between two arguments, or inside the run of x's of the name too
            // long for a line: never after a "-" or "\".
            ASSERT_GE(start, 3u);
            ASSERT_EQ(laidOut.substr(start - 2, 2), L"\r\n");
            // The line's last isolate ends with the blank after its argument, or inside the x's.
            ASSERT_EQ(laidOut[start - 3], L'\u2069');
            const wchar_t before = laidOut[start - 4];
            EXPECT_TRUE(before == L' ' || (before == L'x' && laidOut[start + 1] == L'x'))
                << "a line breaks inside an argument: "
                << toUtf8(withoutLayoutMarks(laidOut.substr(start - 12, 24)));
        }
        EXPECT_TRUE(endIsReachable(edit));
    });
}

// The output names the input PDF: the end of the line must be where the user can read it.
TEST(CommandBoxTest, TheEndOfALineWithALongNameCanBeRead) {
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
        HWND edit = GetDlgItem(box, commandTextId);
        EXPECT_TRUE(endIsReachable(edit));
        EXPECT_EQ(toUtf8(withoutLayoutMarks(textOf(edit))), shown);
    });
}

}  // namespace
}  // namespace pellomar
