/*
 * Builds one table of rows, each with a name, a set-up chained from the builder functions and the
 * outcome expected of it. Nothing is made on disk here: the texts only say what a row needs, and
 * become files and paths when the row is arranged in a RunFolder. The set-up side uses texts that
 * make something, such as fileAt or toolAt, while the expected side names the same things with
 * pathOf or here, which make nothing. A row built on plain or plainWith keeps the plain run's
 * other fields, whereas allFields gives the five fields itself.
 */
#include "tests/support/bad_input_rows.h"

#include "tests/support/expected_messages.h"

namespace pellomar::testing {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. The row with every option shows the order that expected arguments must follow: -p, -l
// with its name, -s, -f with its name, -o with its name, then the input PDF and the input FDF. An
// empty field drops its own part: without an output there is no -o, and without an FDF the list
// ends at the PDF. Give a new row a name that differs from the others in letters or digits, since
// testNameOf leaves out everything else.
const std::vector<BadInputRow>& badInputRowsOfEveryHost() {
    const Text output = plainField(OutputPdfField);
    const Text pdf = plainField(InputPdfField);
    const Text fdf = plainField(InputFdfField);
    static const std::vector<BadInputRow> rows{
        {"the plain run", plain(), startedWith(plainArguments())},
        {"every option at once",
         plainWith(FormInfoField, bareFile("form info.txt"))
             .loggingTo("run log.txt")
             .withProgress()
             .stampingAll(),
         startedWith({"-p", "-l", pathOf("run log.txt"), "-s", "-f", pathOf("form info.txt"), "-o",
                      output, pdf, fdf})},

        // ---- Blanks: a field of blanks is not empty, and nothing trims a field ----
        {"a tool of blanks only", plainWith(ToolField, "   "), reported(toolMissing)},
        {"an input PDF of blanks only", plainWith(InputPdfField, "   "), reported(inputPdfMissing)},
        {"an input FDF of blanks only", plainWith(InputFdfField, "   "), reported(inputFdfMissing)},
        {"a FormInfo of blanks only", plainWith(FormInfoField, "   "), reported(formInfoMissing)},
        {"an output of blanks only, never checked", plainWith(OutputPdfField, "   "),
         startedWith({"-o", "   ", pdf, fdf})},
        {"a log name of blanks only", plain().loggingTo("   "),
         startedWith({"-l", pathOf("   "), "-o", output, pdf, fdf})},
        {"a log name with blanks around", plain().loggingTo("  run log.txt  "),
         startedWith({"-l", pathOf("  run log.txt  "), "-o", output, pdf, fdf})},
        {"a name that begins with blanks", plainWith(InputPdfField, fileAt("  leading.pdf")),
         startedWith({"-o", output, pathOf("  leading.pdf"), fdf})},
        // A blank before the full path makes it relative: it names nothing.
        {"a blank before a full input PDF path", plainWith(InputPdfField, " " + pdf),
         reported(inputPdfMissing)},

        // ---- An empty field in each position ----
        {"an empty tool", plainWith(ToolField, ""), reported(toolMissing)},
        {"an empty input FDF with a FormInfo file named in full",
         plainWith(InputFdfField, "").with(FormInfoField, fileAt("form.txt")),
         startedWith({"-f", pathOf("form.txt"), "-o", output, pdf})},
        {"an empty input FDF with a FormInfo file in the current folder",
         plainWith(InputFdfField, "").with(FormInfoField, bareFile("Sig1FormFile.txt")),
         startedWith({"-f", pathOf("Sig1FormFile.txt"), "-o", output, pdf})},
        {"an empty output, the notice ignored", plainWith(OutputPdfField, ""),
         startedWith({pdf, fdf})},
        {"an empty output, the notice aborted",
         plainWith(OutputPdfField, "").noticeAnswered(MessageAnswer::Abort), stoppedAtTheNotice()},
        {"an empty output, the notice retried",
         plainWith(OutputPdfField, "").noticeAnswered(MessageAnswer::Retry), stoppedAtTheNotice()},
        {"an empty answer to the log prompt", plain().loggingTo(""), startedWith(plainArguments())},
        {"the log prompt cancelled", plain().logCancelled(), startedWith(plainArguments())},
        {"every field empty", allFields("", "", "", "", ""), reported(toolMissing)},

        // ---- Names outside ASCII ----
        {"accents, CJK and emoji in every field",
         allFields(toolAt("pellomar é 工具 🛠"), fileAt("Grüße façade.pdf"),
                   fileAt("表格 データ.fdf"), fileAt("🖋 Sig1FormFile.txt"),
                   pathOf("résumé 出力 📄.pdf")),
         startedWith({"-f", pathOf("🖋 Sig1FormFile.txt"), "-o", pathOf("résumé 出力 📄.pdf"),
                      pathOf("Grüße façade.pdf"), pathOf("表格 データ.fdf")})},
        {"accented names",
         plainWith(InputPdfField, fileAt("Résumé café.pdf"))
             .with(InputFdfField, fileAt("Données à remplir.fdf"))
             .with(OutputPdfField, pathOf("Sortie été üß.pdf")),
         startedWith({"-o", pathOf("Sortie été üß.pdf"), pathOf("Résumé café.pdf"),
                      pathOf("Données à remplir.fdf")})},
        {"CJK names",
         plainWith(InputPdfField, fileAt("日本語の書類.pdf"))
             .with(InputFdfField, fileAt("中文表格.fdf"))
             .with(OutputPdfField, pathOf("한국어 출력.pdf")),
         startedWith({"-o", pathOf("한국어 출력.pdf"), pathOf("日本語の書類.pdf"),
                      pathOf("中文表格.fdf")})},
        // Outside the Basic Multilingual Plane: two UTF-16 units each.
        {"emoji names",
         plainWith(InputPdfField, fileAt("📄 form 😀.pdf"))
             .with(InputFdfField, fileAt("📝.fdf"))
             .with(OutputPdfField, pathOf("out 🎉.pdf")),
         startedWith({"-o", pathOf("out 🎉.pdf"), pathOf("📄 form 😀.pdf"), pathOf("📝.fdf")})},
        {"combining marks, named as the file is",
         plainWith(InputPdfField, fileAt("Re\u0301sume\u0301 n\u0303.pdf")),
         startedWith({"-o", output, pathOf("Re\u0301sume\u0301 n\u0303.pdf"), fdf})},
        // Names are compared unit for unit: the precomposed é names another file.
        {"a precomposed letter where the file has a combining mark",
         plainWith(InputPdfField, pathOf("R\u00e9sum\u00e9.pdf"))
             .making(fileAt("Re\u0301sume\u0301.pdf")),
         reported(inputPdfMissing)},
        {"a tool in a folder outside ASCII",
         plainWith(ToolField, toolAt("Outils été/日本 🔧/pellomar")), startedWith(plainArguments())},
        {"a log name outside ASCII", plain().loggingTo("journal été 日本 📝.txt"),
         startedWith({"-l", pathOf("journal été 日本 📝.txt"), "-o", output, pdf, fdf})},

        // ---- Characters a shell would read: no shell sees the command ----
        {"shell characters in a name with blanks",
         plainWith(InputPdfField, fileAt("a $HOME `id` ; b & c %PATH% ^d !e!.pdf")),
         startedWith({"-o", output, pathOf("a $HOME `id` ; b & c %PATH% ^d !e!.pdf"), fdf})},
        {"shell characters in names without blanks",
         plainWith(InputPdfField, fileAt("x&y^z%PATH%!p!`q`;$r.pdf"))
             .with(InputFdfField, fileAt("a&&b^^c%%d.fdf"))
             .with(OutputPdfField, pathOf("o&echo;%TEMP%^!x!.pdf")),
         startedWith({"-o", pathOf("o&echo;%TEMP%^!x!.pdf"), pathOf("x&y^z%PATH%!p!`q`;$r.pdf"),
                      pathOf("a&&b^^c%%d.fdf")})},
        {"shell characters in the tool's folder",
         plainWith(ToolField, toolAt("a&b ^c %PATH%!x!;$y`z`/pellomar")),
         startedWith(plainArguments())},
        // The output is never checked; a quote in it cannot end the argument early.
        {"a quote in the output cannot add an option",
         plainWith(OutputPdfField, "out.pdf\" -s \"x.pdf"),
         startedWith({"-o", "out.pdf\" -s \"x.pdf", pdf, fdf})},

        // ---- Names that begin with "-" ----
        // A relative one reaches the tool as the same file in the current folder, so it cannot
        // be read as an option.
        {"a tool whose name begins with -, started from the current folder",
         plainWith(ToolField, bareTool("-pellomar")), startedWith(plainArguments())},
        {"a tool by a relative name", plainWith(ToolField, bareTool("pellomar")),
         startedWith(plainArguments())},
        {"input names that begin with -",
         plainWith(InputPdfField, bareFile("-s.pdf")).with(InputFdfField, bareFile("-o")),
         startedWith({"-o", output, here("-s.pdf"), here("-o")})},
        {"every name but the tool's begins with -",
         plainWith(InputPdfField, bareFile("-s"))
             .with(InputFdfField, bareFile("--help.fdf"))
             .with(OutputPdfField, "-o"),
         startedWith({"-o", here("-o"), here("-s"), here("--help.fdf")})},
        {"names that a getopt tool would read as options",
         plainWith(InputPdfField, bareFile("-s"))
             .with(InputFdfField, bareFile("-p"))
             .with(OutputPdfField, "-oclobbered.pdf"),
         startedWith({"-o", here("-oclobbered.pdf"), here("-s"), here("-p")})},
        {"a FormInfo name that begins with -, passed by its full path",
         plainWith(InputFdfField, "").with(FormInfoField, bareFile("-f")),
         startedWith({"-f", pathOf("-f"), "-o", output, pdf})},

        // ---- A folder where a file is expected ----
        // Named as a program, so that only its being a folder fails it.
        {"a folder as the tool", plainWith(ToolField, folderAt("tool.exe")), reported(toolMissing)},
        {"a folder as the FormInfo file", plainWith(FormInfoField, folderAt("form.txt")),
         reported(formInfoMissing)},
        {"a folder as the input PDF", plainWith(InputPdfField, folderAt("folder.pdf")),
         reported(inputPdfMissing)},
        {"a folder as the input FDF", plainWith(InputFdfField, folderAt("folder.fdf")),
         reported(inputFdfMissing)},
        {"a folder as the output, never checked", plainWith(OutputPdfField, folderAt("out folder")),
         startedWith({"-o", pathOf("out folder"), pdf, fdf})},

        // ---- A file that is not a program: the execution error, never the success ----
        {"a text file as the tool",
         plainWith(ToolField, programAt("text", "just text, no interpreter line\n")),
         failedToStart()},
        {"an empty file as the tool", plainWith(ToolField, programAt("empty", "")),
         failedToStart()},
    };
    // To read a row, take the input names that begin with "-": bareFile("-s.pdf") makes that file
    // in the run's folder and puts just "-s.pdf" in the field, while here("-s.pdf") expects the
    // tool to receive "./-s.pdf", or ".\-s.pdf" where the separator is a backslash. A slash inside
    // a made name is likewise turned into the platform's separator, and toolAt, bareTool and
    // programAt add ".exe" on Windows. folderAt adds no ending, so its rows spell the name out in
    // full. Typed texts, such as the output with quotes in it, are passed on exactly as written.
    return rows;
}

}  // namespace pellomar::testing
