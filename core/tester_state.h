#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pellomar {

// The five path fields, shown by txtInput and served by cmdDir of the same index.
enum FieldIndex : std::size_t {
    ToolField = 0,
    InputPdfField = 1,
    InputFdfField = 2,
    FormInfoField = 3,
    OutputPdfField = 4,
};
inline constexpr std::size_t fieldCount = 5;

enum class CheckState { Unchecked = 0, Checked = 1, Grayed = 2 };

// Every reading of a check box treats anything but unchecked as on.
constexpr bool isOn(CheckState state) {
    return state != CheckState::Unchecked;
}

enum class StampMode { Page1, Page2, StampAllFormInfo, NoStamp, StampAll };

// The FormInfo sample that choosing a stamp option puts into field 3 (empty for none).
std::string_view formInfoSampleFor(StampMode mode);

// Every value the main window shows. A freshly constructed state is the window as created,
// before the start-up has run.
struct TesterState {
    explicit TesterState(std::string_view toolName);

    std::array<std::string, fieldCount> paths;
    std::string logPath;
    CheckState writeLog = CheckState::Unchecked;
    CheckState logProgress = CheckState::Unchecked;
    bool logProgressEnabled = false;
    std::optional<StampMode> stampMode;
    bool openLogEnabled = false;

    void setStampMode(StampMode mode);
    void setWriteLog(CheckState state);
    void setLogProgress(CheckState state);
};

}  // namespace pellomar
