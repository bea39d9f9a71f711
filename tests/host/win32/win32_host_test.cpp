// The Windows host against the real API: real files and folders in a temporary folder whose
// path holds blanks, real starts of the stand-in tool, the real shell and the real boxes.
#include "host/win32/win32_host.h"

#include <dlgs.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "host/win32/text_prompt.h"
#include "platform/win32/wide_text.h"
#include "tests/host/win32/long_path_folder.h"
#include "tests/host/win32/modal_answerer.h"
#include "tests/host/win32/scripted_answers_host.h"
#include "tests/support/argument_record.h"
#include "tests/support/expected_messages.h"
#include "tests/support/scratch_folder.h"
#include "window/document_opener.h"

namespace pellomar {
namespace {

namespace fs = std::filesystem;
using testing::ModalAnswerer;

// The host takes and gives paths as UTF-8; going through wstring keeps the ANSI code page out of
// the conversion.
std::string utf8Of(const fs::path& path) {
    return toUtf8(path.wstring());
}

fs::path thisProgram() {
    // Room for the longest extended-length path. The call returns the length without the
    // terminator, and the name is cut to that.
    std::wstring name(32768, L'\0');
    name.resize(GetModuleFileNameW(nullptr, name.data(), 32768));
    return name;
}

// A fresh folder with blanks in its path, removed with everything in it afterwards; the
// current directory is put back as it was.
class Win32HostTest : public ::testing::Test {
  protected:
    // Runs once, on the thread the tests run on: the shell may hand an open to COM extensions,
    // which need a single-threaded apartment.
    static void SetUpTestSuite() {
        (void)CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    }

    void SetUp() override {
        // A parameterised test's name holds a "/".
        std::wstring name = L"host test " + toWide(current_test_info()->name());
        // A slash would split the folder's name in two:
        // "EveryArgumentArrivesOneForOne/PlainOptions" becomes "host test
        // EveryArgumentArrivesOneForOne PlainOptions", a single folder with blanks.
        std::replace(name.begin(), name.end(), L'/', L' ');
        scratch_.emplace(name);
        folder_ = scratch_->folderPath();
    }

    static const ::testing::TestInfo* current_test_info() {
        return ::testing::UnitTest::GetInstance()->current_test_info();
    }

    // Takes a path relative to the scratch folder and gives back the full one, converted from the
    // UTF-8 the scratch folder hands out.
    fs::path makeFile(const fs::path& relative) {
        return toWide(scratch_->file(relative.wstring()));
    }

    // The stand-in tool, copied to where the test wants it.
    fs::path placeTool(const fs::path& relative) {
        return toWide(scratch_->tool(relative.wstring()));
    }

    // Optional because the folder's name depends on the running test and is only put together in
    // SetUp. It goes with the fixture, after the test's body.
    std::optional<testing::LongPathFolder> scratch_;
    fs::path folder_;
    Win32Host host_;
};

// ---- Files and folders ------------------------------------------------------------------------

TEST_F(Win32HostTest, FileExistsOnlyForFiles) {
    const fs::path file = makeFile(L"in put.pdf");
    fs::create_directories(folder_ / L"a folder");
    // The rows with relative names depend on this: ".\a folder\..\in put.pdf" then folds to "in
    // put.pdf" in the scratch folder.
    fs::current_path(folder_);

    struct Case {
        const char* name;
        std::string path;
        bool exists;
    };
    const Case cases[] = {
        {"a file by its full path", utf8Of(file), true},
        {"a file by a name relative to the current directory", "in put.pdf", true},
        {"a file by a relative path with dots", ".\\a folder\\..\\in put.pdf", true},
        {"a folder", utf8Of(folder_ / L"a folder"), false},
        {"a folder by a relative name", "a folder", false},
        {"a missing file", utf8Of(folder_ / L"missing.pdf"), false},
        {"the empty path", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host_.fileExists(c.path), c.exists) << c.name;
    }
}

TEST_F(Win32HostTest, FileExistsForNamesOutsideTheAnsiCodePage) {
    const fs::path file = makeFile(L"\u65e5\u672c\u8a9e \u0395\u03bb.pdf");
    // A conversion through the ANSI code page would replace the letters that page lacks, and the
    // file would not be found.
    EXPECT_TRUE(host_.fileExists(utf8Of(file)));
}

// A name is any sequence of UTF-16 units: NTFS takes a surrogate without its partner. Turned
// into U+FFFD on the way it would name no file, or the file whose name has U+FFFD there.
TEST(WideTextTest, EveryNameConvertsBothWaysUnchanged) {
    struct Row {
        const char* name;
        std::wstring wide;
        std::string utf8;
    };
    // A lone surrogate takes the three bytes its value would have as a code point: D800 gives ED
    // A0 80, DFFF gives ED BF BF. A true pair still becomes one four-byte sequence: D83D DE00
    // gives F0 9F 98 80. In "a lead before a pair" only the second and third units join, and the
    // first stays alone.
    const std::vector<Row> rows{
        {"empty", L"", ""},
        {"plain", L"C:\\T\\in.pdf", "C:\\T\\in.pdf"},
        {"outside the code page", L"\u00e9\u65e5", "\xC3\xA9\xE6\x97\xA5"},
        {"a pair outside the plane", L"\U0001F600", "\xF0\x9F\x98\x80"},
        {"a lone lead surrogate",
         L"in\xD800"
         L".pdf",
         "in\xED\xA0\x80.pdf"},
        {"a lone trail surrogate", L"\xDFFF", "\xED\xBF\xBF"},
        {"the last lead surrogate at the end", L"x\xDBFF", "x\xED\xAF\xBF"},
        {"a trail before a lead", L"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80"},
        {"two leads", L"\xD800\xD800", "\xED\xA0\x80\xED\xA0\x80"},
        {"a lead before a pair", L"\xD800\U0001F600", "\xED\xA0\x80\xF0\x9F\x98\x80"},
        {"the replacement character itself", L"in\uFFFD.pdf", "in\xEF\xBF\xBD.pdf"},
    };
    // Each direction is checked against the table and not against the other, so two errors that
    // cancel each other out still show.
    for (const Row& row : rows) {
        EXPECT_EQ(toUtf8(row.wide), row.utf8) << row.name;
        EXPECT_EQ(toWide(row.utf8), row.wide) << row.name;
    }
}

// Wine cannot keep such a name in a Unix file name and refuses to make it; Windows can.
constexpr const char* noLoneSurrogateUnderWine =
    "Wine makes no file or folder whose name holds a lone surrogate";

TEST_F(Win32HostTest, ANameWithALoneSurrogateNamesItsOwnFile) {
    const std::wstring file = folder_.wstring() +
                              L"\\in\xD800"
                              L".pdf";
    // The wide name goes straight to the API, so the name on disk owes nothing to the host's
    // conversion. CREATE_NEW fails if the file is already there.
    const HANDLE made = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    // Only under Wine does a refused name skip the test; elsewhere the assertion below fails it.
    if (made == INVALID_HANDLE_VALUE && testing::runningUnderWine()) {
        GTEST_SKIP() << noLoneSurrogateUnderWine;
    }
    ASSERT_NE(made, INVALID_HANDLE_VALUE);
    // The handle shares nothing, so it is closed before the host looks at the file and before the
    // folder has to be removed.
    CloseHandle(made);
    const std::string path = utf8Of(folder_) + "\\in\xED\xA0\x80.pdf";
    EXPECT_TRUE(host_.fileExists(path));
    // Converted back, the path must equal the wide name unit for unit, not merely look the same
    // when printed.
    EXPECT_EQ(toWide(host_.absolutePath(path)), file);
    // The file whose name has U+FFFD there is another one.
    const std::string lookalike = utf8Of(folder_) + "\\in\uFFFD.pdf";
    // False now and true once that file is made: the two names must stay apart although they may
    // look alike on screen.
    EXPECT_FALSE(host_.fileExists(lookalike));
    scratch_->file(L"in\uFFFD.pdf", "the other file\n");
    EXPECT_TRUE(host_.fileExists(lookalike));
}

TEST_F(Win32HostTest, TheCurrentFolderKeepsALoneSurrogate) {
    const std::wstring folder = folder_.wstring() + L"\\work\xDC00";
    const bool made = CreateDirectoryW(folder.c_str(), nullptr);
    if (!made && testing::runningUnderWine()) {
        GTEST_SKIP() << noLoneSurrogateUnderWine;
    }
    ASSERT_TRUE(made);
    // Set through the wide API, so that only reading the folder back goes through the host.
    ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));
    EXPECT_EQ(host_.currentDirectory(), utf8Of(folder_) + "\\work\xED\xB0\x80");
    EXPECT_EQ(toWide(host_.currentDirectory()), folder);
    // A relative name takes over the folder's lone surrogate too: "log.txt" becomes the folder, a
    // backslash and "log.txt".
    EXPECT_EQ(toWide(host_.absolutePath("log.txt")), folder + L"\\log.txt");
}

TEST_F(Win32HostTest, AbsolutePathResolvesAgainstTheCurrentDirectory) {
    fs::current_path(folder_);
    const std::string here = utf8Of(folder_);
    struct Case {
        const char* name;
        std::string path;
        std::string full;
    };
    // The test makes none of these files: the result comes from the text and the current
    // directory. "forms\..\.\Sig3FormFile.txt" loses its folder again, a forward slash turns into
    // a backslash, and the absolute row ignores the current directory.
    const Case cases[] = {
        {"a bare name", "Sig1FormFile.txt", here + "\\Sig1FormFile.txt"},
        {"a relative folder", "forms\\Sig2FormFile.txt", here + "\\forms\\Sig2FormFile.txt"},
        {"dots folded", "forms\\..\\.\\Sig3FormFile.txt", here + "\\Sig3FormFile.txt"},
        {"forward slashes", "forms/Sig3FormFile.txt", here + "\\forms\\Sig3FormFile.txt"},
        {"already absolute", "C:\\Work\\Sig1FormFile.txt", "C:\\Work\\Sig1FormFile.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(host_.absolutePath(c.path), c.full) << c.name;
    }
}

TEST_F(Win32HostTest, CurrentDirectoryHasNoTrailingSeparatorExceptAtARoot) {
    fs::current_path(folder_);
    EXPECT_EQ(host_.currentDirectory(), utf8Of(folder_));
    // A root keeps its backslash, because "C:" alone means the current directory of that drive.
    fs::current_path(L"C:\\");
    EXPECT_EQ(host_.currentDirectory(), "C:\\");
}

TEST_F(Win32HostTest, ApplicationDirectoryIsTheFolderOfTheProgram) {
    // The expected folder comes from the running module's file name, so the current directory
    // plays no part in it.
    EXPECT_EQ(host_.applicationDirectory(), utf8Of(thisProgram().parent_path()));
}

TEST_F(Win32HostTest, AFolderIsWritableWhenAFileCouldBeCreatedThereAndNothingStays) {
    makeFile(L"a file.pdf");
    fs::create_directories(folder_ / L"sub folder");
    struct Row {
        const char* name;
        fs::path folder;
        bool writable;
    };
    // Appending L"" to a path adds just the separator, so the second row ends in "sub folder\".
    const std::vector<Row> rows{
        {"a folder of the user's", folder_, true},
        {"with a trailing separator", folder_ / L"sub folder" / L"", true},
        {"missing", folder_ / L"missing", false},
        {"a file", folder_ / L"a file.pdf", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(host_.folderIsWritable(utf8Of(row.folder)), row.writable) << row.name;
    }
    // The empty path counts as no folder, not as the current one.
    EXPECT_FALSE(host_.folderIsWritable(""));
    // The probe is gone with its handle: only what the test made is there.
    std::vector<fs::path> left;
    // Recursive, so that a file left behind in "sub folder" would show as well.
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
        left.push_back(entry.path().filename());
    }
    // The order of a directory iteration is not specified, so the names are sorted before they are
    // compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<fs::path>{L"a file.pdf", L"sub folder"}));
}

// ---- Starting the tool ------------------------------------------------------------------------

struct ArgumentCase {
    // Becomes the end of the test's name, where gtest takes letters and digits but no blank or
    // dash.
    const char* name;
    std::vector<std::string> arguments;
};

// Every case gets the fixture's own scratch folder, so no record of an earlier case can be taken
// for this one's.
class StartProgramTest : public Win32HostTest,
                         public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(StartProgramTest, EveryArgumentArrivesOneForOne) {
    // A blank in the tool's folder, and a decoy where an unquoted, unnamed start would look.
    const fs::path tool = placeTool(L"Program Files\\Korvalen\\pellomar.exe");
    // Given an unquoted line and no application name, CreateProcess cuts the line at its blanks
    // and tries "Program.exe" in the scratch folder before it gets to "Program
    // Files\Korvalen\pellomar.exe".
    placeTool(L"Program.exe");
    const CommandLine command{utf8Of(tool), GetParam().arguments};

    ASSERT_EQ(host_.startProgram(command, ProgramWindow::MinimizedWithFocus), StartResult::Started);

    // The start does not wait for the tool to finish, so its record is waited for, in the folder
    // the tool was placed in.
    const auto received =
        testing::waitForArgumentRecord(tool.parent_path() / testing::argumentRecordName);
    ASSERT_TRUE(received.has_value()) << "the stand-in never wrote its record";
    // The whole list is compared, so a lost empty argument, a split path or a changed order fails.
    EXPECT_EQ(*received, command.arguments);
    // The decoy lies directly in the scratch folder, so its record would appear there and not
    // beside the real tool.
    EXPECT_FALSE(fs::exists(folder_ / testing::argumentRecordName)) << "the decoy was started";
}

// The third case holds what quoting gets wrong most easily. "C:\Out Dir\" needs quotes for its
// blank, and then its last backslash doubled, or that would escape the closing quote. "C:\Out\"
// has no blank and needs neither. The empty argument exists on a command line only as a pair of
// quotes.
INSTANTIATE_TEST_SUITE_P(
    RealStarts, StartProgramTest,
    ::testing::Values(
        ArgumentCase{"PlainOptions", {"-l", "C:\\Work\\pellomar.txt", "-s", "C:\\T\\in.pdf"}},
        ArgumentCase{"PathsWithBlanks", {"-o", "C:\\My Output\\out put.pdf", "C:\\In Dir\\a.pdf"}},
        ArgumentCase{"QuotesAndTrailingBackslashes",
                     {"say \"hi\"", "C:\\Out Dir\\", "C:\\Out\\", "a\\\"b", ""}},
        ArgumentCase{"OutsideTheAnsiCodePage",
                     {"\u65e5\u672c\u8a9e \u540d\u524d.pdf", "Gr\u00fc\u00dfe"}}),
    [](const ::testing::TestParamInfo<ArgumentCase>& row) { return std::string(row.param.name); });

TEST_F(Win32HostTest, AFailedStartIsReportedAsFailed) {
    fs::create_directories(folder_ / L"a folder");
    // A real program, but named so that cmd.exe would try other extensions on it.
    const fs::path extensionless = placeTool(L"no extension\\pellomarx");
    const std::string cases[] = {
        utf8Of(folder_ / L"missing tool.exe"),
        utf8Of(folder_ / L"a folder"),
        "",
        utf8Of(extensionless),
    };
    for (const std::string& program : cases) {
        EXPECT_EQ(host_.startProgram({program, {"-s"}}, ProgramWindow::MinimizedWithFocus),
                  StartResult::Failed)
            << program;
    }
    // A result of Failed does not show by itself that nothing ran, so the tool's record is looked
    // for too.
    EXPECT_FALSE(fs::exists(extensionless.parent_path() / testing::argumentRecordName))
        << "the program without an extension started";
}

// ---- Opening documents ------------------------------------------------------------------------

TEST_F(Win32HostTest, ShellOpenOfAMissingFileFails) {
    const std::string missing = utf8Of(folder_ / L"not written yet.pdf");
    // ShellExecute reports success as a value above 32; 32 and below are its error codes.
    EXPECT_LE(host_.shellOpen("open", missing, "", "", showMaximized), 32);
}

TEST_F(Win32HostTest, OpeningAMissingDocumentGivesTheMatchingMessage) {
    // Used in place of host_: the open still goes to the real shell, but the box that reports the
    // failure is recorded and does not wait for a button.
    testing::ScriptedAnswersHost host;
    TesterState state(host.conventions().toolName);
    // The second call below opens exactly this path and is expected to give the log's message, the
    // first one the PDF's.
    state.logPath = utf8Of(folder_ / L"pellomar.txt");

    openDocument(utf8Of(folder_ / L"PellomarOutput.pdf"), state, host);
    openDocument(state.logPath, state, host);

    const std::vector<testing::ScriptedAnswersHost::Box> expected{
        {testing::pdfOpenFailed, MessageButtons::Ok, testing::errorCaption},
        {testing::logOpenFailed, MessageButtons::Ok, testing::messageCaption},
    };
    // Order and captions count too: the PDF's box with the error caption first, then the log's
    // with the message caption.
    EXPECT_EQ(host.boxes, expected);
}

// ---- Boxes, the prompt and the Open dialog ----------------------------------------------------

// The text of a message box's message.
constexpr int messageTextId = 0xFFFF;

TEST_F(Win32HostTest, MessageBoxGivesBackTheButtonPressed) {
    struct Case {
        const char* name;
        MessageButtons buttons;
        int button;
        MessageAnswer answer;
    };
    const Case cases[] = {
        {"OK", MessageButtons::Ok, IDOK, MessageAnswer::Ok},
        {"Abort", MessageButtons::AbortRetryIgnore, IDABORT, MessageAnswer::Abort},
        {"Retry", MessageButtons::AbortRetryIgnore, IDRETRY, MessageAnswer::Retry},
        {"Ignore", MessageButtons::AbortRetryIgnore, IDIGNORE, MessageAnswer::Ignore},
    };
    for (const Case& c : cases) {
        std::wstring text;
        std::wstring caption;
        // Built anew for each row, as one answerer answers one dialog. The answer runs inside
        // showMessage, from the box's own modal loop, so the locals it captures by reference are
        // filled when that call returns.
        ModalAnswerer answerer([&](HWND box) {
            text = testing::dialogItemText(box, messageTextId);
            caption = testing::windowTitle(box);
            // The box closes through its own button, as it would for a user, so the result tested
            // is the one Windows gives for that button. Text and caption are read before this,
            // while the box still exists.
            SendMessageW(GetDlgItem(box, c.button), BM_CLICK, 0, 0);
        });
        EXPECT_EQ(host_.showMessage("Line one\r\nLine two", c.buttons, testing::messageCaption),
                  c.answer)
            << c.name;
        EXPECT_TRUE(answerer.answered()) << c.name;
        EXPECT_EQ(caption, toWide(testing::messageCaption)) << c.name;
        // Finding the second line shows that the text was not cut at the line break.
        EXPECT_NE(text.find(L"Line two"), std::wstring::npos) << c.name;
    }
}

TEST_F(Win32HostTest, ABoxWithoutACaptionShowsTheProgramsTitle) {
    std::wstring caption;
    ModalAnswerer answerer([&](HWND box) {
        caption = testing::windowTitle(box);
        SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    });
    // An absent caption is nullopt, which is not the same as an empty string.
    host_.showMessage("C:\\tool.exe -s in.pdf", MessageButtons::Ok, std::nullopt);
    EXPECT_EQ(caption, toWide(testing::programTitle));
}

TEST_F(Win32HostTest, ThePromptStartsWithItsDefaultTextSelected) {
    std::wstring caption;
    std::wstring prompt;
    // Neither start value matches the expected selection, 0 to 12 for "pellomar.txt", so a query
    // that wrote nothing would fail the test.
    DWORD selectionStart = 1;
    DWORD selectionEnd = 0;
    ModalAnswerer answerer([&](HWND dialog) {
        caption = testing::windowTitle(dialog);
        // The control with the prompt's text has the id that follows the edit's.
        prompt = testing::dialogItemText(dialog, promptEditId + 1);
        HWND edit = GetDlgItem(dialog, promptEditId);
        // The two positions are fetched through pointers, because the message's return value has
        // only 16 bits for each.
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart),
                     reinterpret_cast<LPARAM>(&selectionEnd));
        // Comes after the selection is read, since setting the text resets it.
        SetWindowTextW(edit, L"run one.txt");
        SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
    const std::string answer =
        host_.askText(testing::logPrompt, testing::logPromptCaption, "pellomar.txt");
    // The typed text comes back, not the default the prompt opened with.
    EXPECT_EQ(answer, "run one.txt");
    EXPECT_EQ(caption, toWide(testing::logPromptCaption));
    EXPECT_EQ(prompt, toWide(testing::logPrompt));
    EXPECT_EQ(selectionStart, 0u);
    EXPECT_EQ(selectionEnd, std::wstring_view(L"pellomar.txt").size());
}

TEST_F(Win32HostTest, ThePromptGivesTheEmptyTextWhenCancelled) {
    ModalAnswerer answerer(
        [](HWND dialog) { SendMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0); });
    // The default text is not given back on a cancel, so to the caller a cancelled prompt looks
    // the same as one left empty.
    EXPECT_EQ(host_.askText("Prompt", "Caption", "pellomar.txt"), "");
    EXPECT_TRUE(answerer.answered());
}

TEST_F(Win32HostTest, CancellingTheOpenDialogGivesBackTheInitialName) {
    // Posted, not sent: the dialog's own loop handles the cancel once the answer has returned.
    ModalAnswerer answerer([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    const auto chosen = host_.chooseFileToOpen("pellomar.exe", host_.conventions().filterList, 2);
    EXPECT_TRUE(answerer.answered());
    // Unlike the prompt, which gives the empty text, a cancelled Open dialog gives back the name
    // it was called with.
    EXPECT_EQ(chosen, std::optional<std::string>("pellomar.exe"));
}

// The name typed into the dialog comes back unit for unit, a lone surrogate too; no file of
// that name need exist, as the dialog is asked for none.
TEST_F(Win32HostTest, TheOpenDialogGivesBackANameWithALoneSurrogate) {
    const std::wstring typed = folder_.wstring() +
                               L"\\chosen\xD800"
                               L".pdf";
    ModalAnswerer answerer([&typed](HWND dialog) {
        // The file name box: a combo box in the Explorer-style dialog, an edit in the old one.
        const int nameBox = GetDlgItem(dialog, cmb13) != nullptr ? cmb13 : edt1;
        SetDlgItemTextW(dialog, nameBox, typed.c_str());
        // The name is already in the box when this is posted, and the dialog acts on OK only after
        // the answer has returned.
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    const auto chosen = host_.chooseFileToOpen("pellomar.pdf", host_.conventions().filterList, 1);
    EXPECT_TRUE(answerer.answered());
    // The unit D800 set in the dialog must arrive as ED A0 80; a replacement character there would
    // name another file.
    EXPECT_EQ(chosen, std::optional<std::string>(utf8Of(folder_) + "\\chosen\xED\xA0\x80.pdf"));
}

}  // namespace
}  // namespace pellomar
