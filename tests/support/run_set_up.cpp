/*
 * Describes a run in values first and carries it out in a folder later. The builder functions give
 * Text, RunSetUp and RowOutcome values that touch no file, so a table of them can be shared by
 * many runs. arrange then walks a set-up with one RunArranger, which makes the files the texts ask
 * for in the RunFolder and turns each text into the string a field, an answer or an argument
 * holds. The result, an ArrangedRun, carries the resolved outcome with it, and applyTo puts its
 * fields and switches into a TesterState.
 */
#include "tests/support/run_set_up.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "tests/support/expected_messages.h"

namespace pellomar::testing {

namespace {

// A bare text still makes its file or tool in the run's folder, but resolves to the name without
// the folder. The content matters only to the File and Program kinds.
Text made(Text::Kind kind, std::string name, bool bare = false, std::string content = {}) {
    Text text(kind, std::move(name));
    text.bare = bare;
    text.content = std::move(content);
    return text;
}

}  // namespace

Text pathOf(std::string name) {
    return made(Text::Kind::Path, std::move(name));
}
Text fileAt(std::string name, std::string content) {
    return made(Text::Kind::File, std::move(name), false, std::move(content));
}
Text bareFile(std::string name) {
    return made(Text::Kind::File, std::move(name), true, "x");
}
Text folderAt(std::string name) {
    return made(Text::Kind::Folder, std::move(name));
}
Text toolAt(std::string name) {
    return made(Text::Kind::Tool, std::move(name));
}
Text bareTool(std::string name) {
    return made(Text::Kind::Tool, std::move(name), true);
}
Text standInAt(std::string name) {
    return made(Text::Kind::StandIn, std::move(name));
}
Text programAt(std::string name, std::string content) {
    return made(Text::Kind::Program, std::move(name), false, std::move(content));
}
Text here(std::string name) {
    return made(Text::Kind::Here, std::move(name));
}
// Keeps just the field's number. The value is looked up when the text is resolved, so the same
// text fits any run's folder.
Text plainField(std::size_t field) {
    Text text(Text::Kind::Plain, {});
    text.field = field;
    return text;
}
Text operator+(Text text, const std::string& after) {
    text.after += after;
    return text;
}
Text operator+(const std::string& before, Text text) {
    // Put in front of what is already there, so that "a" + ("b" + text) begins with "ab".
    text.before = before + text.before;
    return text;
}

// ---- The set-up ----------------------------------------------------------------------------

RunSetUp RunSetUp::with(std::size_t field, Text text) const {
    RunSetUp setUp = *this;
    // Added to a copy, so one set-up can be the start of several. A second text for the same field
    // does not replace the first here: arrange resolves both in order, so both files are made and
    // the later text stays in the field.
    setUp.fields.emplace_back(field, std::move(text));
    return setUp;
}
RunSetUp RunSetUp::making(Text text) const {
    RunSetUp setUp = *this;
    // For something that must exist though no field names it: arrange makes it and drops the
    // resulting text.
    setUp.made.push_back(std::move(text));
    return setUp;
}
RunSetUp RunSetUp::loggingTo(Text answer) const {
    RunSetUp setUp = *this;
    setUp.writeLog = true;
    setUp.logAnswer = std::move(answer);
    return setUp;
}
RunSetUp RunSetUp::logCancelled() const {
    RunSetUp setUp = *this;
    setUp.writeLog = true;
    // No answer at all means a cancelled prompt, which is kept apart from loggingTo(""), an answer
    // that is empty.
    setUp.logAnswer.reset();
    return setUp;
}
RunSetUp RunSetUp::withProgress() const {
    RunSetUp setUp = *this;
    setUp.logProgress = true;
    return setUp;
}
RunSetUp RunSetUp::stampingAll() const {
    RunSetUp setUp = *this;
    setUp.stampAll = true;
    return setUp;
}
RunSetUp RunSetUp::noticeAnswered(MessageAnswer answer) const {
    RunSetUp setUp = *this;
    setUp.notice = answer;
    return setUp;
}

RunSetUp plain() {
    return {};
}
RunSetUp plainWith(std::size_t field, Text text) {
    return plain().with(field, std::move(text));
}
RunSetUp allFields(Text tool, Text inputPdf, Text inputFdf, Text formInfo, Text output) {
    RunSetUp setUp;
    // Keeps arrange from filling in the plain fields first.
    setUp.fromPlain = false;
    return setUp.with(ToolField, std::move(tool))
        .with(InputPdfField, std::move(inputPdf))
        .with(InputFdfField, std::move(inputFdf))
        .with(FormInfoField, std::move(formInfo))
        .with(OutputPdfField, std::move(output));
}

// ---- The outcome ---------------------------------------------------------------------------

RowOutcome RowOutcome::showing(std::string piece) const {
    RowOutcome outcome = *this;
    outcome.shownPiece = std::move(piece);
    return outcome;
}

RowOutcome reported(const char* error) {
    // No start is expected, since the check that reports the error comes before the command line
    // is shown.
    return {error, errorCaption, std::nullopt, false, std::nullopt};
}
RowOutcome startedWith(std::vector<Text> arguments) {
    return {executionSuccess, messageCaption, std::move(arguments), true, std::nullopt};
}
RowOutcome failedToStart() {
    // Differs from reported in that a start was tried: the tool passed the checks and only running
    // it failed.
    return {executionError, errorCaption, std::nullopt, true, std::nullopt};
}
RowOutcome stoppedAtTheNotice() {
    // The notice itself is the last box here, so it is the text to expect, with the message
    // caption and no start.
    return {overwriteNotice, messageCaption, std::nullopt, false, std::nullopt};
}
std::vector<Text> plainArguments() {
    return {"-o", plainField(OutputPdfField), plainField(InputPdfField), plainField(InputFdfField)};
}

void PrintTo(const BadInputRow& row, std::ostream* out) {
    *out << row.name;
}

// Keeps letters and digits and begins a new word with a capital after anything else: "an empty
// tool" gives "AnEmptyTool". An apostrophe is dropped without beginning a word, so "the tool's
// folder" gives "TheToolsFolder" and not "TheToolSFolder".
std::string testNameOf(const std::string& rowName) {
    std::string name;
    bool wordStarts = true;
    for (const char c : rowName) {
        if (c == '\'') {
            continue;
        }
        // The cast is needed: a char may be negative, as in the bytes of a UTF-8 name, and isalnum
        // is undefined for such values.
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            wordStarts = true;
            continue;
        }
        name += wordStarts ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStarts = false;
    }
    return name;
}

// ---- Arranging a run -----------------------------------------------------------------------

namespace {

// Makes what a row's texts name, in the order the row gives them, and gives back each text.
class RunArranger {
  public:
    explicit RunArranger(RunFolder& folder) : folder_(folder) {}

    // Resolving is also what makes the file, folder or tool, so a text that is never resolved
    // leaves nothing in the folder.
    std::string text(const Text& text) { return text.before + made(text) + text.after; }

    std::vector<std::string> texts(const std::vector<Text>& texts) {
        std::vector<std::string> given;
        for (const Text& each : texts) {
            given.push_back(text(each));
        }
        return given;
    }

    const Fields& plainFields() {
        // Asked of the folder once and kept, so the fields of a run and the arguments expected of
        // it come from the same values.
        if (!plain_) {
            plain_ = folder_.plainFields();
        }
        return *plain_;
    }

  private:
    std::string made(const Text& text) {
        const std::string name = native(text.name);
        switch (text.kind) {
            case Text::Kind::Typed:
                // Typed text goes back untouched, with its slashes as written; the name with
                // native separators is for the other kinds.
                return text.name;
            case Text::Kind::Path:
                return folder_.path(name);
            case Text::Kind::File:
                folder_.makeFile(name, text.content);
                return text.bare ? name : folder_.path(name);
            case Text::Kind::Folder:
                folder_.makeFolder(name);
                return folder_.path(name);
            case Text::Kind::Tool:
                folder_.placeTool(name + programEnding());
                // The ending belongs to the bare name too, so on Windows bareTool("-pellomar")
                // gives "-pellomar.exe", the name under which the tool was placed.
                return text.bare ? name + programEnding() : folder_.path(name + programEnding());
            case Text::Kind::StandIn:
                // Placed under exactly the name given, with no ending added, unlike the Tool kind.
                folder_.placeTool(name);
                return folder_.path(name);
            case Text::Kind::Program:
                folder_.makeFile(name + programEnding(), text.content);
                folder_.allowRunning(name + programEnding());
                return folder_.path(name + programEnding());
            case Text::Kind::Here:
                // Makes nothing: the file must come from another text of the row, such as a
                // bareFile of the same name.
                return std::string(".") + folder_.conventions().separator + name;
            case Text::Kind::Plain:
                return plainFields()[text.field];
        }
        return text.name;
    }

    std::string native(std::string name) const {
        std::replace(name.begin(), name.end(), '/', folder_.conventions().separator);
        return name;
    }

    std::string programEnding() const {
        return folder_.conventions().platform == Platform::Windows ? ".exe" : "";
    }

    RunFolder& folder_;
    std::optional<Fields> plain_;
};

RunOutcome resolved(const RowOutcome& expected, RunArranger& arranger) {
    RunOutcome outcome{expected.text, expected.caption, std::nullopt, expected.startTried,
                       expected.shownPiece};
    if (expected.arguments) {
        outcome.arguments = arranger.texts(*expected.arguments);
    }
    return outcome;
}

}  // namespace

// Replaces the paths as a whole, but only switches options on: a switch the run leaves off keeps
// the value the state had. The log answer, the answer to the notice and the expected outcome are
// not part of the state and are left to the caller.
void ArrangedRun::applyTo(TesterState& state) const {
    state.paths = fields;
    if (writeLog) {
        state.setWriteLog(CheckState::Checked);
    }
    if (logProgress) {
        state.setLogProgress(CheckState::Checked);
    }
    if (stampAll) {
        state.stampMode = StampMode::StampAll;
    }
}

ArrangedRun arrange(const RunSetUp& setUp, const RowOutcome& expected, RunFolder& folder) {
    RunArranger arranger(folder);
    ArrangedRun run;
    if (setUp.fromPlain) {
        // Comes before the row's own fields, which then overwrite single entries.
        run.fields = arranger.plainFields();
    }
    for (const auto& [field, text] : setUp.fields) {
        run.fields[field] = arranger.text(text);
    }
    for (const Text& text : setUp.made) {
        arranger.text(text);
    }
    run.writeLog = setUp.writeLog;
    // Left unset for a cancelled prompt. The answer is resolved like a field, so
    // loggingTo(pathOf("a.txt")) would give the full path in this run's folder.
    if (setUp.logAnswer) {
        run.logAnswer = arranger.text(*setUp.logAnswer);
    }
    run.logProgress = setUp.logProgress;
    run.stampAll = setUp.stampAll;
    run.notice = setUp.notice;
    // Resolved by the same arranger after the set-up, so pathOf in an expected argument gives the
    // path at which fileAt made the file.
    run.expected = resolved(expected, arranger);
    return run;
}

// For an outcome without a set-up. It has an arranger of its own, so a plain field in the outcome
// is asked of the folder again.
RunOutcome resolve(const RowOutcome& expected, RunFolder& folder) {
    RunArranger arranger(folder);
    return resolved(expected, arranger);
}

}  // namespace pellomar::testing
