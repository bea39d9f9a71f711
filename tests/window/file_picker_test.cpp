/*
 * Drives browse against a fake host that records each dialog request and hands back a scripted
 * result. The tests follow one path: the field number picks a filter, the field's text becomes the
 * dialog's initial name, and the result goes back into the same field of the state. The last test
 * carries on to the stamp option, which shares the FormInfo field with the dialog.
 */
#include "window/file_picker.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/fake_host.h"

namespace pellomar {
namespace {

using testing::FakeHost;

TEST(FilePickerTest, EachBrowseButtonAsksForItsFilter) {
    // Both PDF fields, 1 and 4, share filter 3, and a number that names no field falls back to
    // filter 1.
    const std::vector<std::pair<int, int>> rows{{0, 2}, {1, 3}, {2, 4},  {3, 5},
                                                {4, 3}, {5, 1}, {-1, 1}, {1000, 1}};
    for (const auto& [field, filter] : rows) {
        EXPECT_EQ(filterIndexForField(field), filter) << "field " << field;
    }
    // No field before the first or after the last: nothing is asked, nothing changes.
    for (const int field : {-1, static_cast<int>(fieldCount)}) {
        FakeHost host(windowsConventions());
        TesterState state("pellomar.exe");
        // Copied before the call, so that a write to any of the paths shows up, not just one to
        // the field asked for.
        const auto paths = state.paths;
        browse(field, state, host);
        EXPECT_TRUE(host.dialogs.empty()) << "field " << field;
        EXPECT_EQ(state.paths, paths) << "field " << field;
    }
    for (int field = 0; field < 5; ++field) {
        FakeHost host(windowsConventions());
        TesterState state("pellomar.exe");
        // Field 3 gets a name of its own here, so its request is checked with a text in it.
        state.paths[3] = "Sig1FormFile.txt";
        browse(field, state, host);
        ASSERT_EQ(host.dialogs.size(), 1u);
        EXPECT_EQ(host.dialogs[0],
                  (FakeHost::Dialog{state.paths[static_cast<std::size_t>(field)],
                                    windowsConventions().filterList, filterIndexForField(field)}));
    }
}

TEST(FilePickerTest, TheFieldTakesWhatTheDialogLeaves) {
    struct Row {
        std::string name;
        std::optional<std::string> dialogResult;
        std::string expected;
    };
    // The result is optional: a cancelled dialog hands back the name it was opened with, while
    // nullopt stands for a dialog that failed. Both must leave FDF_demo.pdf, the text the state
    // starts with.
    const std::vector<Row> rows{
        {"a chosen file replaces the text", "C:\\Docs\\chosen.pdf", "C:\\Docs\\chosen.pdf"},
        {"cancel keeps a bare name exactly", "FDF_demo.pdf", "FDF_demo.pdf"},
        {"a failing dialog keeps the field", std::nullopt, "FDF_demo.pdf"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FakeHost host(windowsConventions());
        host.dialogResults = {row.dialogResult};
        TesterState state("pellomar.exe");

        browse(InputPdfField, state, host);

        EXPECT_EQ(state.paths[InputPdfField], row.expected);
        EXPECT_TRUE(host.boxes.empty());
    }
}

TEST(FilePickerTest, AChosenFormInfoFileIsReplacedAgainByALaterStampOption) {
    FakeHost host(linuxConventions());
    host.dialogResults = {"/home/tester/forms/mine.txt"};
    TesterState state("pellomar");
    state.setStampMode(StampMode::Page2);

    browse(FormInfoField, state, host);
    EXPECT_EQ(host.dialogs.at(0).initialName, "Sig3FormFile.txt");
    EXPECT_EQ(host.dialogs.at(0).filterIndex, TextFilter);
    EXPECT_EQ(state.paths[FormInfoField], "/home/tester/forms/mine.txt");

    // Setting a stamp mode writes the field without regard to what it holds, so the chosen path is
    // lost.
    state.setStampMode(StampMode::Page1);
    EXPECT_EQ(state.paths[FormInfoField], "Sig2FormFile.txt");
}

}  // namespace
}  // namespace pellomar
