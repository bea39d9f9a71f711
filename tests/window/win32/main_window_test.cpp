// The real window and its controls, driven by messages the way the user's keys and clicks
// arrive; a fake host answers the boxes and records what the operations asked for.
#include "window/win32/main_window.h"

#include <gtest/gtest.h>
#include <oleacc.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/win32/win32_host.h"
#include "platform/win32/wide_text.h"
#include "tests/host/win32/modal_answerer.h"
#include "tests/support/expected_messages.h"
#include "tests/support/fake_host.h"
#include "window/layout.h"
#include "window/layout_scale.h"

namespace pellomar {
namespace {

using testing::FakeHost;

// Listed among the fake host's files, expected in txtInput0, and expected as the program of every
// started command line compared here. It has to stay in a folder where the start-up looks for the
// tool.
constexpr const char* tool = "C:\\Program Files\\Korvalen\\Pellomar\\pellomar.exe";

// The program in C:\T, the tool in the second install folder, the samples present.
class MainWindowTest : public ::testing::Test {
  protected:
    // The host gets its folders and files before load(), which fills the fields from them: with
    // C:\T as the program's folder the output field becomes C:\T\PellomarOutput.pdf. The last call
    // empties the message queue, so each test begins with the focus settled.
    void SetUp() override {
        fake_.appDir = "C:\\T";
        fake_.currentDir = "C:\\Work";
        fake_.files = {tool, "C:\\T\\FDF_demo.pdf", "C:\\T\\FDF_demo.fdf"};
        window_ = std::make_unique<MainWindow>(GetModuleHandleW(nullptr), fake_);
        window_->load();
        window_->show(SW_SHOWNORMAL);
        window_->processPendingMessages();
    }

    // A name the window does not know is reported here, and the caller then works with a null
    // handle.
    HWND control(const char* name) const {
        HWND found = window_->control(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    std::string text(const char* name) const {
        // Holds 1023 characters and the terminating zero; a longer text would come back cut.
        wchar_t buffer[1024] = {};
        GetWindowTextW(control(name), buffer, 1024);
        return toUtf8(buffer);
    }
    bool checked(const char* name) const {
        return SendMessageW(control(name), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    bool enabled(const char* name) const { return IsWindowEnabled(control(name)) != FALSE; }
    // Goes through the layout table until a control's handle equals the focus. It gives "(none)"
    // when the focus is nowhere or on a window outside the table, so a failed comparison stays
    // readable.
    std::string focused() const {
        for (const Control& each : controls()) {
            if (window_->control(each.name) == GetFocus()) {
                return std::string(each.name);
            }
        }
        return "(none)";
    }

    // BM_CLICK makes the button act as under a mouse click, and SendMessageW returns once the
    // handlers have run. Whatever they posted is worked off before the test looks at the result.
    void click(const char* name) {
        SendMessageW(control(name), BM_CLICK, 0, 0);
        window_->processPendingMessages();
    }
    // Typing over the whole text: the edit notifies EN_CHANGE as it does for the user's keys.
    void type(const char* name, const wchar_t* text) {
        // From 0 to -1 selects the whole text, so nothing of the old one remains after the
        // replacement.
        SendMessageW(control(name), EM_SETSEL, 0, -1);
        SendMessageW(control(name), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
        window_->processPendingMessages();
    }
    // A key as the message loop receives it, at the control that has the focus.
    void press(UINT message, WPARAM key, LPARAM flags = 1) {
        // Posted and not sent: the key has to pass through the window's own message loop, where
        // Tab, Enter and access keys are handled before a message is dispatched. A sent message
        // would go straight to the control. The default flags stand for a repeat count of 1.
        PostMessageW(GetFocus(), message, key, flags);
        window_->processPendingMessages();
    }
    // Bit 29 of the flags says that Alt is held down, and the low 1 is the repeat count.
    void pressAlt(wchar_t letter) { press(WM_SYSCHAR, letter, 1 | (1 << 29)); }

    // Files dropped on a control the way the shell drops them: WM_DROPFILES posted to the
    // nearest window that accepts files, at the drop point in its client area. False when no
    // window there accepts files.
    bool dropFiles(const char* name, const std::vector<std::wstring>& files) {
        // Climbs from the control through its parents to the first window with the accept-files
        // style, so it works whether the fields or the window itself accept drops.
        HWND target = control(name);
        while (target != nullptr &&
               (GetWindowLongPtrW(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) == 0) {
            target = GetParent(target);
        }
        if (target == nullptr) {
            return false;
        }
        RECT place{};
        GetWindowRect(control(name), &place);
        POINT at{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
        // The drop point is the control's middle, expressed in the client area of the accepting
        // window. From it the receiver can tell which control was meant.
        ScreenToClient(target, &at);
        std::wstring names;
        for (const std::wstring& file : files) {
            names += file;
            names += L'\0';
        }
        // The list ends with an empty name: each file has its own zero, and one more closes the
        // list. Without it the reader would run on past the last name.
        names += L'\0';
        // For C:\a.fdf and C:\b.fdf the names take 2 * 9 + 1 = 19 characters, which is 38 bytes
        // after the header.
        const std::size_t bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
        HGLOBAL drop = GlobalAlloc(GHND, bytes);
        auto* header = static_cast<DROPFILES*>(GlobalLock(drop));
        // The offset from the start of the block to the names, which follow the header directly.
        header->pFiles = sizeof(DROPFILES);
        header->pt = at;
        header->fNC = FALSE;
        header->fWide = TRUE;
        std::copy(names.begin(), names.end(),
                  reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(header) + sizeof(DROPFILES)));
        GlobalUnlock(drop);
        // The memory goes with the message: whoever handles WM_DROPFILES releases it with
        // DragFinish, so it must not be freed here.
        PostMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
        window_->processPendingMessages();
        return true;
    }

    // Declared before the window, so it is destroyed after the window that was built on it.
    FakeHost fake_{windowsConventions()};
    std::unique_ptr<MainWindow> window_;
};

// A control's rectangle in the window's client area.
RECT placeOf(HWND control, HWND window) {
    RECT place{};
    GetWindowRect(control, &place);
    // The rectangle is mapped as two points, from the screen to the client area. In a scrolled
    // window the result may be negative.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

LOGFONTW fontOf(HWND control) {
    // The font handle belongs to the control and is only read here. If the control has no font of
    // its own the structure stays zero, and its height is 0.
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font;
}

// The user's message font, at the system's DPI.
LONG messageFontHeight() {
    // The system checks cbSize and fills nothing if it is wrong. The height that comes back is
    // normally negative, which stands for the height of the characters without the leading.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return metrics.lfMessageFont.lfHeight;
}

// A device context of the whole screen is borrowed for the question and has to be released again.
int systemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// Every control where the table puts it, in one scale that the client area shares, in the
// font the user chose at that DPI, which is never shrunk; the title's 24 points grown alike.
void expectLaidOutInOneScale(const MainWindow& window, int dpi) {
    // The frame is the largest control: the scale read off it is the most exact.
    const RECT frame = placeOf(window.control("frmStampOptions"), window.handle());
    // The frame's size in pixels is divided by its size in the table's units. A frame 193 pixels
    // wide gives 193 / 2895 = 1/15 pixel per unit, so a field of 3255 units should be 217 pixels
    // wide.
    const double across = (frame.right - frame.left) / 2895.0;
    const double down = (frame.bottom - frame.top) / 3495.0;
    RECT client{};
    GetClientRect(window.handle(), &client);
    RECT outer{};
    GetWindowRect(window.handle(), &outer);
    // A window as large as the screen may have been held to it, and its client area then says
    // nothing about the scale.
    if (outer.right - outer.left < GetSystemMetrics(SM_CXSCREEN) &&
        outer.bottom - outer.top < GetSystemMetrics(SM_CYSCREEN)) {
        // At 1/15 pixel per unit the width is 797 pixels. Half a pixel of rounding in a frame of
        // 193 grows to about two pixels over that width, hence the tolerance.
        EXPECT_NEAR(client.right, 11955 * across, 2.0) << "the client area at " << dpi;
        EXPECT_NEAR(client.bottom, 4890 * down, 2.0) << "the client area at " << dpi;
    }
    for (const Control& entry : controls()) {
        const RECT place = placeOf(window.control(entry.name), window.handle());
        int left = entry.left;
        int top = entry.top;
        // Entries inside the frame are measured from the frame's corner, the others from the
        // client area. The latter holds only while the window is not scrolled.
        if (entry.inFrame) {
            EXPECT_NEAR(place.left - frame.left, left * across, 1.0) << entry.name;
            EXPECT_NEAR(place.top - frame.top, top * down, 1.0) << entry.name;
        } else {
            EXPECT_NEAR(place.left, left * across, 1.0) << entry.name;
            EXPECT_NEAR(place.top, top * down, 1.0) << entry.name;
        }
        EXPECT_NEAR(place.right - place.left, entry.width * across, 1.0) << entry.name;
        EXPECT_NEAR(place.bottom - place.top, entry.height * down, 1.0) << entry.name;
        const LOGFONTW font = fontOf(window.control(entry.name));
        if (hasTitleFont(entry)) {
            // At 1/15 pixel per unit, 480 units make a character height of 32 pixels. The sign is
            // turned because LOGFONT gives character heights as negative numbers.
            EXPECT_NEAR(-font.lfHeight, 480 * down, 1.0) << "the title at " << dpi;
        } else {
            // The system reports the height at its own DPI, so it is converted to the tested one:
            // -12 at 96 DPI has to become -18 at 144. The comparison is exact, so a font shrunk by
            // even one pixel fails.
            EXPECT_EQ(font.lfHeight, MulDiv(messageFontHeight(), dpi, systemDpi()))
                << entry.name << " at " << dpi << " DPI";
        }
    }
}

// Each one-line caption against the room its control leaves it: what each kind of control
// keeps for itself beside its caption, in pixels at 96 DPI.
void expectEveryCaptionFits(const MainWindow& window, int dpi) {
    // The system's check mark is measured at the system DPI and converted to the tested one, as
    // the window may have been told another.
    const int check = MulDiv(GetSystemMetrics(SM_CXMENUCHECK), dpi, systemDpi());
    HDC context = GetDC(window.handle());
    for (const Control& entry : controls()) {
        if (!captionKeepsOneLine(entry)) {
            continue;
        }
        int reserved = 0;
        UINT prefix = 0;
        // Buttons, check boxes and frames read "&" as the mark of an access key, which takes no
        // width. In the default case it counts as a character, hence DT_NOPREFIX. The fixed parts
        // grow with the DPI: 6 pixels become 9 at 144.
        switch (entry.kind) {
            case ControlKind::Button:
                reserved = MulDiv(6, dpi, 96);
                break;
            case ControlKind::CheckBox:
                reserved = check + MulDiv(4, dpi, 96);
                break;
            case ControlKind::Frame:
                reserved = MulDiv(16, dpi, 96);
                break;
            default:
                prefix = DT_NOPREFIX;
                break;
        }
        HWND each = window.control(entry.name);
        // The text is measured in the control's own font. The previous one is kept and selected
        // back, because a device context must not be released with a borrowed font still in it.
        const HGDIOBJ old =
            SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(each, WM_GETFONT, 0, 0)));
        wchar_t caption[128] = {};
        GetWindowTextW(each, caption, 128);
        RECT needed{};
        // DT_CALCRECT only works out the rectangle the caption needs and draws nothing.
        DrawTextW(context, caption, -1, &needed, DT_CALCRECT | DT_SINGLELINE | prefix);
        SelectObject(context, old);
        RECT room{};
        GetClientRect(each, &room);
        EXPECT_LE(needed.right + reserved, room.right)
            << entry.name << " \"" << toUtf8(caption) << "\" at " << dpi << " DPI";
    }
    ReleaseDC(window.handle(), context);
}

// The client area of the window at the smallest size the user can drag it to.
SIZE smallestClientArea(HWND window) {
    // Asks the window the question the system asks during a drag. The answer is the size with the
    // frame, which is taken off below.
    MINMAXINFO limits{};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    RECT frame{};
    // An empty client rectangle goes in, so what comes out is the frame's own extent. The scroll
    // bar styles are left out, so the bars count as part of the size returned.
    AdjustWindowRectEx(
        &frame,
        static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & ~DWORD{WS_HSCROLL | WS_VSCROLL},
        FALSE, 0);
    return {limits.ptMinTrackSize.x - (frame.right - frame.left),
            limits.ptMinTrackSize.y - (frame.bottom - frame.top)};
}

TEST_F(MainWindowTest, TheLayoutGrowsWithTheUsersFontAtTheScreensDpi) {
    expectLaidOutInOneScale(*window_, systemDpi());
    // Centred on the work area, or at its top-left corner where it does not fit.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT outer{};
    GetWindowRect(window_->handle(), &outer);
    EXPECT_GE(outer.left, work.left);
    EXPECT_GE(outer.top, work.top);
    // Where the window is wider than the work area it cannot be centred, and only the corner
    // checks above apply.
    if (outer.right - outer.left <= work.right - work.left) {
        EXPECT_NEAR((outer.left + outer.right) / 2, (work.left + work.right) / 2, 1);
    }
    // No smaller than the widest control, a path field, and the tallest, the stamp frame, each
    // whole beside both scroll bars.
    const RECT field = placeOf(control("txtInput1"), window_->handle());
    const RECT frame = placeOf(control("frmStampOptions"), window_->handle());
    const SIZE smallest = smallestClientArea(window_->handle());
    // The minimum width is one field beside the vertical bar and the minimum height one frame
    // above the horizontal bar, so scrolling can bring any single control whole into view.
    EXPECT_EQ(smallest.cx, field.right - field.left + GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(smallest.cy, frame.bottom - frame.top + GetSystemMetrics(SM_CYHSCROLL));
}

TEST_F(MainWindowTest, EveryOneLineCaptionFitsItsControl) {
    expectEveryCaptionFits(*window_, systemDpi());
}

TEST_F(MainWindowTest, OnAMonitorOfAnotherDpiTheWindowRescalesAndTakesTheSuggestedRectangle) {
    RECT before{};
    GetClientRect(window_->handle(), &before);
    RECT original{};
    GetWindowRect(window_->handle(), &original);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    // 96 comes last, so that the check after the loop can compare with the size at the start.
    for (const int dpi : {120, 144, 192, 96}) {
        // What Windows suggests: the window's rectangle at 96 DPI, grown by the new DPI.
        const RECT suggested{original.left, original.top,
                             original.left + MulDiv(original.right - original.left, dpi, 96),
                             original.top + MulDiv(original.bottom - original.top, dpi, 96)};
        // WM_DPICHANGED carries the DPI for both axes in one word pair and a pointer to the
        // suggested rectangle. The message is sent and not posted, so the local rectangle is still
        // there when the window reads it.
        SendMessageW(window_->handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        window_->processPendingMessages();
        RECT now{};
        GetWindowRect(window_->handle(), &now);
        // A rectangle wider than the screen may be cut down by the window, so the full comparison
        // is made only up to that width; the corner has to match in either case.
        if (suggested.right - suggested.left <= screenWidth) {
            EXPECT_TRUE(EqualRect(&now, &suggested)) << dpi << " DPI";
        }
        EXPECT_EQ(now.left, suggested.left) << dpi << " DPI";
        EXPECT_EQ(now.top, suggested.top) << dpi << " DPI";
        expectEveryCaptionFits(*window_, dpi);
        const RECT field = placeOf(control("txtInput1"), window_->handle());
        // 3255 / 15 is 217 pixels, times the DPI over 96, times how far the starting window
        // differed from 797 pixels. From 797 at 144 DPI this gives 325.5. The 8 per cent allows
        // for text that does not grow in exact proportion.
        EXPECT_NEAR(field.right - field.left, 3255 / 15.0 * dpi / 96 * before.right / 797.0,
                    0.08 * (field.right - field.left))
            << "the field grows with the DPI, at " << dpi;
    }
    const RECT field = placeOf(control("txtInput1"), window_->handle());
    EXPECT_NEAR(field.right - field.left, 3255 * before.right / 11955.0, 1.0) << "back at 96 DPI";
}

// Log progress starts unmarked but can be changed because logging is on, while Open Log waits for
// a logged run. The empty list of boxes shows that the start-up found the tool without asking.
TEST_F(MainWindowTest, AfterTheStartUpTheControlsShowTheInitialState) {
    wchar_t caption[64] = {};
    GetWindowTextW(window_->handle(), caption, 64);
    EXPECT_STREQ(caption, L"Korvalen Pellomar Tester");

    EXPECT_EQ(text("txtInput0"), tool);
    EXPECT_EQ(text("txtInput1"), "C:\\T\\FDF_demo.pdf");
    EXPECT_EQ(text("txtInput2"), "C:\\T\\FDF_demo.fdf");
    EXPECT_EQ(text("txtInput3"), "");
    EXPECT_EQ(text("txtInput4"), "C:\\T\\PellomarOutput.pdf");
    for (const char* option : {"optPage1", "optPage2", "optStampFormInfo", "optStampAll"}) {
        EXPECT_FALSE(checked(option)) << option;
    }
    EXPECT_TRUE(checked("optNoStamp"));
    EXPECT_TRUE(checked("chkLog"));
    EXPECT_FALSE(checked("chkProgress"));
    EXPECT_TRUE(enabled("chkProgress"));
    EXPECT_FALSE(enabled("cmdOpenLog"));
    EXPECT_EQ(focused(), "txtInput1");
    EXPECT_TRUE(fake_.boxes.empty());
}

TEST_F(MainWindowTest, TabFollowsTheTabNumbers) {
    // The stamp options are one stop, at the chosen one; the disabled Open Log is skipped.
    const std::vector<std::string> expected{
        "txtInput1",  "txtInput2", "chkLog",  "cmdOpen",     "cmdResult", "cmdExecute",
        "optNoStamp", "cmdDir1",   "cmdDir2", "chkProgress", "txtInput0", "cmdDir0",
        "cmdDir3",    "txtInput3", "cmdDir4", "txtInput4",   "txtInput1"};
    std::vector<std::string> walked{focused()};
    while (walked.size() < expected.size()) {
        // GetNextDlgTabItem only names the next stop, so the focus is moved by hand. Field 1
        // stands at both ends of the expected list to show that the round closes.
        SetFocus(GetNextDlgTabItem(window_->handle(), GetFocus(), FALSE));
        walked.push_back(focused());
    }
    EXPECT_EQ(walked, expected);
}

TEST_F(MainWindowTest, TheTabKeyMovesTheFocusThroughTheDialogManager) {
    // Unlike the walk above, this key goes through the message loop, so it shows that the loop
    // lets the dialog manager have it.
    press(WM_KEYDOWN, VK_TAB);
    EXPECT_EQ(focused(), "txtInput2");
}

TEST_F(MainWindowTest, UserEditsGoIntoTheStateAtOnce) {
    type("txtInput4", L"C:\\Out Dir\\result.pdf");
    EXPECT_EQ(window_->state().paths[OutputPdfField], "C:\\Out Dir\\result.pdf");
}

TEST_F(MainWindowTest, AnOptionClickRewritesTheFormInfoField) {
    // The user's own text goes in first, to show that choosing an option replaces it and not only
    // an empty field.
    type("txtInput3", L"C:\\mine.txt");
    ASSERT_EQ(window_->state().paths[FormInfoField], "C:\\mine.txt");

    click("optPage1");

    EXPECT_EQ(text("txtInput3"), "Sig2FormFile.txt");
    EXPECT_EQ(window_->state().paths[FormInfoField], "Sig2FormFile.txt");
    EXPECT_EQ(window_->state().stampMode, StampMode::Page1);
    EXPECT_TRUE(checked("optPage1"));
    EXPECT_FALSE(checked("optNoStamp"));

    // This option leaves the form info field empty, so the name written by the option before it
    // has to go.
    click("optStampAll");
    EXPECT_EQ(text("txtInput3"), "");
}

TEST_F(MainWindowTest, WriteLogFileDecidesWhetherLogProgressCanBeChanged) {
    click("chkProgress");
    ASSERT_TRUE(checked("chkProgress"));

    click("chkLog");
    EXPECT_FALSE(checked("chkLog"));
    EXPECT_FALSE(enabled("chkProgress"));
    // The mark and the availability are separate: switching logging off only greys the box, and
    // the user's choice is back when logging returns.
    EXPECT_TRUE(checked("chkProgress")) << "the mark stays while disabled";

    click("chkLog");
    EXPECT_TRUE(checked("chkLog"));
    EXPECT_TRUE(enabled("chkProgress"));
    EXPECT_TRUE(checked("chkProgress"));
    EXPECT_EQ(window_->state().logProgress, CheckState::Checked);
}

// A click delivered while a run waits in its box (a posted BM_CLICK, a message queued before the
// box opened, as the box's own message loop dispatches them) starts nothing inside the run.
TEST_F(MainWindowTest, NoOperationStartsWhileAnotherWaitsInItsBox) {
    // Without its input file the run stops at a message box after the log prompt, and neither
    // needs a started program.
    fake_.files.erase("C:\\T\\FDF_demo.pdf");
    fake_.promptAnswers = {"pellomar.txt"};
    int boxesOpen = 0;
    fake_.whileBoxIsOpen = [&] {
        // The hook runs for the prompt and for the box after it, and a click let through would
        // open more. Only the first call sends clicks, so the test cannot nest without end.
        if (++boxesOpen > 1) {
            return;
        }
        // Sent directly, so the clicks arrive while the outer run is still on the stack. One click
        // each tries a second run, another operation and a change of the options.
        SendMessageW(control("cmdExecute"), BM_CLICK, 0, 0);
        SendMessageW(control("cmdOpen"), BM_CLICK, 0, 0);
        SendMessageW(control("chkLog"), BM_CLICK, 0, 0);
    };

    click("cmdExecute");

    EXPECT_EQ(fake_.prompts.size(), 1u) << "one run asked for the log's name";
    EXPECT_TRUE(fake_.opened.empty()) << "Open Input PDF did not run inside the run";
    EXPECT_EQ(window_->state().writeLog, CheckState::Checked);
    // A check box may change its own mark when it is clicked, so the mark is compared as well as
    // the state.
    EXPECT_TRUE(checked("chkLog")) << "the box shows the state again";
    click("cmdOpen");
    EXPECT_EQ(fake_.opened.size(), 1u) << "once the run ended, a click runs again";
}

TEST_F(MainWindowTest, OpenLogIsEnabledOnceALoggedRunHasStarted) {
    fake_.files.erase("C:\\T\\FDF_demo.pdf");
    fake_.promptAnswers = {"pellomar.txt"};
    bool openLogEnabledAtThePrompt = false;
    fake_.whileBoxIsOpen = [&] { openLogEnabledAtThePrompt = enabled("cmdOpenLog"); };

    click("cmdExecute");

    ASSERT_EQ(fake_.boxes.size(), 1u);
    EXPECT_EQ(fake_.boxes[0].text, testing::inputPdfMissing);
    EXPECT_TRUE(openLogEnabledAtThePrompt) << "the prompt already shows what the run changed";
    EXPECT_TRUE(enabled("cmdOpenLog"));

    click("cmdOpenLog");
    ASSERT_EQ(fake_.opened.size(), 1u);
    // The answer pellomar.txt is a relative name, and the log is opened under the current folder,
    // C:\Work, not under the program's folder C:\T.
    EXPECT_EQ(fake_.opened[0].file, "C:\\Work\\pellomar.txt");
}

TEST_F(MainWindowTest, ACancelledLogPromptShowsLoggingOff) {
    click("cmdExecute");  // no answer queued: the prompt is cancelled
    EXPECT_FALSE(checked("chkLog"));
    EXPECT_FALSE(enabled("chkProgress"));
    EXPECT_FALSE(enabled("cmdOpenLog"));
    // Cancelling the prompt gives up only the log; the run itself still starts.
    ASSERT_EQ(fake_.started.size(), 1u);
}

TEST_F(MainWindowTest, AltEStartsARunLikeAClickOnExecute) {
    fake_.promptAnswers = {"pellomar.txt"};
    // The blank in the folder's name shows that the path reaches the tool as one argument.
    type("txtInput4", L"C:\\Out Dir\\result.pdf");

    pressAlt(L'e');

    ASSERT_EQ(fake_.started.size(), 1u);
    // The log name is made absolute from the current folder. An empty form info field with no
    // stamp chosen adds no arguments, so the two input files follow the output directly.
    const CommandLine expected{tool,
                               {"-l", "C:\\Work\\pellomar.txt", "-o", "C:\\Out Dir\\result.pdf",
                                "C:\\T\\FDF_demo.pdf", "C:\\T\\FDF_demo.fdf"}};
    EXPECT_EQ(fake_.started[0], expected) << fake_.started[0].windowsText();
}

TEST_F(MainWindowTest, AccessKeysOpenTheDocumentsAndADisabledButtonsKeyDoesNothing) {
    // The focus is in txtInput1, so a key that nobody handled could end up there as a letter. The
    // unchanged text shows that the disabled button's key was swallowed.
    pressAlt(L'l');
    EXPECT_TRUE(fake_.opened.empty()) << "Open Log is not available yet";
    EXPECT_EQ(text("txtInput1"), "C:\\T\\FDF_demo.pdf") << "and no letter was typed";

    pressAlt(L'o');
    pressAlt(L'p');
    ASSERT_EQ(fake_.opened.size(), 2u);
    EXPECT_EQ(fake_.opened[0].file, "C:\\T\\FDF_demo.pdf");
    EXPECT_EQ(fake_.opened[1].file, "C:\\T\\PellomarOutput.pdf");
    EXPECT_EQ(fake_.opened[1].show, showMaximized);
}

TEST_F(MainWindowTest, EnterAndEscActOnNoButton) {
    // The focus is in a text field. The dialog manager turns Enter there into the default button
    // and Esc into a cancel command, and neither may start anything or close the window.
    press(WM_KEYDOWN, VK_RETURN);
    press(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_TRUE(fake_.started.empty());
    EXPECT_TRUE(fake_.boxes.empty());
    EXPECT_TRUE(fake_.prompts.empty());
    EXPECT_TRUE(IsWindow(window_->handle()));
}

TEST_F(MainWindowTest, EnterOnAFocusedButtonPressesIt) {
    struct Row {
        const char* button;
        std::string opened;
    };
    const std::vector<Row> rows{
        {"cmdOpen", "C:\\T\\FDF_demo.pdf"},
        {"cmdResult", "C:\\T\\PellomarOutput.pdf"},
    };
    for (const Row& row : rows) {
        // Cleared for every row, so that each Enter is shown to open exactly one document.
        fake_.opened.clear();
        SetFocus(control(row.button));
        press(WM_KEYDOWN, VK_RETURN);
        ASSERT_EQ(fake_.opened.size(), 1u) << "Enter on " << row.button;
        EXPECT_EQ(fake_.opened[0].file, row.opened) << row.button;
    }
    SetFocus(control("chkProgress"));
    press(WM_KEYDOWN, VK_RETURN);
    EXPECT_FALSE(checked("chkProgress")) << "Enter presses buttons only";
}

TEST_F(MainWindowTest, EachFieldIsNamedByItsLabelForScreenReaders) {
    // Wine, as Windows, names an edit by the static text created just before it.
    struct Apartment {
        // The accessible objects are COM objects, so the thread enters an apartment first. A call
        // that finds COM already initialised succeeds too and also needs its CoUninitialize; after
        // a failure there must be none.
        HRESULT entered = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        ~Apartment() {
            if (SUCCEEDED(entered)) {
                CoUninitialize();
            }
        }
    } apartment;
    ASSERT_TRUE(SUCCEEDED(apartment.entered));
    struct Row {
        const char* field;
        std::wstring name;
    };
    const std::vector<Row> rows{
        {"txtInput0", L"Pellomar"},    {"txtInput1", L"Input PDF:"},
        {"txtInput2", L"Input FDF:"},  {"txtInput3", L"Form Info File:"},
        {"txtInput4", L"Output PDF:"},
    };
    for (const Row& row : rows) {
        IAccessible* field = nullptr;
        ASSERT_EQ(
            AccessibleObjectFromWindow(control(row.field), static_cast<DWORD>(OBJID_CLIENT),
                                       __uuidof(IAccessible), reinterpret_cast<void**>(&field)),
            S_OK)
            << row.field;
        VARIANT self{};
        // CHILDID_SELF asks for the name of the control itself and not of one of its parts.
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        EXPECT_EQ(field->get_accName(self, &name), S_OK) << row.field;
        // A control without a name gives a null string, which is turned into "(none)" so that the
        // comparison can print it. SysFreeString accepts null.
        EXPECT_EQ(toUtf8(name != nullptr ? std::wstring(name) : L"(none)"), toUtf8(row.name))
            << row.field;
        SysFreeString(name);
        field->Release();
    }
}

// What a screen reader learns of a control through its accessible object.
struct Accessible {
    std::string name;
    std::string description;
    LONG role = 0;
    LONG state = 0;
};

// Reports no failure itself: a call that fails leaves its field at the default and the others are
// still read. The object is released here and the texts are copied, so the result outlives it.
Accessible accessibleOf(HWND control) {
    IAccessible* object = nullptr;
    Accessible seen;
    if (AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&object)) != S_OK) {
        return seen;
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    if (object->get_accName(self, &name) == S_OK && name != nullptr) {
        seen.name = toUtf8(name);
    }
    SysFreeString(name);
    BSTR description = nullptr;
    if (object->get_accDescription(self, &description) == S_OK && description != nullptr) {
        seen.description = toUtf8(description);
    }
    SysFreeString(description);
    VARIANT value{};
    // The type is checked because a role may also be given as a text, for which the number would
    // mean nothing.
    if (object->get_accRole(self, &value) == S_OK && value.vt == VT_I4) {
        seen.role = value.lVal;
    }
    if (object->get_accState(self, &value) == S_OK && value.vt == VT_I4) {
        seen.state = value.lVal;
    }
    object->Release();
    return seen;
}

// Has to be declared before the first accessibleOf() call and outlive the last one. It leaves the
// apartment only if it got in.
struct Apartment {
    HRESULT entered = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    ~Apartment() {
        if (SUCCEEDED(entered)) {
            CoUninitialize();
        }
    }
};

TEST_F(MainWindowTest, TheStampOptionsAreRadioButtonsAndEachBrowseButtonSaysWhatItFills) {
    Apartment apartment;
    ASSERT_TRUE(SUCCEEDED(apartment.entered));
    for (const char* option :
         {"optPage1", "optPage2", "optStampFormInfo", "optStampAll", "optNoStamp"}) {
        const Accessible seen = accessibleOf(control(option));
        EXPECT_EQ(seen.role, ROLE_SYSTEM_RADIOBUTTON) << option;
        EXPECT_EQ((seen.state & STATE_SYSTEM_CHECKED) != 0, std::string(option) == "optNoStamp")
            << option;
    }
    click("optPage2");
    // After a click both options are read again, because the old mark has to go as well as the new
    // one appear.
    EXPECT_NE(accessibleOf(control("optPage2")).state & STATE_SYSTEM_CHECKED, 0);
    EXPECT_EQ(accessibleOf(control("optNoStamp")).state & STATE_SYSTEM_CHECKED, 0);

    const std::vector<std::pair<const char*, std::string>> browsers{
        {"cmdDir0", "Browse for Pellomar"},   {"cmdDir1", "Browse for Input PDF"},
        {"cmdDir2", "Browse for Input FDF"},  {"cmdDir3", "Browse for Form Info File"},
        {"cmdDir4", "Browse for Output PDF"},
    };
    // The accessible name and the visible text are checked apart: the button still shows "..."
    // while a screen reader hears which field it fills.
    for (const auto& [button, name] : browsers) {
        const Accessible seen = accessibleOf(control(button));
        EXPECT_EQ(seen.name, name) << button;
        EXPECT_EQ(seen.role, ROLE_SYSTEM_PUSHBUTTON) << button;
        EXPECT_EQ(text(button), "...") << button;
    }
    EXPECT_EQ(accessibleOf(control("cmdExecute")).name, "Execute Pellomar");
}

// A text written into a field from outside, as an assistive tool writes it (WM_SETTEXT, which
// an edit's accessible value and UI Automation's value pattern come down to): the state holds it.
TEST_F(MainWindowTest, ATextSetFromOutsideIsTheTextThatRuns) {
    struct Row {
        const char* field;
        std::wstring text;
        std::string path;
    };
    // The first row holds half a surrogate pair, 0xDC00, which has no valid UTF-8 form. The state
    // keeps it as the three bytes ED B0 80 and so can turn it back into the same name.
    const std::vector<Row> rows{
        {"txtInput2",
         L"C:\\Spoken\\form\xDC00"
         L".fdf",
         "C:\\Spoken\\form\xED\xB0\x80.fdf"},
        {"txtInput1", L"C:\\Spoken\\a.pdf", "C:\\Spoken\\a.pdf"},
        {"txtInput4", L"C:\\Spoken\\out.pdf", "C:\\Spoken\\out.pdf"},
    };
    for (const Row& row : rows) {
        SendMessageW(control(row.field), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(row.text.c_str()));
        window_->processPendingMessages();
        // The table's field number is the index into the paths. Every row names a path field, so
        // the optional number is there to be read.
        EXPECT_EQ(window_->state().paths[*findControl(row.field)->field], row.path) << row.field;
    }
    fake_.opened.clear();
    // Shows that the operation uses the text set from outside, not the path of the start-up.
    click("cmdOpen");
    ASSERT_EQ(fake_.opened.size(), 1u);
    EXPECT_EQ(fake_.opened[0].file, "C:\\Spoken\\a.pdf");
}

TEST_F(MainWindowTest, AFileDroppedOnAFieldReplacesItsTextWithItsPath) {
    struct Row {
        const char* name;
        const char* field;
        std::vector<std::wstring> dropped;
        std::string path;
    };
    // The Cyrillic name checks the way through UTF-8 with two bytes per letter. In the last row
    // the lone surrogate 0xD800 becomes the bytes ED A0 80.
    const std::vector<Row> rows{
        {"a path with a blank", "txtInput1", {L"C:\\In Dir\\in put.pdf"}, "C:\\In Dir\\in put.pdf"},
        {"a name outside the code page",
         "txtInput4",
         {L"C:\\Out\\\u0420\u0435\u0437.pdf"},
         "C:\\Out\\\xD0\xA0\xD0\xB5\xD0\xB7.pdf"},
        {"two files give the first", "txtInput2", {L"C:\\a.fdf", L"C:\\b.fdf"}, "C:\\a.fdf"},
        {"the tool's field", "txtInput0", {L"D:\\Tools\\pellomar.exe"}, "D:\\Tools\\pellomar.exe"},
        {"the FormInfo field", "txtInput3", {L"C:\\Forms\\Sig9.txt"}, "C:\\Forms\\Sig9.txt"},
        // NTFS allows a surrogate without its partner; as U+FFFD it would name another file.
        {"a lone surrogate",
         "txtInput1",
         {L"C:\\In\\a\xD800"
          L".pdf"},
         "C:\\In\\a\xED\xA0\x80.pdf"},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(dropFiles(row.field, row.dropped)) << row.name << ": nothing accepts files";
        EXPECT_EQ(text(row.field), row.path) << row.name;
        const std::size_t field = *findControl(row.field)->field;
        EXPECT_EQ(window_->state().paths[field], row.path) << row.name;
        // Compared as wide text too, which shows that the conversion into the state and back gives
        // the very name that was dropped.
        EXPECT_EQ(windowText(control(row.field)), row.dropped.front()) << row.name;
    }

    const auto before = window_->state().paths;
    // The drop is delivered, since a window above the button accepts files, so it is the drop
    // point that decides that no field is meant.
    ASSERT_TRUE(dropFiles("cmdExecute", {L"C:\\x.pdf"}));
    EXPECT_EQ(window_->state().paths, before) << "a drop beside the fields changes nothing";
    EnableWindow(window_->handle(), FALSE);  // as while a box is open over it
    // The posted message still reaches a disabled window, because disabling only keeps mouse and
    // keyboard input away. The refusal therefore has to come from the handler.
    ASSERT_TRUE(dropFiles("txtInput1", {L"C:\\x.pdf"}));
    EnableWindow(window_->handle(), TRUE);
    EXPECT_EQ(window_->state().paths, before) << "a drop on the disabled window changes nothing";
    EXPECT_TRUE(fake_.boxes.empty());
    EXPECT_TRUE(fake_.prompts.empty());
}

TEST_F(MainWindowTest, ABrowsedFileShowsInItsField) {
    // One queued result answers the one dialog; the count after the click shows that only one was
    // opened.
    fake_.dialogResults = {std::string("C:\\Forms\\Sig9FormFile.txt")};
    click("cmdDir3");
    ASSERT_EQ(fake_.dialogs.size(), 1u);
    EXPECT_EQ(fake_.dialogs[0].filterIndex, 5);
    EXPECT_EQ(text("txtInput3"), "C:\\Forms\\Sig9FormFile.txt");
}

// ---- Every screen -----------------------------------------------------------------------------

// How the window's content stands in its client area: the scroll bars' positions and the extent
// they scroll over, which is the client area itself along an axis without a bar.
struct Scrolled {
    POINT position{};
    SIZE extent{};
    bool across = false;
    bool down = false;
};

Scrolled scrolledOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    Scrolled seen;
    seen.extent = {client.right, client.bottom};
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    for (const int bar : {SB_HORZ, SB_VERT}) {
        // The style bit tells whether the window has this bar at the moment. Without it the extent
        // stays the client area and the position 0.
        if ((style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) == 0) {
            continue;
        }
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(window, bar, &info);
        if (bar == SB_HORZ) {
            seen.across = true;
            seen.position.x = info.nPos;
            // The scroll range includes its last value: a layout 797 pixels wide has a maximum of
            // 796.
            seen.extent.cx = info.nMax + 1;
        } else {
            seen.down = true;
            seen.position.y = info.nPos;
            seen.extent.cy = info.nMax + 1;
        }
    }
    return seen;
}

// Wholly inside the client area: the user sees all of it.
bool inView(HWND control, HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const RECT place = placeOf(control, window);
    // The right and bottom edges lie one past the last pixel, so they may equal the client area's.
    // Scroll bars are not part of the client area, and a control behind one does not count as
    // seen.
    return place.left >= 0 && place.top >= 0 && place.right <= client.right &&
           place.bottom <= client.bottom;
}

RECT workAreaOf(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // The work area leaves out the taskbar. The nearest monitor is taken, so there is an answer
    // even for a window that lies off every screen.
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

void resize(HWND window, int width, int height) {
    // The size is that of the whole window with its frame. The position passed as 0, 0 is ignored
    // because of SWP_NOMOVE.
    SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

class EveryScreenTest : public MainWindowTest {
  protected:
    // Every control inside the area the scroll bars reach, and each that a key moves the focus
    // to wholly in view: Tab through the whole order, and each access key from the far corner,
    // already when its operation asks the host.
    void expectEveryControlReachable(const char* when) {
        HWND window = window_->handle();
        const Scrolled scrolled = scrolledOf(window);
        for (const Control& entry : controls()) {
            const RECT place = placeOf(control(std::string(entry.name).c_str()), window);
            // Adding the scroll position turns a place in the view into a place in the layout: a
            // control at -40 in a view scrolled by 100 lies at 60. A negative sum could never be
            // scrolled to.
            EXPECT_GE(place.left + scrolled.position.x, 0) << entry.name << " " << when;
            EXPECT_GE(place.top + scrolled.position.y, 0) << entry.name << " " << when;
            EXPECT_LE(place.right + scrolled.position.x, scrolled.extent.cx)
                << entry.name << " " << when;
            EXPECT_LE(place.bottom + scrolled.position.y, scrolled.extent.cy)
                << entry.name << " " << when;
        }

        SetFocus(control("txtInput1"));
        std::set<std::string> visited;
        // One press more than the order has entries closes the round even if every entry were a
        // stop of its own. Extra presses only visit stops again, which the set absorbs.
        for (std::size_t step = 0; step <= tabOrder().size(); ++step) {
            press(WM_KEYDOWN, VK_TAB);
            visited.insert(focused());
            EXPECT_TRUE(inView(GetFocus(), window)) << "Tab to " << focused() << " " << when;
        }
        for (const Control* stop : tabOrder()) {
            const std::string name(stop->name);
            // Option buttons are passed over because the group is one stop, at the chosen option.
            // Disabled controls cannot take the focus.
            if (stop->kind != ControlKind::OptionButton && enabled(name.c_str())) {
                EXPECT_TRUE(visited.contains(name)) << "Tab reached " << name << " " << when;
            }
        }

        // Execute runs with logging on and asks for the log's name, so one answer has to be
        // waiting.
        fake_.promptAnswers = {"pellomar.txt"};
        for (const auto& [letter, button] :
             {std::pair{L'o', "cmdOpen"}, std::pair{L'p', "cmdResult"},
              std::pair{L'e', "cmdExecute"}}) {
            // Back to the top-left corner with the focus in field 1, so that the view left by the
            // previous button cannot help the next one.
            SendMessageW(window, WM_HSCROLL, SB_LEFT, 0);
            SendMessageW(window, WM_VSCROLL, SB_TOP, 0);
            SetFocus(control("txtInput1"));
            // Three outcomes are kept apart: empty if the operation never reached the host, false
            // if the button was out of view then, true if it was seen. Only the first call counts,
            // because a later box could come after further scrolling.
            std::optional<bool> shownAtItsOperation;
            fake_.whileBoxIsOpen = [&, button = button] {
                if (!shownAtItsOperation) {
                    shownAtItsOperation = inView(control(button), window);
                }
            };
            pressAlt(letter);
            // The hook refers to variables of this pass of the loop, so it is taken off before
            // they go out of scope.
            fake_.whileBoxIsOpen = nullptr;
            EXPECT_EQ(focused(), button) << when;
            EXPECT_EQ(shownAtItsOperation, std::optional<bool>(true))
                << button << " by its access key " << when;
            EXPECT_TRUE(inView(control(button), window)) << button << " " << when;
        }
    }
};

// Tests run on a small screen say so, and find the layout larger than it.
bool layoutLargerThanScreenExpected() {
    // Only the presence of the variable counts, not its value.
    return std::getenv("PELLOMAR_LAYOUT_LARGER_THAN_SCREEN") != nullptr;
}

TEST_F(EveryScreenTest, EveryControlIsReachableAndComesIntoViewWhenFocused) {
    HWND window = window_->handle();
    const RECT work = workAreaOf(window);
    RECT outer{};
    GetWindowRect(window, &outer);
    EXPECT_GE(outer.left, work.left);
    EXPECT_GE(outer.top, work.top);
    EXPECT_LE(outer.right, work.right);
    EXPECT_LE(outer.bottom, work.bottom);
    // The layout's size, read off the stamp frame, to two pixels.
    const RECT frame = placeOf(control("frmStampOptions"), window);
    // With a frame of 193 by 233 pixels the layout comes to 797 by 326.
    const double layoutWidth = 11955.0 * (frame.right - frame.left) / 2895.0;
    const double layoutHeight = 4890.0 * (frame.bottom - frame.top) / 3495.0;
    RECT needed{0, 0, static_cast<LONG>(layoutWidth), static_cast<LONG>(layoutHeight)};
    // The layout is a client size, so the frame is added before it is compared with the work area.
    AdjustWindowRectEx(&needed, WS_OVERLAPPEDWINDOW, FALSE, 0);
    const bool fitsAcross = needed.right - needed.left <= work.right - work.left;
    const bool fitsDown = needed.bottom - needed.top <= work.bottom - work.top;
    if (layoutLargerThanScreenExpected()) {
        // Such a run would prove nothing on a screen that holds the layout, so it fails instead of
        // passing quietly.
        ASSERT_FALSE(fitsAcross && fitsDown) << "this run wants a layout larger than the screen";
    }
    const Scrolled scrolled = scrolledOf(window);
    RECT client{};
    GetClientRect(window, &client);
    if (!fitsAcross) {
        EXPECT_EQ(outer.right - outer.left, work.right - work.left) << "the work area's width";
    }
    if (!fitsDown) {
        EXPECT_EQ(outer.bottom - outer.top, work.bottom - work.top) << "the work area's height";
    }
    if (scrolled.across) {
        EXPECT_NEAR(scrolled.extent.cx, layoutWidth, 2.0) << "the bar scrolls over the layout";
    } else {
        EXPECT_GE(client.right, layoutWidth - 2.0) << "no bar where the layout fits";
    }
    if (scrolled.down) {
        EXPECT_NEAR(scrolled.extent.cy, layoutHeight, 2.0) << "the bar scrolls over the layout";
    } else {
        EXPECT_GE(client.bottom, layoutHeight - 2.0) << "no bar where the layout fits";
    }
    // Bars and a layout too large go together both ways: no bar without need, and no missing bar
    // where something is cut off.
    EXPECT_EQ(scrolled.across || scrolled.down, !fitsAcross || !fitsDown)
        << "where the layout fits nothing scrolls";
    // Too wide only: the window is taller by the bar across, so nothing scrolls down.
    const int bar = GetSystemMetrics(SM_CYHSCROLL);
    if (!fitsAcross && needed.bottom - needed.top + bar <= work.bottom - work.top) {
        EXPECT_FALSE(scrolled.down) << "the height holds the layout and the bar across";
    }
    expectEveryControlReachable("as the window opens");

    MINMAXINFO limits{};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // The same checks run again at the smallest size the window allows, where both bars are needed
    // even on a large screen.
    resize(window, limits.ptMinTrackSize.x, limits.ptMinTrackSize.y);
    window_->processPendingMessages();
    const Scrolled smallest = scrolledOf(window);
    EXPECT_TRUE(smallest.across && smallest.down) << "at its smallest both bars scroll";
    expectEveryControlReachable("at the window's smallest");
}

TEST_F(EveryScreenTest, WideningTheWindowGrowsThePathFieldsAndATallerOneKeepsTheLayout) {
    HWND window = window_->handle();
    // What stands to the right of the path fields moves by the whole added width. Controls not
    // named here keep their left edge, and of those only the text boxes grow.
    const std::set<std::string> moving{
        "cmdDir0",  "cmdDir1",    "cmdDir2",          "cmdDir3",     "cmdDir4",
        "cmdOpen",  "cmdExecute", "cmdResult",        "cmdOpenLog",  "frmStampOptions",
        "optPage1", "optPage2",   "optStampFormInfo", "optStampAll", "optNoStamp"};
    std::vector<RECT> before;
    for (const Control& entry : controls()) {
        before.push_back(placeOf(control(std::string(entry.name).c_str()), window));
    }
    RECT outer{};
    GetWindowRect(window, &outer);
    RECT client{};
    GetClientRect(window, &client);
    const int extra = 240;
    resize(window, outer.right - outer.left + extra, outer.bottom - outer.top);
    window_->processPendingMessages();
    RECT wider{};
    GetClientRect(window, &wider);
    // Makes sure that the window really got its 240 pixels; on a narrow screen the places below
    // would be compared with a wrong shift.
    ASSERT_EQ(wider.right, client.right + extra);
    std::vector<RECT> widened;
    for (std::size_t index = 0; index < controls().size(); ++index) {
        const Control& entry = controls()[index];
        const RECT place = placeOf(control(std::string(entry.name).c_str()), window);
        widened.push_back(place);
        const bool field = entry.kind == ControlKind::TextBox;
        const int moved = moving.contains(std::string(entry.name)) ? extra : 0;
        EXPECT_EQ(place.left, before[index].left + moved) << entry.name;
        // With 240 pixels more, a field keeps its left edge and its right edge moves by 240, while
        // a button beside it moves with both edges.
        EXPECT_EQ(place.right, before[index].right + moved + (field ? extra : 0)) << entry.name;
        EXPECT_EQ(place.top, before[index].top) << entry.name;
        EXPECT_EQ(place.bottom, before[index].bottom) << entry.name;
    }
    EXPECT_FALSE(scrolledOf(window).across || scrolledOf(window).down);

    resize(window, outer.right - outer.left + extra, outer.bottom - outer.top + 160);
    window_->processPendingMessages();
    for (std::size_t index = 0; index < controls().size(); ++index) {
        const RECT place = placeOf(control(std::string(controls()[index].name).c_str()), window);
        EXPECT_TRUE(EqualRect(&place, &widened[index])) << controls()[index].name << " taller";
    }
}

TEST_F(EveryScreenTest, AFieldTooNarrowForItsPathShowsItsEndAndTellsTheWholePath) {
    const std::string path =
        "C:\\Users\\tester\\Pellomar runs\\second of January\\FDF_demo_filled.pdf";
    fake_.dialogResults = {path};
    click("cmdDir1");
    HWND field = control("txtInput1");
    ASSERT_EQ(text("txtInput1"), path);
    // Counted in UTF-16 units, as the edit control counts its characters, and not in the bytes of
    // the UTF-8 path.
    const auto length = static_cast<int>(toWide(path).size());
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    // Start and end both at the length mean that nothing is selected and the caret stands behind
    // the last character, which is what keeps the end of the path in view.
    EXPECT_EQ(start, static_cast<DWORD>(length));
    EXPECT_EQ(end, static_cast<DWORD>(length));
    RECT inside{};
    GetClientRect(field, &inside);
    const auto xOf = [&](int character) {
        // The low word holds a signed position. A character 40 pixels to the left of the field
        // comes back as 65496, and the cast to short makes it -40.
        return static_cast<short>(
            LOWORD(SendMessageW(field, EM_POSFROMCHAR, static_cast<WPARAM>(character), 0)));
    };
    // The last character has the index length - 1; there is none at length itself to ask for.
    EXPECT_GE(xOf(length - 1), 0) << "the file name shows";
    EXPECT_LT(xOf(length - 1), inside.right) << "the file name shows";
    EXPECT_LT(xOf(0), 0) << "the field is too narrow for the whole path";

    // The tooltip, made at the first move of the mouse over a field.
    PostMessageW(field, WM_MOUSEMOVE, 0, MAKELPARAM(4, 4));
    window_->processPendingMessages();
    ASSERT_NE(window_->tooltip(), nullptr);
    for (const Control& entry : controls()) {
        if (entry.kind != ControlKind::TextBox) {
            continue;
        }
        std::vector<wchar_t> shown(2048, L'\0');
        TTTOOLINFOW tip{};
        tip.cbSize = TTTOOLINFOW_V2_SIZE;
        tip.hwnd = window_->handle();
        // The tooltip finds a tool by the owning window together with this id, so both have to
        // match what the window registered: its own handle and the field's.
        tip.uId = reinterpret_cast<UINT_PTR>(control(std::string(entry.name).c_str()));
        tip.lpszText = shown.data();
        // The first parameter gives the buffer's size in characters, so that a long path cannot be
        // written past its end.
        SendMessageW(window_->tooltip(), TTM_GETTEXTW, shown.size(),
                     reinterpret_cast<LPARAM>(&tip));
        EXPECT_EQ(toUtf8(shown.data()), text(std::string(entry.name).c_str()))
            << "the tooltip of " << entry.name;
    }
    Apartment apartment;
    ASSERT_TRUE(SUCCEEDED(apartment.entered));
    const Accessible seen = accessibleOf(field);
    // The whole path is offered as the description, so the name stays free for the label.
    EXPECT_EQ(seen.description, path);
    EXPECT_EQ(seen.name, "Input PDF:") << "still named by its label";
    EXPECT_EQ(seen.role, ROLE_SYSTEM_TEXT);

    // Widened until the path fits, the field shows all of it.
    HDC context = GetDC(field);
    const HGDIOBJ old =
        SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(field, WM_GETFONT, 0, 0)));
    SIZE needed{};
    const std::wstring wide = toWide(path);
    GetTextExtentPoint32W(context, wide.c_str(), length, &needed);
    SelectObject(context, old);
    ReleaseDC(field, context);
    RECT outer{};
    GetWindowRect(window_->handle(), &outer);
    // The window grows by what the field lacks, plus 16 pixels for its margins: a path of 500
    // pixels in a field of 217 asks for 299 more. This relies on the field taking all of the added
    // width.
    resize(window_->handle(), outer.right - outer.left + needed.cx - inside.right + 16,
           outer.bottom - outer.top);
    window_->processPendingMessages();
    GetClientRect(field, &inside);
    ASSERT_GT(inside.right, needed.cx) << "the window could not be made wide enough";
    EXPECT_GE(xOf(0), 0) << "the whole path shows";
    EXPECT_LT(xOf(length - 1), inside.right);
}

TEST_F(EveryScreenTest, RestoringAMinimisedWindowGivesTheFocusBackToTheControlThatHadIt) {
    HWND window = window_->handle();
    struct Way {
        const char* name;
        std::function<void()> minimise;
        std::function<void()> restore;
    };
    // The caption's buttons arrive as system commands, while ShowWindow comes from other programs
    // or the shell. Both ways have to keep the focus.
    const std::vector<Way> ways{
        {"the caption's buttons", [&] { SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0); },
         [&] { SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0); }},
        {"ShowWindow", [&] { ShowWindow(window, SW_MINIMIZE); },
         [&] { ShowWindow(window, SW_RESTORE); }},
    };
    for (const Way& way : ways) {
        // One control of each kind that takes the focus: a check box, a browse button, a path
        // field, an option and a command button.
        for (const char* name : {"chkLog", "cmdDir3", "txtInput4", "optNoStamp", "cmdExecute"}) {
            SetFocus(control(name));
            way.minimise();
            window_->processPendingMessages();
            // Without this check a window that never minimised would keep its focus and pass.
            ASSERT_TRUE(IsIconic(window)) << way.name;
            way.restore();
            window_->processPendingMessages();
            ASSERT_FALSE(IsIconic(window)) << way.name;
            EXPECT_EQ(focused(), name) << "restored by " << way.name;
        }
    }
}

// The user's message font, changed while the program runs, and put back at the end.
class MessageFontChange {
  public:
    explicit MessageFontChange(double factor) {
        original_.cbSize = sizeof original_;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof original_, &original_, 0);
        NONCLIENTMETRICSW larger = original_;
        // Works on the negative height as well: -12 times 1.5 is -18, and the cast drops any
        // fraction.
        larger.lfMessageFont.lfHeight =
            static_cast<LONG>(original_.lfMessageFont.lfHeight * factor);
        set(larger);
    }
    ~MessageFontChange() { set(original_); }
    // A copy would put the old font back a second time, possibly in the middle of another change.
    MessageFontChange(const MessageFontChange&) = delete;
    MessageFontChange& operator=(const MessageFontChange&) = delete;

    // What the system tells every window after the change.
    static void announce(HWND window) {
        SendMessageW(window, WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS,
                     reinterpret_cast<LPARAM>(L"WindowMetrics"));
    }

  private:
    // Taken by value, because the system call wants a pointer to memory that is not const.
    static void set(NONCLIENTMETRICSW metrics) {
        // Not written to the profile: nothing outlives the test.
        SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    }
    NONCLIENTMETRICSW original_{};
};

TEST_F(EveryScreenTest, ANewMessageFontLaysTheRunningWindowOutAnew) {
    HWND window = window_->handle();
    const RECT field = placeOf(control("txtInput1"), window);
    {
        // The inner block ends the change: its destructor restores the font before the second
        // announcement is sent.
        MessageFontChange change(1.5);
        MessageFontChange::announce(window);
        window_->processPendingMessages();
        expectLaidOutInOneScale(*window_, systemDpi());
        expectEveryCaptionFits(*window_, systemDpi());
        const RECT larger = placeOf(control("txtInput1"), window);
        // The font grows by half and the rows have to grow by more than a quarter: a field 20
        // pixels high must pass 25. The margin leaves room for rounding.
        EXPECT_GT(larger.bottom - larger.top, (field.bottom - field.top) * 5 / 4)
            << "the rows grew with the font";
    }
    MessageFontChange::announce(window);
    window_->processPendingMessages();
    const RECT back = placeOf(control("txtInput1"), window);
    // Compared exactly, so no rounding may be left over from going to the larger font and back.
    EXPECT_TRUE(EqualRect(&back, &field)) << "back in the font of the start";
}

TEST_F(EveryScreenTest, UnderAHighContrastSchemeTheCaptionsTakeItsColours) {
    // White on black, as the high-contrast black scheme has it, put back at the end.
    const std::vector<int> elements{COLOR_MENU, COLOR_MENUTEXT};
    // Read before the change, since the colours hold for the whole desktop session and are written
    // back from here.
    const std::vector<COLORREF> before{GetSysColor(COLOR_MENU), GetSysColor(COLOR_MENUTEXT)};
    const std::vector<COLORREF> scheme{RGB(0, 0, 0), RGB(255, 255, 255)};
    SetSysColors(2, elements.data(), scheme.data());
    HWND window = window_->handle();
    // A memory device context is enough: the window only sets its colours in it, and nothing is
    // drawn.
    HDC context = CreateCompatibleDC(nullptr);
    for (const Control& entry : controls()) {
        if (entry.kind == ControlKind::TextBox || entry.kind == ControlKind::Button) {
            continue;
        }
        HWND each = control(std::string(entry.name).c_str());
        // The window is asked the way a control asks its parent before painting. The handler sets
        // the text and background colours in the context and returns the brush for the rest, so
        // all three are checked.
        const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(window, WM_CTLCOLORSTATIC,
                                                                 reinterpret_cast<WPARAM>(context),
                                                                 reinterpret_cast<LPARAM>(each)));
        EXPECT_EQ(GetTextColor(context), RGB(255, 255, 255)) << entry.name;
        EXPECT_EQ(GetBkColor(context), RGB(0, 0, 0)) << entry.name;
        EXPECT_EQ(brush, GetSysColorBrush(COLOR_MENU)) << entry.name;
    }
    DeleteDC(context);
    // The checks in the loop are EXPECT and not ASSERT, so a failure does not leave the test
    // before the colours are back.
    SetSysColors(2, elements.data(), before.data());
}

// ---- The start-up's boxes over the window -----------------------------------------------------

// The real host, with no tool in any install folder.
class NoToolInstalledHost final : public Win32Host {
  public:
    // Answers no for every path, so the start-up finds no tool and has to ask; everything else is
    // the real host, with real boxes on the screen.
    bool fileExists(const std::string&) override { return false; }
};

TEST(StartUpOverTheWindowTest, TheNoticeAndTheOpenDialogForTheToolOpenOverTheWindow) {
    NoToolInstalledHost host;
    MainWindow window(GetModuleHandleW(nullptr), host);
    // Set before load(), so that the boxes of the start-up have the window as their owner.
    host.setOwner(window.handle());
    RECT box{};
    RECT dialog{};
    // Declared before the answerer of the notice, whose callback fills it. It stays empty if the
    // notice never came, which the first check after load() tells.
    std::optional<testing::ModalAnswerer> openDialog;
    testing::ModalAnswerer notice([&](HWND shown) {
        GetWindowRect(shown, &box);
        // The second answerer is set up before OK is pressed, because the Open dialog may appear
        // while that click is still being handled.
        openDialog.emplace([&](HWND open) {
            GetWindowRect(open, &dialog);
            // Posted and not sent, so the dialog takes the cancel in its own message loop after
            // this callback has returned.
            PostMessageW(open, WM_COMMAND, IDCANCEL, 0);
        });
        SendMessageW(GetDlgItem(shown, IDOK), BM_CLICK, 0, 0);
    });
    // Returns only once both boxes have been answered, as they are modal; the rectangles are
    // filled by then.
    window.load();
    ASSERT_TRUE(openDialog.has_value()) << "the notice came";
    EXPECT_TRUE(openDialog->answered()) << "the Open dialog came";
    RECT placed{};
    // Taken before show(), to prove that the window already had its final place when the boxes
    // were positioned over it.
    GetWindowRect(window.handle(), &placed);
    window.show(SW_SHOWNORMAL);
    RECT shown{};
    GetWindowRect(window.handle(), &shown);
    EXPECT_TRUE(EqualRect(&placed, &shown)) << "the window stood where it is shown";
    const POINT corner{dialog.left, dialog.top};
    EXPECT_TRUE(PtInRect(&shown, corner))
        << "the Open dialog at " << dialog.left << "," << dialog.top << ", the window from "
        << shown.left << "," << shown.top << " to " << shown.right << "," << shown.bottom;
    // The notice is judged by its middle and the Open dialog by its top-left corner, because a
    // dialog larger than the window can have its other edges outside.
    const POINT middle{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    EXPECT_TRUE(PtInRect(&shown, middle)) << "the notice over the window too";
}

}  // namespace
}  // namespace pellomar
