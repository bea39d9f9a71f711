// The keyboard after the tool starts, under the real API: the tool, a real console program,
// starts minimized while the program's boxes keep the focus, so Enter answers them. A program
// of its own: it gives up its console, and every tool it starts gets a console window.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "host/win32/win32_host.h"
#include "platform/win32/wide_text.h"
#include "tests/host/win32/long_path_folder.h"
#include "tests/host/win32/modal_answerer.h"
#include "tests/host/win32/processes.h"
#include "tests/support/argument_record.h"
#include "tests/support/expected_messages.h"

namespace pellomar {
namespace {

using testing::LongPathFolder;
using testing::ModalAnswerer;
using testing::RunningProcess;

// The program's main window as the user last used it: shown and in front.
class MainWindowStandIn {
  public:
    MainWindowStandIn() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"PellomarMainWindowStandIn";
        RegisterClassW(&windowClass);
        window_ = CreateWindowExW(0, windowClass.lpszClassName, L"Korvalen Pellomar Tester",
                                  WS_OVERLAPPEDWINDOW, 100, 100, 400, 200, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
        ShowWindow(window_, SW_SHOWNORMAL);
        SetForegroundWindow(window_);
        pump();
    }
    ~MainWindowStandIn() { DestroyWindow(window_); }
    MainWindowStandIn(const MainWindowStandIn&) = delete;
    MainWindowStandIn& operator=(const MainWindowStandIn&) = delete;

    HWND handle() const { return window_; }
    static void pump() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

  private:
    HWND window_ = nullptr;
};

struct FocusSeen {
    bool foreground = false;
    bool focusInBox = false;
    std::wstring foregroundTitle;
};

FocusSeen focusOf(HWND box) {
    MainWindowStandIn::pump();
    const HWND foreground = GetForegroundWindow();
    const HWND focus = GetFocus();
    return {foreground == box, focus == box || (focus != nullptr && IsChild(box, focus)),
            foreground != nullptr ? testing::windowTitle(foreground) : L"(none)"};
}

// A window of another process on the screen: the console the tool was given.
HWND windowOfAnotherProcess() {
    HWND found = nullptr;
    EnumWindows(
        [](HWND window, LPARAM lParam) {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process != GetCurrentProcessId() && IsWindowVisible(window)) {
                *reinterpret_cast<HWND*>(lParam) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND waitForTheToolsWindow() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    HWND window = windowOfAnotherProcess();
    while (window == nullptr && std::chrono::steady_clock::now() < deadline) {
        MainWindowStandIn::pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        window = windowOfAnotherProcess();
    }
    return window;
}

// Started as the program is, with no console of its own: the tool, a console program, then
// gets a console window of its own, as it does on the user's desktop.
class KeyboardAfterStartTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { FreeConsole(); }
};

TEST_F(KeyboardAfterStartTest, TheSuccessBoxAndTheBoxAfterItKeepTheFocusWhileTheToolStarts) {
    LongPathFolder scratch(L"keyboard after start");
    const std::string tool = scratch.tool(L"pellomar.exe", L"pellomar_never_ending_tool.exe");
    MainWindowStandIn window;
    Win32Host host;
    host.setOwner(window.handle());

    // As a run does: the report comes up the moment the tool is started, and the tool's window
    // comes up while the report is open.
    ASSERT_EQ(host.startProgram({tool, {"-s"}}, ProgramWindow::MinimizedWithFocus),
              StartResult::Started);
    HWND toolWindow = nullptr;
    bool toolMinimized = false;
    FocusSeen success;
    {
        ModalAnswerer answerer([&](HWND box) {
            toolWindow = waitForTheToolsWindow();
            toolMinimized = toolWindow != nullptr && IsIconic(toolWindow);
            success = focusOf(box);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        });
        host.showMessage(testing::executionSuccess, MessageButtons::Ok,
                         std::string(testing::messageCaption));
    }
    FocusSeen next;
    {
        ModalAnswerer answerer([&](HWND box) {
            next = focusOf(box);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        });
        host.showMessage(testing::pdfOpenFailed, MessageButtons::Ok,
                         std::string(testing::errorCaption));
    }
    const auto tools = testing::runningChildren(testing::toolExecutable);
    for (const DWORD id : tools) {
        RunningProcess(id).end();
    }

    ASSERT_NE(toolWindow, nullptr) << "the tool's console window never came up";
    EXPECT_TRUE(toolMinimized) << "the tool did not start minimized";
    ASSERT_EQ(tools.size(), 1u);
    EXPECT_TRUE(testing::waitForArgumentRecord(scratch.record()).has_value())
        << "the tool never ran";
    EXPECT_TRUE(success.foreground) << "in front: " << toUtf8(success.foregroundTitle);
    EXPECT_TRUE(success.focusInBox) << "the success box has not the keyboard";
    EXPECT_TRUE(next.foreground) << "in front: " << toUtf8(next.foregroundTitle);
    EXPECT_TRUE(next.focusInBox) << "the box after it has not the keyboard";
}

}  // namespace
}  // namespace pellomar
