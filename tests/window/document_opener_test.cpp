/*
 * Checks how a document name reaches the host's open verb and how a failed open is reported. Each
 * test puts names into a TesterState, calls an opener with a fake host and then reads what the
 * host recorded. The fake host's shellOpenResult plays the shell's answer: 33 passes silently,
 * while the results up to 32 raise one box. Which box it is depends on the name that was opened,
 * not on the button that asked for it.
 */
#include "window/document_opener.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/expected_messages.h"
#include "tests/support/fake_host.h"

namespace pellomar {
namespace {

using testing::FakeHost;

TEST(DocumentOpenerTest, HandsTheNameToTheOpenVerbMaximized) {
    FakeHost host(windowsConventions());
    TesterState state("pellomar.exe");
    state.paths[InputPdfField] = "C:\\T\\Žluťoučký 日本.pdf";

    openInputPdf(state, host);

    // The name must arrive unchanged, with its non-ASCII letters, and 3 asks for a maximized
    // window.
    EXPECT_EQ(host.opened,
              (std::vector<FakeHost::Open>{{"open", "C:\\T\\Žluťoučký 日本.pdf", "", "", 3}}));
    EXPECT_TRUE(host.boxes.empty());
}

TEST(DocumentOpenerTest, AFailureIsReportedByWhetherTheNameIsTheLogPath) {
    using Opener = std::function<void(const TesterState&, HostServices&)>;
    struct Row {
        std::string name;
        Opener open;
        std::string field;
        std::string logPath;
        std::int32_t result;
        std::optional<FakeHost::Box> box;
    };
    const FakeHost::Box logBox{testing::logOpenFailed, MessageButtons::Ok, testing::messageCaption};
    const FakeHost::Box pdfBox{testing::pdfOpenFailed, MessageButtons::Ok, testing::errorCaption};
    // An equal name decides for the log box: with the input field and the log path both empty,
    // openInputPdf still reports a failed log.
    const std::vector<Row> rows{
        {"output PDF not written yet", openOutputPdf, "C:\\T\\out.pdf", "C:\\W\\p.txt", 2, pdfBox},
        {"log not written", openLog, "", "C:\\W\\p.txt", 2, logBox},
        {"log before any logged run hands over the empty text", openLog, "", "", 2, logBox},
        {"an empty input field while the log path is empty too", openInputPdf, "", "", 2, logBox},
        {"the output field naming the log", openOutputPdf, "C:\\W\\p.txt", "C:\\W\\p.txt", 31,
         logBox},
        {"32 is still a failure", openInputPdf, "a.pdf", "", 32, pdfBox},
        {"negative results are failures", openInputPdf, "a.pdf", "", -5, pdfBox},
        {"33 is success", openLog, "", "C:\\W\\p.txt", 33, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FakeHost host(windowsConventions());
        host.shellOpenResult = row.result;
        TesterState state("pellomar.exe");
        // Both PDF fields get the row's name, so one table serves either opener; openLog takes
        // logPath instead.
        state.paths[InputPdfField] = row.field;
        state.paths[OutputPdfField] = row.field;
        state.logPath = row.logPath;
        const TesterState before = state;

        row.open(state, host);

        ASSERT_EQ(host.opened.size(), 1u);
        EXPECT_EQ(host.boxes.size(), row.box ? 1u : 0u);
        if (row.box && !host.boxes.empty()) {
            EXPECT_EQ(host.boxes[0], *row.box);
        }
        EXPECT_EQ(state.paths, before.paths);
        EXPECT_EQ(state.logPath, before.logPath);
    }
}

}  // namespace
}  // namespace pellomar
