/*
 * Checks which members of a TesterState change together: what the constructor fills in, and what
 * setStampMode, setWriteLog and setLogProgress each alter or leave alone. Each test builds its own
 * states, calls the setters and reads the public members back, so the tests share nothing and can
 * run in any order.
 */
#include "core/tester_state.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/conventions.h"

namespace pellomar {
namespace {

TEST(TesterStateTest, AtCreationHoldsTheSamplesAndNothingIsChosenOrAvailable) {
    // Running both conventions shows that the tool field follows the constructor argument while
    // the other defaults stay the same on either platform.
    for (const Conventions* conventions : {&windowsConventions(), &linuxConventions()}) {
        const TesterState state(conventions->toolName);
        EXPECT_EQ(state.paths[ToolField], conventions->toolName);
        EXPECT_EQ(state.paths[InputPdfField], "FDF_demo.pdf");
        EXPECT_EQ(state.paths[InputFdfField], "FDF_demo.fdf");
        EXPECT_EQ(state.paths[FormInfoField], "");
        EXPECT_EQ(state.paths[OutputPdfField], "PellomarOutput.pdf");
        EXPECT_EQ(state.logPath, "");
        EXPECT_EQ(state.writeLog, CheckState::Unchecked);
        EXPECT_EQ(state.logProgress, CheckState::Unchecked);
        EXPECT_FALSE(state.logProgressEnabled);
        EXPECT_FALSE(state.stampMode.has_value());
        EXPECT_FALSE(state.openLogEnabled);
    }
}

TEST(TesterStateTest, ChoosingAStampOptionOverwritesTheFormInfoField) {
    // An empty second value means that choosing the option clears the field.
    const std::vector<std::tuple<StampMode, std::string>> rows{
        {StampMode::Page1, "Sig2FormFile.txt"},
        {StampMode::Page2, "Sig3FormFile.txt"},
        {StampMode::StampAllFormInfo, "Sig1FormFile.txt"},
        {StampMode::NoStamp, ""},
        {StampMode::StampAll, ""},
    };
    for (const auto& [mode, expected] : rows) {
        // From every other option, over a field the user has edited.
        for (const auto& [previous, ignored] : rows) {
            // A new state for each of the 25 pairs, which include an option chosen twice: Page1, a
            // typed path, then Page1 again must still give Sig2FormFile.txt.
            TesterState state("pellomar.exe");
            state.setStampMode(previous);
            // Must come after the first setStampMode, which would otherwise overwrite the typed
            // text.
            state.paths[FormInfoField] = "C:\\typed by hand.txt";
            state.setStampMode(mode);
            EXPECT_EQ(state.stampMode, mode);
            EXPECT_EQ(state.paths[FormInfoField], expected);
        }
    }
}

TEST(TesterStateTest, StampOptionTouchesNothingButTheModeAndFieldThree) {
    TesterState state("pellomar.exe");
    state.setStampMode(StampMode::Page2);
    const TesterState fresh("pellomar.exe");
    // FormInfoField is left out because it is the one path the option rewrites.
    for (const std::size_t field : {ToolField, InputPdfField, InputFdfField, OutputPdfField}) {
        EXPECT_EQ(state.paths[field], fresh.paths[field]);
    }
    EXPECT_EQ(state.writeLog, fresh.writeLog);
    EXPECT_EQ(state.logProgressEnabled, fresh.logProgressEnabled);
}

TEST(TesterStateTest, WriteLogDecidesWhetherProgressIsAvailableAndKeepsItsMark) {
    TesterState state("pellomar.exe");
    state.setWriteLog(CheckState::Checked);
    state.setLogProgress(CheckState::Checked);
    EXPECT_TRUE(state.logProgressEnabled);

    // Turning the log off withdraws only the availability; the mark survives, so logProgress can
    // be Checked while logProgressEnabled is false.
    state.setWriteLog(CheckState::Unchecked);
    EXPECT_FALSE(state.logProgressEnabled);
    EXPECT_EQ(state.logProgress, CheckState::Checked);

    state.setWriteLog(CheckState::Checked);
    EXPECT_TRUE(state.logProgressEnabled);
    EXPECT_EQ(state.logProgress, CheckState::Checked);

    // Grayed is read as on wherever a box is read.
    state.setWriteLog(CheckState::Grayed);
    EXPECT_TRUE(state.logProgressEnabled);
}

TEST(TesterStateTest, LogProgressIsRecordedWithoutAnyRule) {
    TesterState state("pellomar.exe");
    // Write-log is still unchecked here, and the setter must neither refuse the mark nor switch
    // the log on.
    state.setLogProgress(CheckState::Checked);
    EXPECT_EQ(state.logProgress, CheckState::Checked);
    EXPECT_FALSE(state.logProgressEnabled);
    EXPECT_EQ(state.writeLog, CheckState::Unchecked);
}

}  // namespace
}  // namespace pellomar
