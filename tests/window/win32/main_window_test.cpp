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

TEST_F(MainWindowTest, ControlsSitAtTheirPixelRectanglesAt96Dpi) {
    HDC screen = GetDC(nullptr);
    const int dpiX = GetDeviceCaps(screen, LOGPIXELSX);
    const int dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (dpiX != 96 || dpiY != 96) {
        GTEST_SKIP() << "the screen is at " << dpiX << "x" << dpiY << " DPI";
    }

    struct Case {
        const char* name;
        RECT pixels;  // left, top, right, bottom in the client area
    };
    const Case cases[] = {
        {"Title", {8, 16, 8 + 151, 16 + 37}},
        {"txtInput0", {176, 24, 176 + 217, 24 + 33}},
        {"cmdExecute", {432, 136, 432 + 105, 136 + 41}},
        {"frmStampOptions", {552, 32, 552 + 193, 32 + 233}},
        {"optPage1", {568, 48, 568 + 137, 48 + 41}},  // placed from the frame's corner
        {"optNoStamp", {568, 240, 568 + 81, 240 + 17}},
        {"chkLog", {176, 280, 176 + 97, 280 + 25}},
    };
    for (const Case& c : cases) {
        RECT place{};
        GetWindowRect(control(c.name), &place);
        MapWindowPoints(nullptr, window_->handle(), reinterpret_cast<POINT*>(&place), 2);
        EXPECT_EQ(place.left, c.pixels.left) << c.name;
        EXPECT_EQ(place.top, c.pixels.top) << c.name;
        EXPECT_EQ(place.right, c.pixels.right) << c.name;
        EXPECT_EQ(place.bottom, c.pixels.bottom) << c.name;
    }
    RECT client{};
    GetClientRect(window_->handle(), &client);
    EXPECT_EQ(client.right, 797);   // 11955 twips
    EXPECT_EQ(client.bottom, 326);  // 4890 twips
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

TEST_F(MainWindowTest, EveryOneLineCaptionFitsItsControl) {
    // What each kind of control keeps for itself beside its caption, in pixels at 96 DPI.
    struct Row {
        const char* name;
        int reserved;
    };
    const int check = GetSystemMetrics(SM_CXMENUCHECK);
    const std::vector<Row> rows{
        {"cmdOpen", 6}, {"cmdExecute", 6},     {"cmdResult", 6},           {"cmdOpenLog", 6},
        {"cmdDir0", 6}, {"chkLog", check + 4}, {"chkProgress", check + 4}, {"frmStampOptions", 16},
    };
    HDC context = GetDC(window_->handle());
    for (const Row& row : rows) {
        HWND each = control(row.name);
        const HGDIOBJ old =
            SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(each, WM_GETFONT, 0, 0)));
        wchar_t caption[128] = {};
        GetWindowTextW(each, caption, 128);
        RECT needed{};
        DrawTextW(context, caption, -1, &needed, DT_CALCRECT | DT_SINGLELINE);
        SelectObject(context, old);
        RECT client{};
        GetClientRect(each, &client);
        EXPECT_LE(needed.right + row.reserved, client.right)
            << row.name << " \"" << toUtf8(caption) << "\"";
    }
    ReleaseDC(window_->handle(), context);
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
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(dropFiles(row.field, row.dropped)) << row.name << ": nothing accepts files";
        EXPECT_EQ(text(row.field), row.path) << row.name;
        const std::size_t field = *findControl(row.field)->field;
        EXPECT_EQ(window_->state().paths[field], row.path) << row.name;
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
