#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/conventions.h"
#include "core/run_procedure.h"
#include "core/tester_state.h"
#include "tests/support/run_outcome.h"

// A run through a real host, written as one row: how it departs from the plain run, and how it
// ends. The texts name files in the run's own folder, which each platform's suite makes for real.
namespace pellomar::testing {

using Fields = std::array<std::string, fieldCount>;

// The real folder of one run, also its current folder. Names hold the platform's separator.
class RunFolder {
  public:
    virtual ~RunFolder() = default;

    virtual const Conventions& conventions() const = 0;
    // The full path of a name in the folder; nothing is made.
    virtual std::string path(const std::string& name) const = 0;
    // Each makes the folders above the name first.
    virtual void makeFile(const std::string& name, const std::string& content) = 0;
    virtual void makeFolder(const std::string& name) = 0;
    virtual void placeTool(const std::string& name) = 0;  // a copy of the stand-in tool
    // A made file the system may try to run (on Linux, its execute bit).
    virtual void allowRunning(const std::string& name) = 0;
    // The plain run, its files made: the stand-in tool, an input PDF, an input FDF, no FormInfo
    // file, and an output that is not there yet.
    virtual Fields plainFields() = 0;
};

// A field's text, a log name or an expected argument: typed as it stands, or a name in the
// run's folder (made there first where it says so). Names join their folders with '/'.
struct Text {
    enum class Kind { Typed, Path, File, Folder, Tool, StandIn, Program, Here, Plain };

    Text(const char* typed) : name(typed) {}
    Text(std::string typed) : name(std::move(typed)) {}
    Text(Kind made, std::string named) : kind(made), name(std::move(named)) {}

    Kind kind = Kind::Typed;
    std::string name;
    std::string content;
    std::size_t field = 0;
    bool bare = false;  // the field holds the name as typed, relative to the current folder
    std::string before, after;
};

// The full path of the name; nothing is made.
Text pathOf(std::string name);
// A file made with the content, by its full path; bareFile gives its name as typed.
Text fileAt(std::string name, std::string content = "x");
Text bareFile(std::string name);
Text folderAt(std::string name);
// The stand-in tool, named with the platform's program ending (".exe" on Windows), by its full
// path; bareTool gives its name as typed.
Text toolAt(std::string name);
Text bareTool(std::string name);
// The stand-in tool under exactly this name, whatever the platform's program ending.
Text standInAt(std::string name);
// A file that holds the content and that the system would try to run: the platform's program
// ending, the execute bit.
Text programAt(std::string name, std::string content);
// A relative name as the run passes it, a file in the current folder: "./-s", ".\-s".
Text here(std::string name);
// The plain run's text of that field.
Text plainField(std::size_t field);
Text operator+(Text text, const std::string& after);
Text operator+(const std::string& before, Text text);

// How a run departs from the plain one.
struct RunSetUp {
    RunSetUp with(std::size_t field, Text text) const;
    // A file or folder that no field names.
    RunSetUp making(Text made) const;
    // Write Log File on, the prompt answered so.
    RunSetUp loggingTo(Text answer) const;
    // Write Log File on, the prompt cancelled.
    RunSetUp logCancelled() const;
    RunSetUp withProgress() const;
    RunSetUp stampingAll() const;
    RunSetUp noticeAnswered(MessageAnswer answer) const;

    bool fromPlain = true;
    std::vector<std::pair<std::size_t, Text>> fields;
    std::vector<Text> made;
    bool writeLog = false;
    std::optional<Text> logAnswer;
    bool logProgress = false;
    bool stampAll = false;
    MessageAnswer notice = MessageAnswer::Ignore;
};

RunSetUp plain();
RunSetUp plainWith(std::size_t field, Text text);
// Every field as given, none from the plain run.
RunSetUp allFields(Text tool, Text inputPdf, Text inputFdf, Text formInfo, Text output);

// How a row's run ends, its arguments still texts of the row.
struct RowOutcome {
    std::string text;
    std::string caption;
    std::optional<std::vector<Text>> arguments;
    bool startTried = false;
    std::optional<std::string> shownPiece;

    // A text the command box must show.
    RowOutcome showing(std::string piece) const;
};

RowOutcome reported(const char* error);
RowOutcome startedWith(std::vector<Text> arguments);
RowOutcome failedToStart();
RowOutcome stoppedAtTheNotice();
// What the plain run hands the tool: the output, the input PDF, the input FDF.
std::vector<Text> plainArguments();

// One row of a bad-input table.
struct BadInputRow {
    std::string name;
    RunSetUp setUp;
    RowOutcome expected;
};
void PrintTo(const BadInputRow& row, std::ostream* out);
// The row's name as a test's: "a tool path of 4,096 characters" is AToolPathOf4096Characters.
std::string testNameOf(const std::string& rowName);

// A row's run, its files made: what the state starts from, how the boxes are answered, and
// how the run must end.
struct ArrangedRun {
    Fields fields;
    bool writeLog = false;
    std::optional<std::string> logAnswer;  // nothing: the prompt is cancelled
    bool logProgress = false;
    bool stampAll = false;
    MessageAnswer notice = MessageAnswer::Ignore;
    RunOutcome expected;

    // The fields and options of the Tester window as the run finds them.
    void applyTo(TesterState& state) const;
};

ArrangedRun arrange(const RunSetUp& setUp, const RowOutcome& expected, RunFolder& folder);
// An outcome whose texts are typed or name files already made.
RunOutcome resolve(const RowOutcome& expected, RunFolder& folder);

}  // namespace pellomar::testing
