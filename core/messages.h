#pragma once

// Every caption and message text the program shows, letter for letter; the repeated words of
// the execution error are the program's own.
namespace pellomar {

// ---- Captions ------------------------------------------------------------------------------

inline constexpr const char* errorCaption = "PellomarTester Error";
inline constexpr const char* messageCaption = "PellomarTester Message";
// What a box without a caption of its own shows.
inline constexpr const char* programTitle = "PellomarTester";
inline constexpr const char* logPromptCaption = "PellomarTester Log File";
// What assistive technology names the text of the box that shows the command line.
inline constexpr const char* commandTextName = "Command line";

// ---- The start-up ----------------------------------------------------------------------------

inline constexpr const char* toolNotFound =
    "Cannot find the Pellomar command line executable file for PellomarTester.  "
    "Please locate manually.";

// ---- A run -----------------------------------------------------------------------------------

inline constexpr const char* currentFolderUnreadable = "Could not read the current folder";
inline constexpr const char* logPrompt = "What do you want the title of the log file to be?";
inline constexpr const char* toolMissing = "Could not locate Pellomar executable";
inline constexpr const char* formInfoMissing = "Could not locate FormInfo File";
inline constexpr const char* overwriteNotice =
    "An output file was not designated. The input file will be overwritten.";
inline constexpr const char* inputPdfEmpty = "An input PDF must be provided";
inline constexpr const char* inputPdfMissing = "Could not locate input PDF File";
inline constexpr const char* inputFdfMissing = "Could not locate input FDF File";
inline constexpr const char* neitherFdfNorFormInfo =
    "Either a FormInfo File or an FDF file must be designated";
inline constexpr const char* executionError =
    "There was an ERROR executing Pellomar.\r\n\r\n"
    "Please check input parameters or the log files.\r\n"
    "If you have any further problems please contact please contact Korvalen Support.";
inline constexpr const char* executionSuccess =
    "Pellomar executed SUCCESSFULLY!\r\n\r\n"
    "If your Output PDF is incorrect please check your input parameters and the log files.";

// ---- Opening a document ----------------------------------------------------------------------

inline constexpr const char* logOpenFailed =
    "File open failed.\r\n"
    "If there were no errors or progress information logged while executing Pellomar, "
    "a log file would not have been created.";
inline constexpr const char* pdfOpenFailed = "There was an error opening the PDF file";

}  // namespace pellomar
