#pragma once

// The reports of a run as a user reads them, spelled out apart from the program's own texts so
// that a slip in either shows.
namespace pellomar::testing {

inline constexpr const char* executionError =
    "There was an ERROR executing Pellomar.\r\n\r\n"
    "Please check input parameters or the log files.\r\n"
    "If you have any further problems please contact please contact Korvalen Support.";
inline constexpr const char* executionSuccess =
    "Pellomar executed SUCCESSFULLY!\r\n\r\n"
    "If your Output PDF is incorrect please check your input parameters and the log files.";
inline constexpr const char* overwriteNotice =
    "An output file was not designated. The input file will be overwritten.";

}  // namespace pellomar::testing
