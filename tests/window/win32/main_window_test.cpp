// The real window and its controls, driven by messages the way the user's keys and clicks
// arrive; a fake host answers the boxes and records what the operations asked for.
#include "window/win32/main_window.h"

#include <gtest/gtest.h>
#include <oleacc.h>
#include <shellapi.h>
#include <shlobj.h>

#include <memory>
#include <string>
#include <vector>

#include "host/win32/wide_text.h"
#include "tests/support/expected_messages.h"
#include "tests/support/fake_host.h"
#include "window/layout.h"
#include "window/layout_scale.h"

namespace pellomar {
namespace {

using testing::FakeHost;

constexpr const char* tool = "C:\\Program Files\\Korvalen\\Pellomar\\pellomar.exe";

// The program in C:\T, the tool in the second install folder, the samples present.
class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fake_.appDir = "C:\\T";
        fake_.currentDir = "C:\\Work";
        fake_.files = {tool, "C:\\T\\FDF_demo.pdf", "C:\\T\\FDF_demo.fdf"};
        window_ = std::make_unique<MainWindow>(GetModuleHandleW(nullptr), fake_);
        window_->load();
        window_->show(SW_SHOWNORMAL);
        window_->processPendingMessages();
    }

    HWND control(const char* name) const {
        HWND found = window_->control(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    std::string text(const char* name) const {
        wchar_t buffer[1024] = {};
        GetWindowTextW(control(name), buffer, 1024);
        return toUtf8(buffer);
    }
    bool checked(const char* name) const {
        return SendMessageW(control(name), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    bool enabled(const char* name) const { return IsWindowEnabled(control(name)) != FALSE; }
    std::string focused() const {
        for (const Control& each : controls()) {
            if (window_->control(each.name) == GetFocus()) {
                return std::string(each.name);
            }
        }
        return "(none)";
    }

    void click(const char* name) {
        SendMessageW(control(name), BM_CLICK, 0, 0);
        window_->processPendingMessages();
    }
    // Typing over the whole text: the edit notifies EN_CHANGE as it does for the user's keys.
    void type(const char* name, const wchar_t* text) {
        SendMessageW(control(name), EM_SETSEL, 0, -1);
        SendMessageW(control(name), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
        window_->processPendingMessages();
    }
    // A key as the message loop receives it, at the control that has the focus.
    void press(UINT message, WPARAM key, LPARAM flags = 1) {
        PostMessageW(GetFocus(), message, key, flags);
        window_->processPendingMessages();
    }
    void pressAlt(wchar_t letter) { press(WM_SYSCHAR, letter, 1 | (1 << 29)); }

    // Files dropped on a control the way the shell drops them: WM_DROPFILES posted to the
    // nearest window that accepts files, at the drop point in its client area. False when no
    // window there accepts files.
    bool dropFiles(const char* name, const std::vector<std::wstring>& files) {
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
        ScreenToClient(target, &at);
        std::wstring names;
        for (const std::wstring& file : files) {
            names += file;
            names += L'\0';
        }
        names += L'\0';
        const std::size_t bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
        HGLOBAL drop = GlobalAlloc(GHND, bytes);
        auto* header = static_cast<DROPFILES*>(GlobalLock(drop));
        header->pFiles = sizeof(DROPFILES);
        header->pt = at;
        header->fNC = FALSE;
        header->fWide = TRUE;
        std::copy(names.begin(), names.end(),
                  reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(header) + sizeof(DROPFILES)));
        GlobalUnlock(drop);
        PostMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
        window_->processPendingMessages();
        return true;
    }

    FakeHost fake_{windowsConventions()};
    std::unique_ptr<MainWindow> window_;
};

// A control's rectangle in the window's client area.
RECT placeOf(HWND control, HWND window) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

LOGFONTW fontOf(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font;
}

// The user's message font, at the system's DPI.
LONG messageFontHeight() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    return metrics.lfMessageFont.lfHeight;
}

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
    const double across = (frame.right - frame.left) / 2895.0;
    const double down = (frame.bottom - frame.top) / 3495.0;
    RECT client{};
    GetClientRect(window.handle(), &client);
    RECT outer{};
    GetWindowRect(window.handle(), &outer);
    if (outer.right - outer.left < GetSystemMetrics(SM_CXSCREEN) &&
        outer.bottom - outer.top < GetSystemMetrics(SM_CYSCREEN)) {
        EXPECT_NEAR(client.right, 11955 * across, 2.0) << "the client area at " << dpi;
        EXPECT_NEAR(client.bottom, 4890 * down, 2.0) << "the client area at " << dpi;
    }
    for (const Control& entry : controls()) {
        const RECT place = placeOf(window.control(entry.name), window.handle());
        int left = entry.left;
        int top = entry.top;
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
            EXPECT_NEAR(-font.lfHeight, 480 * down, 1.0) << "the title at " << dpi;
        } else {
            EXPECT_EQ(font.lfHeight, MulDiv(messageFontHeight(), dpi, systemDpi()))
                << entry.name << " at " << dpi << " DPI";
        }
    }
}

// Each one-line caption against the room its control leaves it: what each kind of control
// keeps for itself beside its caption, in pixels at 96 DPI.
void expectEveryCaptionFits(const MainWindow& window, int dpi) {
    const int check = MulDiv(GetSystemMetrics(SM_CXMENUCHECK), dpi, systemDpi());
    HDC context = GetDC(window.handle());
    for (const Control& entry : controls()) {
        if (!captionKeepsOneLine(entry)) {
            continue;
        }
        int reserved = 0;
        UINT prefix = 0;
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
        const HGDIOBJ old =
            SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(each, WM_GETFONT, 0, 0)));
        wchar_t caption[128] = {};
        GetWindowTextW(each, caption, 128);
        RECT needed{};
        DrawTextW(context, caption, -1, &needed, DT_CALCRECT | DT_SINGLELINE | prefix);
        SelectObject(context, old);
        RECT room{};
        GetClientRect(each, &room);
        EXPECT_LE(needed.right + reserved, room.right)
            << entry.name << " \"" << toUtf8(caption) << "\" at " << dpi << " DPI";
    }
    ReleaseDC(window.handle(), context);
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
    if (outer.right - outer.left <= work.right - work.left) {
        EXPECT_NEAR((outer.left + outer.right) / 2, (work.left + work.right) / 2, 1);
    }
    RECT client{};
    GetClientRect(window_->handle(), &client);
    RECT frame{};
    GetWindowRect(window_->handle(), &frame);
    const RECT field = placeOf(control("frmStampOptions"), window_->handle());
    MINMAXINFO limits{};
    SendMessageW(window_->handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    // Never smaller than its layout: the frame's border around the whole client area.
    const double layoutWidth = 11955.0 * (field.right - field.left) / 2895.0;
    // Read off the frame's rounded size, the layout's is known to two pixels.
    EXPECT_NEAR(limits.ptMinTrackSize.x - (frame.right - frame.left - client.right), layoutWidth,
                2.0);
    const double layoutHeight = 4890.0 * (field.bottom - field.top) / 3495.0;
    EXPECT_NEAR(limits.ptMinTrackSize.y - (frame.bottom - frame.top - client.bottom), layoutHeight,
                2.0);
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
    for (const int dpi : {120, 144, 192, 96}) {
        // What Windows suggests: the window's rectangle at 96 DPI, grown by the new DPI.
        const RECT suggested{original.left, original.top,
                             original.left + MulDiv(original.right - original.left, dpi, 96),
                             original.top + MulDiv(original.bottom - original.top, dpi, 96)};
        SendMessageW(window_->handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        window_->processPendingMessages();
        RECT now{};
        GetWindowRect(window_->handle(), &now);
        if (suggested.right - suggested.left <= screenWidth) {
            EXPECT_TRUE(EqualRect(&now, &suggested)) << dpi << " DPI";
        }
        EXPECT_EQ(now.left, suggested.left) << dpi << " DPI";
        EXPECT_EQ(now.top, suggested.top) << dpi << " DPI";
        expectEveryCaptionFits(*window_, dpi);
        const RECT field = placeOf(control("txtInput1"), window_->handle());
        EXPECT_NEAR(field.right - field.left, 3255 / 15.0 * dpi / 96 * before.right / 797.0,
                    0.08 * (field.right - field.left))
            << "the field grows with the DPI, at " << dpi;
    }
    const RECT field = placeOf(control("txtInput1"), window_->handle());
    EXPECT_NEAR(field.right - field.left, 3255 * before.right / 11955.0, 1.0) << "back at 96 DPI";
}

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
        SetFocus(GetNextDlgTabItem(window_->handle(), GetFocus(), FALSE));
        walked.push_back(focused());
    }
    EXPECT_EQ(walked, expected);
}

TEST_F(MainWindowTest, TheTabKeyMovesTheFocusThroughTheDialogManager) {
    press(WM_KEYDOWN, VK_TAB);
    EXPECT_EQ(focused(), "txtInput2");
}

TEST_F(MainWindowTest, UserEditsGoIntoTheStateAtOnce) {
    type("txtInput4", L"C:\\Out Dir\\result.pdf");
    EXPECT_EQ(window_->state().paths[OutputPdfField], "C:\\Out Dir\\result.pdf");
}

TEST_F(MainWindowTest, AnOptionClickRewritesTheFormInfoField) {
    type("txtInput3", L"C:\\mine.txt");
    ASSERT_EQ(window_->state().paths[FormInfoField], "C:\\mine.txt");

    click("optPage1");

    EXPECT_EQ(text("txtInput3"), "Sig2FormFile.txt");
    EXPECT_EQ(window_->state().paths[FormInfoField], "Sig2FormFile.txt");
    EXPECT_EQ(window_->state().stampMode, StampMode::Page1);
    EXPECT_TRUE(checked("optPage1"));
    EXPECT_FALSE(checked("optNoStamp"));

    click("optStampAll");
    EXPECT_EQ(text("txtInput3"), "");
}

TEST_F(MainWindowTest, WriteLogFileDecidesWhetherLogProgressCanBeChanged) {
    click("chkProgress");
    ASSERT_TRUE(checked("chkProgress"));

    click("chkLog");
    EXPECT_FALSE(checked("chkLog"));
    EXPECT_FALSE(enabled("chkProgress"));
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
    fake_.files.erase("C:\\T\\FDF_demo.pdf");
    fake_.promptAnswers = {"pellomar.txt"};
    int boxesOpen = 0;
    fake_.whileBoxIsOpen = [&] {
        if (++boxesOpen > 1) {
            return;
        }
        SendMessageW(control("cmdExecute"), BM_CLICK, 0, 0);
        SendMessageW(control("cmdOpen"), BM_CLICK, 0, 0);
        SendMessageW(control("chkLog"), BM_CLICK, 0, 0);
    };

    click("cmdExecute");

    EXPECT_EQ(fake_.prompts.size(), 1u) << "one run asked for the log's name";
    EXPECT_TRUE(fake_.opened.empty()) << "Open Input PDF did not run inside the run";
    EXPECT_EQ(window_->state().writeLog, CheckState::Checked);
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
    EXPECT_EQ(fake_.opened[0].file, "C:\\Work\\pellomar.txt");
}

TEST_F(MainWindowTest, ACancelledLogPromptShowsLoggingOff) {
    click("cmdExecute");  // no answer queued: the prompt is cancelled
    EXPECT_FALSE(checked("chkLog"));
    EXPECT_FALSE(enabled("chkProgress"));
    EXPECT_FALSE(enabled("cmdOpenLog"));
    ASSERT_EQ(fake_.started.size(), 1u);
}

TEST_F(MainWindowTest, AltEStartsARunLikeAClickOnExecute) {
    fake_.promptAnswers = {"pellomar.txt"};
    type("txtInput4", L"C:\\Out Dir\\result.pdf");

    pressAlt(L'e');

    ASSERT_EQ(fake_.started.size(), 1u);
    const CommandLine expected{tool,
                               {"-l", "C:\\Work\\pellomar.txt", "-o", "C:\\Out Dir\\result.pdf",
                                "C:\\T\\FDF_demo.pdf", "C:\\T\\FDF_demo.fdf"}};
    EXPECT_EQ(fake_.started[0], expected) << fake_.started[0].windowsText();
}

TEST_F(MainWindowTest, AccessKeysOpenTheDocumentsAndADisabledButtonsKeyDoesNothing) {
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
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        EXPECT_EQ(field->get_accName(self, &name), S_OK) << row.field;
        EXPECT_EQ(toUtf8(name != nullptr ? std::wstring(name) : L"(none)"), toUtf8(row.name))
            << row.field;
        SysFreeString(name);
        field->Release();
    }
}

// What a screen reader learns of a control through its accessible object.
struct Accessible {
    std::string name;
    LONG role = 0;
    LONG state = 0;
};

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
    VARIANT value{};
    if (object->get_accRole(self, &value) == S_OK && value.vt == VT_I4) {
        seen.role = value.lVal;
    }
    if (object->get_accState(self, &value) == S_OK && value.vt == VT_I4) {
        seen.state = value.lVal;
    }
    object->Release();
    return seen;
}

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
    EXPECT_NE(accessibleOf(control("optPage2")).state & STATE_SYSTEM_CHECKED, 0);
    EXPECT_EQ(accessibleOf(control("optNoStamp")).state & STATE_SYSTEM_CHECKED, 0);

    const std::vector<std::pair<const char*, std::string>> browsers{
        {"cmdDir0", "Browse for Pellomar"},   {"cmdDir1", "Browse for Input PDF"},
        {"cmdDir2", "Browse for Input FDF"},  {"cmdDir3", "Browse for Form Info File"},
        {"cmdDir4", "Browse for Output PDF"},
    };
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
        EXPECT_EQ(window_->state().paths[*findControl(row.field)->field], row.path) << row.field;
    }
    fake_.opened.clear();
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
        EXPECT_EQ(windowText(control(row.field)), row.dropped.front()) << row.name;
    }

    const auto before = window_->state().paths;
    ASSERT_TRUE(dropFiles("cmdExecute", {L"C:\\x.pdf"}));
    EXPECT_EQ(window_->state().paths, before) << "a drop beside the fields changes nothing";
    EnableWindow(window_->handle(), FALSE);  // as while a box is open over it
    ASSERT_TRUE(dropFiles("txtInput1", {L"C:\\x.pdf"}));
    EnableWindow(window_->handle(), TRUE);
    EXPECT_EQ(window_->state().paths, before) << "a drop on the disabled window changes nothing";
    EXPECT_TRUE(fake_.boxes.empty());
    EXPECT_TRUE(fake_.prompts.empty());
}

TEST_F(MainWindowTest, ABrowsedFileShowsInItsField) {
    fake_.dialogResults = {std::string("C:\\Forms\\Sig9FormFile.txt")};
    click("cmdDir3");
    ASSERT_EQ(fake_.dialogs.size(), 1u);
    EXPECT_EQ(fake_.dialogs[0].filterIndex, 5);
    EXPECT_EQ(text("txtInput3"), "C:\\Forms\\Sig9FormFile.txt");
}

}  // namespace
}  // namespace pellomar
