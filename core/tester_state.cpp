/*
 * Keeps the window's values in step: choosing a stamp mode rewrites the FormInfo path, and the log
 * check box decides whether the progress box is available.
 */
#include "core/tester_state.h"

namespace pellomar {

std::string_view formInfoSampleFor(StampMode mode) {
    // Page1 really takes Sig2 and Page2 Sig3; Sig1 belongs to Stamp All with Form Info.
    switch (mode) {
        case StampMode::Page1:
            return "Sig2FormFile.txt";
        case StampMode::Page2:
            return "Sig3FormFile.txt";
        case StampMode::StampAllFormInfo:
            return "Sig1FormFile.txt";
        case StampMode::NoStamp:
        case StampMode::StampAll:
            break;
    }
    return {};
}

TesterState::TesterState(std::string_view toolName)
    : paths{std::string(toolName), "FDF_demo.pdf", "FDF_demo.fdf", "", "PellomarOutput.pdf"} {}

// Replaces whatever path the field held; NoStamp and StampAll leave it empty.
void TesterState::setStampMode(StampMode mode) {
    stampMode = mode;
    paths[FormInfoField] = formInfoSampleFor(mode);
}

// Grayed counts as on. Turning the log off leaves logProgress as it was, so it stays checked
// unless the caller clears it too.
void TesterState::setWriteLog(CheckState state) {
    writeLog = state;
    logProgressEnabled = isOn(state);
}

void TesterState::setLogProgress(CheckState state) {
    logProgress = state;
}

}  // namespace pellomar
