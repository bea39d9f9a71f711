// The program neither waits for nor watches the tool: a tool that never ends and a tool that
// crashes at once leave the run returning and the window taking its next event.
#include <gtest/gtest.h>

#include "core/run_procedure.h"
#include "platform/win32/wide_text.h"
#include "tests/host/win32/long_path_folder.h"
#include "tests/host/win32/processes.h"
#include "tests/host/win32/scripted_answers_host.h"
#include "tests/support/argument_record.h"
#include "tests/support/expected_messages.h"
#include "window/document_opener.h"
#include "window/win32/main_window.h"

namespace pellomar {
namespace {

using testing::LongPathFolder;
using testing::RunningProcess;
using testing::ScriptedAnswersHost;
using Arguments = std::vector<std::string>;

using testing::executionSuccess;

// A scratch folder with a misbehaving tool under the tool's own name, and the two inputs.
class NothingBlocksTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch_ = std::make_unique<LongPathFolder>(toWide(test->name()));
    }
    void TearDown() override {
        for (DWORD child : testing::runningChildren(testing::toolExecutable)) {
            RunningProcess(child).end();
        }
        scratch_.reset();
    }

    void placeTool(std::wstring_view program) {
        tool_ = scratch_->tool(L"pellomar.exe", program);
        inputPdf_ = scratch_->file(L"in put.pdf");
        inputFdf_ = scratch_->file(L"in put.fdf");
        output_ = scratch_->path(L"out put.pdf");
    }
    void fillFields(TesterState& state) const {
        state.paths = {tool_, inputPdf_, inputFdf_, "", output_};
    }
    Arguments expectedArguments() const { return {"-o", output_, inputPdf_, inputFdf_}; }

    // The tool's record of this start, which it removes for the next one to write anew.
    std::optional<Arguments> takeRecord() {
        auto received = testing::waitForArgumentRecord(scratch_->record());
        DeleteFileW(scratch_->record().wstring().c_str());
        return received;
    }

    std::unique_ptr<LongPathFolder> scratch_;
    std::string tool_, inputPdf_, inputFdf_, output_;
};

TEST_F(NothingBlocksTest, TheRunReturnsWhileTheToolNeverEnds) {
    placeTool(L"pellomar_never_ending_tool.exe");
    ScriptedAnswersHost host;
    TesterState state(host.conventions().toolName);
    fillFields(state);

    runTool(state, host);

    ASSERT_FALSE(host.boxes.empty());
    EXPECT_EQ(host.boxes.back().text, executionSuccess);
    EXPECT_EQ(takeRecord(), expectedArguments());
    const auto tools = testing::runningChildren(L"pellomar.exe");
    ASSERT_EQ(tools.size(), 1u);
    EXPECT_TRUE(RunningProcess(tools.front()).stillRunning());
}

TEST_F(NothingBlocksTest, AToolThatCrashesAtOnceLeavesTheNextRunUnchanged) {
    placeTool(L"pellomar_crashing_tool.exe");
    ScriptedAnswersHost host;
    TesterState state(host.conventions().toolName);
    fillFields(state);

    for (int run = 0; run < 2; ++run) {
        runTool(state, host);

        ASSERT_FALSE(host.boxes.empty());
        EXPECT_EQ(host.boxes.back().text, executionSuccess) << "run " << run;
        EXPECT_EQ(takeRecord(), expectedArguments()) << "run " << run;
        EXPECT_TRUE(testing::waitForToolsToEnd()) << "the crashed tool is still there";
        host.boxes.clear();
    }
}

// The window's Execute button through its real control: each click returns with the tool still
// running, and the window takes the next edit and the next click.
TEST_F(NothingBlocksTest, TheWindowTakesItsNextEventsWhileTheToolRuns) {
    placeTool(L"pellomar_never_ending_tool.exe");
    ScriptedAnswersHost host;
    MainWindow window(GetModuleHandleW(nullptr), host);
    host.setOwner(window.handle());
    window.show(SW_SHOWNORMAL);
    window.processPendingMessages();
    const auto type = [&](const char* name, const std::string& text) {
        const std::wstring wide = toWide(text);
        SendMessageW(window.control(name), EM_SETSEL, 0, -1);
        SendMessageW(window.control(name), EM_REPLACESEL, TRUE,
                     reinterpret_cast<LPARAM>(wide.c_str()));
        window.processPendingMessages();
    };
    type("txtInput0", tool_);
    type("txtInput1", inputPdf_);
    type("txtInput2", inputFdf_);
    type("txtInput3", "");
    type("txtInput4", output_);

    SendMessageW(window.control("cmdExecute"), BM_CLICK, 0, 0);
    window.processPendingMessages();
    EXPECT_EQ(takeRecord(), expectedArguments());
    const auto first = testing::runningChildren(L"pellomar.exe");
    ASSERT_EQ(first.size(), 1u);
    const RunningProcess firstTool(first.front());
    EXPECT_TRUE(firstTool.stillRunning());

    type("txtInput4", scratch_->path(L"second.pdf"));
    EXPECT_EQ(window.state().paths[OutputPdfField], scratch_->path(L"second.pdf"));
    SendMessageW(window.control("cmdExecute"), BM_CLICK, 0, 0);
    window.processPendingMessages();

    EXPECT_EQ(takeRecord(), (Arguments{"-o", scratch_->path(L"second.pdf"), inputPdf_, inputFdf_}));
    EXPECT_EQ(testing::runningChildren(L"pellomar.exe").size(), 2u);
    EXPECT_TRUE(firstTool.stillRunning());
    ASSERT_FALSE(host.boxes.empty());
    EXPECT_EQ(host.boxes.back().text, executionSuccess);
}

// A document type of the test's own, opened by the tool that never ends; removed afterwards.
// Windows reads the user's own classes; Wine's shell reads only the classes root, which it
// keeps for the whole machine.
class NeverEndingAssociation {
  public:
    static constexpr const wchar_t* extension = L".pellomar-never-ends";

    explicit NeverEndingAssociation(const std::string& application)
        : root_(testing::runningUnderWine() ? HKEY_CLASSES_ROOT : HKEY_CURRENT_USER),
          classes_(testing::runningUnderWine() ? L"" : L"Software\\Classes\\") {
        const std::wstring command = L"\"" + toWide(application) + L"\" \"%1\"";
        setValue(classes_ + extension, progId);
        setValue(classes_ + progId + L"\\shell\\open\\command", command);
    }
    ~NeverEndingAssociation() {
        RegDeleteTreeW(root_, (classes_ + extension).c_str());
        RegDeleteTreeW(root_, (classes_ + progId).c_str());
    }
    NeverEndingAssociation(const NeverEndingAssociation&) = delete;
    NeverEndingAssociation& operator=(const NeverEndingAssociation&) = delete;

  private:
    static constexpr const wchar_t* progId = L"PellomarTest.NeverEnds";

    void setValue(const std::wstring& key, const std::wstring& value) const {
        RegSetKeyValueW(root_, key.c_str(), nullptr, REG_SZ, value.c_str(),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }

    HKEY root_;
    std::wstring classes_;
};

// ShellExecuteW returns once the shell has handed the document over, not when its
// application ends.
TEST_F(NothingBlocksTest, OpeningADocumentWhoseApplicationNeverEndsReturns) {
    placeTool(L"pellomar_never_ending_tool.exe");
    const NeverEndingAssociation association(tool_);
    const std::string document =
        scratch_->file(std::wstring(L"out put") + NeverEndingAssociation::extension);
    ScriptedAnswersHost host;
    TesterState state(host.conventions().toolName);
    state.paths[OutputPdfField] = document;

    openOutputPdf(state, host);

    EXPECT_TRUE(host.boxes.empty()) << host.boxes.front().text;
    EXPECT_EQ(takeRecord(), Arguments{document});
    const auto viewers = testing::runningChildren(L"pellomar.exe");
    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_TRUE(RunningProcess(viewers.front()).stillRunning());
}

}  // namespace
}  // namespace pellomar
