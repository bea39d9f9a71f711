/*
 * Builds command lines and checks their written forms in two ways: against exact strings, and by
 * reading them back into words and comparing these with the program and arguments that went in.
 * Windows text goes through the parser and the cmd.exe check in the test helpers; POSIX text goes
 * through real shells, on platforms other than Windows. Besides the text that starts a program
 * there is the shown text, chosen by the conventions passed in, which writes hidden or misleading
 * characters by code. Two shared lists of difficult strings feed several of the tests, so a new
 * entry has to hold for each test that uses its list.
 */
#include "core/command_line.h"
#include "core/command_line_words.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/core/cmd_reading.h"
#include "tests/core/parse_windows_command_line.h"

#ifndef _WIN32
#include <stdlib.h>
#endif

namespace pellomar {
namespace {

// Arguments a tester meets in file names, and some that only an attacker would type.
const std::vector<std::string>& awkwardArguments() {
    // Tab and newline are the characters here that the shown text writes by code, and
    // WithoutHiddenCharactersTheShownTextIsThePlatformsText filters out just these two. An entry
    // with another hidden character belongs in namesShownByCode(), or that test compares two texts
    // that rightly differ. An entry cannot hold a NUL either, as the shell helpers use NUL to end
    // a word.
    static const std::vector<std::string> arguments{
        "plain.pdf",
        "C:\\Program Files\\Korvalen\\out put.pdf",
        "",
        "tab\there",
        "new\nline",
        "say \"hi\"",
        "\"",
        "trailing\\",
        "trailing blank\\",
        "two trailing\\\\",
        "back\\\"quote",
        "\\\\server\\share\\x y.pdf",
        "$HOME and $(id) and `id`",
        "it's",
        "'",
        "-o",
        "--flag=value",
        "semi;colon|pipe&amp",
        "100% ^caret! *?[x]~#",
        "Žluťoučký kůň 日本語 🙂 e\xcc\x81",
        " leading and trailing ",
        "=ls",
        "=",
    };
    return arguments;
}

// Names a user meets that the shown text writes by code: hidden characters, look-alike quotes,
// bytes that are not UTF-8.
const std::vector<std::string>& namesShownByCode() {
    // Each name is used both as an argument and, in the replay test, as the program. The literal
    // "a\x80" "b" is in two parts because a hex escape takes every hex digit that follows: "\x80b"
    // would be one escape with the value 0x80b and not a byte followed by a letter.
    static const std::vector<std::string> names{
        "demo\u202Efdf.txt",
        "zero\u200Bwidth",
        "new\nline\t",
        "e\x1b[2Jx",
        "r\rx",
        "a\u0085b",
        "t\U000E0041",
        "in put\u202E.pdf",
        "in\u034F.pdf",
        "\uFE0Fvs",
        "out.pdf\u00A0-s\u00A0-f\u3000stamp.txt",
        "it\u2019s \u02BCq\uFF07",
        "caf\xe9 latin-1.pdf",
        "\xff",
        "a\x80"
        "b",
        "x\xe2\x80",
        "\xc0\xaf",
        "\xff'\\",
    };
    return names;
}

// Guards against quoting too much: a line made of ordinary paths has to come out with no quotes at
// all. The backslashes in the Windows paths stay single, since no quote mark follows them.
TEST(CommandLineTest, PlainPathsReadExactlyAsTheUnquotedForm) {
    const CommandLine command{"C:\\Korvalen\\Pellomar\\pellomar.exe",
                              {"-l", "C:\\Work\\pellomar.txt", "-s", "C:\\T\\FDF_demo.pdf"}};
    EXPECT_EQ(command.windowsText(),
              "C:\\Korvalen\\Pellomar\\pellomar.exe -l C:\\Work\\pellomar.txt -s "
              "C:\\T\\FDF_demo.pdf");
    // The last argument packs the punctuation a POSIX shell takes literally inside a word: _ @ % +
    // = : , and the dot. If one of them began to cause quoting, the whole argument would gain
    // quotes and the comparison would fail.
    const CommandLine posix{"/opt/Korvalen/Pellomar/pellomar",
                            {"-p", "-l", "/home/t/pellomar.txt", "a_b@c%d+e=f:g,h.pdf"}};
    EXPECT_EQ(posix.posixText(),
              "/opt/Korvalen/Pellomar/pellomar -p -l /home/t/pellomar.txt a_b@c%d+e=f:g,h.pdf");
}

// Windows and POSIX quoting are checked side by side because they disagree on what needs quotes: a
// backslash, "$" or apostrophe alone leaves a Windows argument bare but puts a POSIX one in
// quotes.
TEST(CommandLineTest, QuotesOnlyWhatNeedsIt) {
    struct Row {
        std::string argument;
        std::string windows;
        std::string posix;
    };
    const std::vector<Row> rows{
        {"", "\"\"", "''"},
        {"a b", "\"a b\"", "'a b'"},
        {"C:\\Program Files\\", "\"C:\\Program Files\\\\\"", "'C:\\Program Files\\'"},
        {"say \"hi\"", "\"say \\\"hi\\\"\"", "'say \"hi\"'"},
        {"a\\\"b", "\"a\\\\\\\"b\"", "'a\\\"b'"},
        {"no\\blank\\", "no\\blank\\", "'no\\blank\\'"},
        {"it's", "it's", "'it'\\''s'"},
        {"$HOME", "$HOME", "'$HOME'"},
        {"-o", "-o", "-o"},
        // Each end of the letters and digits that need no quotes, and what lies just outside.
        {"A", "A", "A"},
        {"Z", "Z", "Z"},
        {"a", "a", "a"},
        {"z", "z", "z"},
        {"0", "0", "0"},
        {"9", "9", "9"},
        {"[", "[", "'['"},
        {"`", "`", "'`'"},
        {"{", "{", "'{'"},
        // zsh reads a leading "=" as a command's path, and nothing else here.
        {"=ls", "=ls", "'=ls'"},
        {"a=ls", "a=ls", "a=ls"},
        {"-o=ls", "-o=ls", "-o=ls"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(quoteWindowsArgument(row.argument), row.windows) << row.argument;
        EXPECT_EQ(quotePosixArgument(row.argument), row.posix) << row.argument;
    }
}

// The round trip is the real contract here: whatever quoting is chosen, the parser must return the
// same program and arguments. The programs cover a bare path, one with blanks and an empty one,
// which still has to occupy the first word so that the arguments don't move up.
TEST(CommandLineTest, WindowsTextParsesBackToTheSameList) {
    for (const std::string& program :
         {std::string("C:\\Korvalen\\Pellomar\\pellomar.exe"),
          std::string("C:\\Program Files\\Korvalen\\Pellomar\\pellomar.exe"), std::string("")}) {
        for (const std::string& argument : awkwardArguments()) {
            // The argument stands twice in a row and has a plain word after it. A quote left open
            // or a trailing backslash that swallows the closing quote would then run into the
            // neighbour and change the number of words, even if the argument's own text looked
            // right.
            const CommandLine command{program, {"-o", argument, argument, "last"}};
            std::vector<std::string> expected{program};
            expected.insert(expected.end(), command.arguments.begin(), command.arguments.end());
            EXPECT_EQ(testing::parseWindowsCommandLine(command.windowsText()), expected)
                << command.windowsText();
        }
    }
    // One line with the whole list also puts different kinds of argument next to each other, such
    // as the empty one between a path with a blank and one with a tab.
    CommandLine all{"C:\\T\\pellomar.exe", awkwardArguments()};
    std::vector<std::string> expected{all.program};
    expected.insert(expected.end(), all.arguments.begin(), all.arguments.end());
    EXPECT_EQ(testing::parseWindowsCommandLine(all.windowsText()), expected);
}

// Pasted into cmd.exe, the line must reach the tool as it stands: cmd's operators inside its
// quotes, each "%" outside them with a quote mark after it.
TEST(CommandLineTest, WindowsTextPastedIntoCmdReachesTheToolUnchanged) {
    // The field written is the argument's form when it is quoted alone, while the loop below also
    // checks it in the middle of a command line.
    struct Row {
        const char* name;
        std::string argument;
        std::string written;
    };
    // cmd.exe flips its quote state at every quote mark, even one escaped by a backslash, so the
    // two readers can disagree. In "a\"b"&"c" the parser is outside quotes at "&", but cmd has
    // seen three marks and is inside them, so "&" is plain text to both. For %PATH%.pdf the form
    // %"PATH"%".pdf" puts quote marks into the name that cmd finds between the percents, so it
    // isn't PATH, while the parser drops the marks and reads the argument back unchanged.
    const std::vector<Row> rows{
        {"ampersand", "C:\\work\\a&b.pdf", "\"C:\\work\\a&b.pdf\""},
        {"pipe and angle brackets", "a|b<c>d", "\"a|b<c>d\""},
        {"caret", "a^b", "\"a^b\""},
        {"parentheses", "C:\\x (1)\\", "\"C:\\x (1)\\\\\""},
        {"exclamation marks", "!e!", "\"!e!\""},
        {"a variable's name", "%PATH%.pdf", "%\"PATH\"%\".pdf\""},
        {"a lone percent", "100%.pdf", "\"100\"%\".pdf\""},
        {"percent at the end", "a%", "\"a\"%\"\""},
        {"two percents", "%%", "%\"\"%\"\""},
        {"percent before backslashes", "%\\", "%\"\\\\\""},
        {"an operator after an escaped quote", "a\"b&c", "\"a\\\"b\"&\"c\""},
        {"quote, blank and operator", "x\" &", "\"x\\\" \"&"},
        // Backslashes before a "%" or an operator are written as they are, whether cmd.exe is
        // in its quotes there or, after an escaped quote and an operator, outside them.
        {"backslashes before a percent", "a\\\\%b", "\"a\\\\\\\\\"%\"b\""},
        {"backslashes before a percent outside cmd's quotes", "a\"b&\\\\%c",
         "\"a\\\"b\"&\\\\%\"c\""},
        {"backslashes before an operator", "a\\\\&b", "\"a\\\\&b\""},
        {"backslashes before an operator outside cmd's quotes", "a\"b&\\\\|c",
         "\"a\\\"b\"&\\\\|\"c\""},
        {"a quote outside cmd's quotes", "a\"b&\"c", "\"a\\\"b\"&\"\\\"c\""},
        {"backslashes at the end outside cmd's quotes", "a\"b&\\\\", "\"a\\\"b\"&\\\\"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The argument with "&" at the end tests the state handed on. The row "a\"b"&"c" has five
        // quote marks, which leaves cmd.exe inside quotes when the next argument begins; if that
        // one were written as though cmd were outside, its own opening mark would close the quotes
        // and expose its "&".
        const CommandLine command{"C:\\T\\pellomar.exe", {"-o", row.argument, "C:\\T\\a&b.pdf"}};
        // The rows with backslashes before a percent show when doubling applies. In a\\%b a quote
        // mark closes the stretch just before the "%", so the two backslashes become four; in
        // a"b&\\%c the "%" follows them directly, so they stay two.
        EXPECT_EQ(quoteWindowsArgument(row.argument), row.written);
        EXPECT_EQ(testing::parseWindowsCommandLine(command.windowsText()),
                  (std::vector<std::string>{command.program, "-o", row.argument, "C:\\T\\a&b.pdf"}))
            << command.windowsText();
        EXPECT_TRUE(testing::cmdHandsOverUnchanged(command.windowsText())) << command.windowsText();
        // None of these rows holds a hidden character, so the shown text has to match the text
        // that starts the tool.
        EXPECT_EQ(command.text(windowsConventions()), command.windowsText());
    }
    // A run of backslashes before each of cmd.exe's operators and before a "%", inside cmd's
    // quotes and outside them (after an escaped quote and an operator).
    for (const char special : std::string_view("&|<>^()%")) {
        for (const std::string& before : {std::string("a"), std::string("a\"b&")}) {
            // Runs of one and three are both odd. If a quote mark were put after such a run
            // without doubling it, the last backslash would escape the mark, and the parser would
            // return a different argument.
            for (const std::string_view backslashes : {"\\", "\\\\\\"}) {
                const std::string argument = before + std::string(backslashes) + special + "z";
                const CommandLine command{"C:\\T\\pellomar.exe", {argument, "C:\\T\\a&b.pdf"}};
                EXPECT_EQ(testing::parseWindowsCommandLine(command.windowsText()),
                          (std::vector<std::string>{command.program, argument, "C:\\T\\a&b.pdf"}))
                    << command.windowsText();
                EXPECT_TRUE(testing::cmdHandsOverUnchanged(command.windowsText()))
                    << command.windowsText();
            }
        }
    }
    // The program in one pair of quotes, the only form msvcrt reads back; cmd.exe would still
    // expand a %NAME% in it, so no form is safe there.
    for (const auto& [program, written] : std::vector<std::pair<std::string, std::string>>{
             {"C:\\a&b\\pellomar.exe", "\"C:\\a&b\\pellomar.exe\""},
             {"C:\\(x)^!\\p.exe", "\"C:\\(x)^!\\p.exe\""},
             {"C:\\T\\pellomar.exe", "C:\\T\\pellomar.exe"}}) {
        // The program is followed by a bare word, so a path that isn't closed properly would show
        // up as a wrong word count.
        const CommandLine command{program, {"x"}};
        EXPECT_EQ(quoteWindowsProgram(program), written);
        EXPECT_EQ(testing::parseWindowsCommandLine(command.windowsText()),
                  (std::vector<std::string>{program, "x"}));
        EXPECT_TRUE(testing::cmdHandsOverUnchanged(command.windowsText())) << command.windowsText();
    }
    // An argument with the same %PATH% is cut up with quote marks around each "%"; the program
    // must keep its single pair, so only its written form is compared here.
    EXPECT_EQ(quoteWindowsProgram("C:\\%PATH%\\p.exe"), "\"C:\\%PATH%\\p.exe\"");
    // Every awkward argument at once, cmd's quote state running on from one to the next.
    const CommandLine all{"C:\\T\\pellomar.exe", awkwardArguments()};
    EXPECT_TRUE(testing::cmdHandsOverUnchanged(all.text(windowsConventions())))
        << all.text(windowsConventions());
}

#ifndef _WIN32
// Runs the command line through popen's sh; each word it prints is followed by a NUL.
std::vector<std::string> wordsPrintedBy(const std::string& commandLine) {
    // Errors from the shell are thrown away, so a syntax error shows up only as missing words. If
    // popen fails, the loop and pclose are skipped and the result is an empty list, which then
    // fails the caller's comparison instead of crashing the test.
    FILE* pipe = popen((commandLine + " 2>/dev/null").c_str(), "r");
    std::string output;
    char buffer[4096];
    std::size_t read = 0;
    // The output is appended by length because it contains NULs; treating the buffer as a C string
    // would stop at the first word.
    while (pipe != nullptr && (read = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, read);
    }
    if (pipe != nullptr) {
        pclose(pipe);
    }
    std::vector<std::string> words;
    std::size_t start = 0;
    // A word counts only once its NUL has arrived: the bytes a, NUL, NUL, b, NUL give "a", "" and
    // "b", so empty arguments survive, and output cut off before a NUL is dropped.
    for (std::size_t end = output.find('\0'); end != std::string::npos;
         end = output.find('\0', start)) {
        words.push_back(output.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// Runs the script through a real sh.
std::vector<std::string> wordsPrintedByShell(const std::string& script,
                                             const std::string& shell = "sh") {
    // The script is itself an argument quoted by posixText(). The shell behind popen removes that
    // layer and hands the script unchanged to the shell named here, so each test that uses this
    // helper also depends on the quoting of "-c" scripts.
    const CommandLine sh{shell, {"-c", script}};
    return wordsPrintedBy(sh.posixText());
}

// The whole command becomes the arguments of a shell function that prints each one with a NUL
// after it, so the program is only read as a word and never started. For the same reason reserved
// words aren't tested here: they matter only in the command position. The C++ literal \\000
// reaches printf as \000, which it prints as a NUL.
std::vector<std::string> parseWithShell(const CommandLine& command) {
    return wordsPrintedByShell("f() { for a in \"$@\"; do printf '%s\\000' \"$a\"; done; }; f " +
                               command.posixText());
}

// The shown text, read by bash or zsh (in its default options: no start-up files) with no
// environment at all (a C locale), or in the given one.
std::vector<std::string> replayedBy(const std::string& shell, const CommandLine& command,
                                    const std::string& locale) {
    // The 60 is the time limit for timeout, in seconds. A shell left waiting by an unclosed quote
    // or a stray operator is ended, and the words it failed to print make the comparison fail.
    std::vector<std::string> words{"60", "env", "-i", "LC_ALL=" + locale, shell};
    if (shell == "zsh") {
        words.push_back("-f");
    }
    words.push_back("-c");
    // This takes the shown text, not posixText(). It may contain $'...' quoting, which not every
    // sh understands, so the bash or zsh started here must be the one to read it; the outer shells
    // see it only inside ordinary single quotes.
    words.push_back("f() { for a in \"$@\"; do printf '%s\\000' \"$a\"; done; }; f " +
                    command.text(linuxConventions()));
    return wordsPrintedByShell(CommandLine{"timeout", words}.posixText());
}

TEST(CommandLineTest, ShownTextReplaysInBashAndZshInEveryLocale) {
    std::vector<std::string> arguments = awkwardArguments();
    arguments.insert(arguments.end(), namesShownByCode().begin(), namesShownByCode().end());
    const CommandLine command{"/opt/Korvalen/Pellomar/pel lomar", arguments};
    std::vector<std::string> expected{command.program};
    expected.insert(expected.end(), arguments.begin(), arguments.end());
    for (const std::string shell : {"bash", "zsh"}) {
        for (const char* locale : {"C", "C.UTF-8", "POSIX"}) {
            EXPECT_EQ(replayedBy(shell, command, locale), expected)
                << shell << ", " << locale << ": " << command.text(linuxConventions());
        }
        // Now each name takes the program's place, where the quoting follows its own rule. The
        // shell function still receives it as its first argument, so nothing by that name has to
        // exist.
        for (const std::string& name : namesShownByCode()) {
            const CommandLine program{name, {"x"}};
            EXPECT_EQ(replayedBy(shell, program, "C"), (std::vector<std::string>{name, "x"}))
                << shell << ": " << program.text(linuxConventions());
        }
    }
}

// Covers posixText() by way of a plain sh. A tab or newline needs no code here, since single
// quotes keep it as it is.
TEST(CommandLineTest, PosixTextParsesBackThroughARealShell) {
    const CommandLine command{"/opt/Korvalen/Pellomar/pel lomar", awkwardArguments()};
    std::vector<std::string> expected{command.program};
    expected.insert(expected.end(), command.arguments.begin(), command.arguments.end());
    EXPECT_EQ(parseWithShell(command), expected) << command.posixText();
}

// In the command position the shell reads reserved words and name=value words as its own
// grammar. Each program here is a real script on PATH that prints its name and arguments; bash
// is asked too, as it reserves more words than sh and is where a user pastes the line.
TEST(CommandLineTest, PosixTextStartsTheProgramThroughARealShell) {
    // mkdtemp writes the final name over the XXXXXX in place, so it needs a writable buffer of its
    // own, and the path below may be built only after the call.
    std::string folderTemplate =
        (std::filesystem::temp_directory_path() / "pellomar-shell-XXXXXX").string();
    // Stops before anything is written: without the folder, the scripts below would go to a path
    // that doesn't exist.
    ASSERT_NE(mkdtemp(folderTemplate.data()), nullptr);
    const std::filesystem::path folder(folderTemplate);

    const std::vector<CommandLine> rows{
        {"pellomar", {"-o", "out put.pdf"}},
        {"function", {"", "", "&"}},  // found by the command line fuzzer; reserved by bash
        {"if", {"-o", "x"}},
        {"done", {}},
        {"a=b", {"-o", "x"}},
    };
    for (const auto& command : rows) {
        const std::filesystem::path program = folder / command.program;
        // The stream is a temporary, so the script is flushed and closed by the end of this
        // statement, before a shell tries to run it. The script strips the folder from $0 because
        // a program found on PATH sees its full path, while the expected word is just the name.
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\000' \"${0##*/}\" \"$@\"\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        std::vector<std::string> expected{command.program};
        expected.insert(expected.end(), command.arguments.begin(), command.arguments.end());
        for (const std::string shell : {"sh", "bash"}) {
            // PATH is set to this folder alone, and by a command of its own, so the lookup that
            // follows can't find a program of the same name elsewhere. The scripts still run, as
            // their first line names /bin/sh by its full path. An unquoted a=b would become an
            // assignment, and the shell would then try to run -o as the command.
            EXPECT_EQ(wordsPrintedByShell("PATH=" + quotePosixArgument(folder.string()) + "; " +
                                              command.posixText(),
                                          shell),
                      expected)
                << shell << ": " << command.posixText();
        }
    }
    // Failed EXPECT checks don't leave the test, so the folder is removed even after a mismatch.
    std::filesystem::remove_all(folder);
}
#endif

// Reserved words count only as a whole, so "if" is quoted and "iff" is not. An "=" anywhere is
// enough to quote a program, even in /opt/a=b/pellomar, although an argument such as a=ls stays
// bare.
TEST(CommandLineTest, PosixProgramIsQuotedWhereTheShellWouldReadGrammar) {
    const std::vector<std::pair<std::string, std::string>> rows{
        {"pellomar", "pellomar"}, {"/opt/a=b/pellomar", "'/opt/a=b/pellomar'"},
        {"if", "'if'"},           {"a=b", "'a=b'"},
        {"iff", "iff"},           {"it's=x", "'it'\\''s=x'"},
    };
    for (const auto& [program, quoted] : rows) {
        EXPECT_EQ(quotePosixProgram(program), quoted) << program;
    }
}

// Windows text replaces a hidden character with its code, as in <U+202E>, and puts the whole
// argument in quotes; this form is for reading and doesn't parse back to the name. POSIX text
// stays a working line: the character's UTF-8 bytes go into $'...', neighbouring ones share one
// pair, and the stretches between are quoted only if they need it. So e, ESC, [2Jx becomes e, then
// $'\x1B', then '[2Jx'.
TEST(CommandLineTest, HiddenCharactersAreShownVisiblyInTheirOwnArgument) {
    struct Row {
        const char* name;
        std::string argument;
        std::string windows;
        std::string posix;
    };
    // Invalid bytes are shown one by one as <0xE9>, and each malformed row sits at a limit. E0 9F
    // BF would decode to 0x7FF, which fits in two bytes; F0 8F BF BF to 0xFFFF, which fits in
    // three; F4 90 80 80 to 0x110000, one past the last character. Surrogates are the exception on
    // Windows: ED A0 80 decodes to 0xD800 and is shown as one <U+D800>, though the POSIX text
    // still lists its three bytes.
    const std::vector<Row> rows{
        {"right-to-left override", "demo\u202Efdf.txt", "\"demo<U+202E>fdf.txt\"",
         "demo$'\\xE2\\x80\\xAE'fdf.txt"},
        {"isolates and marks", "a\u2066\u200F\u2069b", "\"a<U+2066><U+200F><U+2069>b\"",
         "a$'\\xE2\\x81\\xA6\\xE2\\x80\\x8F\\xE2\\x81\\xA9'b"},
        {"zero width space and joiner", "x\u200B\u200Dy", "\"x<U+200B><U+200D>y\"",
         "x$'\\xE2\\x80\\x8B\\xE2\\x80\\x8D'y"},
        {"byte order mark first", "\uFEFFname", "\"<U+FEFF>name\"", "$'\\xEF\\xBB\\xBF'name"},
        {"newline and tab", "new\nline\t", "\"new<U+000A>line<U+0009>\"", "new$'\\n'line$'\\t'"},
        {"escape sequence", "e\x1b[2Jx", "\"e<U+001B>[2Jx\"", "e$'\\x1B''[2Jx'"},
        {"carriage return", "r\rx", "\"r<U+000D>x\"", "r$'\\r'x"},
        {"next line, a C1 control", "a\u0085b", "\"a<U+0085>b\"", "a$'\\xC2\\x85'b"},
        {"line separator", "a\u2028b", "\"a<U+2028>b\"", "a$'\\xE2\\x80\\xA8'b"},
        {"tag character", "t\U000E0041", "\"t<U+E0041>\"", "t$'\\xF3\\xA0\\x81\\x81'"},
        {"with blanks around", "in put\u202E.pdf", "\"in put<U+202E>.pdf\"",
         "'in put'$'\\xE2\\x80\\xAE'.pdf"},
        {"combining grapheme joiner", "in\u034F.pdf", "\"in<U+034F>.pdf\"", "in$'\\xCD\\x8F'.pdf"},
        {"variation selector", "a\uFE0F", "\"a<U+FE0F>\"", "a$'\\xEF\\xB8\\x8F'"},
        {"braille blank", "a\u2800b", "\"a<U+2800>b\"", "a$'\\xE2\\xA0\\x80'b"},
        // Blanks outside ASCII would pass for the blank between two arguments.
        {"no-break space", "a\u00A0b", "\"a<U+00A0>b\"", "a$'\\xC2\\xA0'b"},
        {"ideographic space", "f\u3000C:\\T", "\"f<U+3000>C:\\T\"", "f$'\\xE3\\x80\\x80''C:\\T'"},
        {"only hidden", "\u200B", "\"<U+200B>\"", "$'\\xE2\\x80\\x8B'"},
        // Read as the quote around an argument or the blank after it, on either platform.
        {"a saltillo as an apostrophe", "x.pdf\uA78C \uA78C-s", "\"x.pdf<U+A78C> <U+A78C>-s\"",
         "x.pdf$'\\xEA\\x9E\\x8C'' '$'\\xEA\\x9E\\x8C'-s"},
        {"a modifier letter double prime as a quote", "a \u02BAb", "\"a <U+02BA>b\"",
         "'a '$'\\xCA\\xBA'b"},
        {"a double prime as a quote", "a \u2033b", "\"a <U+2033>b\"", "'a '$'\\xE2\\x80\\xB3'b"},
        {"a prime as an apostrophe", "a \u2032b", "\"a <U+2032>b\"", "'a '$'\\xE2\\x80\\xB2'b"},
        {"a Hebrew geresh and gershayim", "a \u05F3\u05F4", "\"a <U+05F3><U+05F4>\"",
         "'a '$'\\xD7\\xB3\\xD7\\xB4'"},
        {"low and reversed double quotation marks", "a \u201E\u201F", "\"a <U+201E><U+201F>\"",
         "'a '$'\\xE2\\x80\\x9E\\xE2\\x80\\x9F'"},
        {"a ditto mark", "a \u3003", "\"a <U+3003>\"", "'a '$'\\xE3\\x80\\x83'"},
        {"the Khitan filler, drawn as nothing", "a\U00016FE4 b", "\"a<U+16FE4> b\"",
         "a$'\\xF0\\x96\\xBF\\xA4'' b'"},
        // Inside Windows quotes a curly quote would read as the closing one; without them it reads
        // as nothing else. A POSIX shell's line shows every look-alike by code.
        {"curly quotes in a quoted argument", "say \u201Chi\u201D", "\"say <U+201C>hi<U+201D>\"",
         "'say '$'\\xE2\\x80\\x9C'hi$'\\xE2\\x80\\x9D'"},
        {"curly quotes in an argument without quotes", "\u201Chi\u201D", "\u201Chi\u201D",
         "$'\\xE2\\x80\\x9C'hi$'\\xE2\\x80\\x9D'"},
        // Visible, though outside ASCII: shown as they are.
        {"accents and emoji", "Žluťoučký 🙂", "\"Žluťoučký 🙂\"",
         "'Žluťoučký 🙂'"},

        // Bytes that are not UTF-8: no text shows them, so they are written by their value.
        {"a Latin-1 letter", "caf\xe9.pdf", "\"caf<0xE9>.pdf\"", "caf$'\\xE9'.pdf"},
        {"a stray continuation byte",
         "a\x80"
         "b",
         "\"a<0x80>b\"", "a$'\\x80'b"},
        {"a cut sequence at the end", "x\xe2\x80", "\"x<0xE2><0x80>\"", "x$'\\xE2\\x80'"},
        {"an overlong slash",
         "a\xc0\xaf"
         "b",
         "\"a<0xC0><0xAF>b\"", "a$'\\xC0\\xAF'b"},
        // A Windows name's surrogate without its partner, as the Windows layer writes it.
        {"a surrogate's bytes", "s\xed\xa0\x80", "\"s<U+D800>\"", "s$'\\xED\\xA0\\x80'"},
        {"a trail surrogate's bytes before a letter", "\xed\xb0\x80z", "\"<U+DC00>z\"",
         "$'\\xED\\xB0\\x80'z"},
        {"a byte 0xFF before a hidden character", "\xff\u202E", "\"<0xFF><U+202E>\"",
         "$'\\xFF\\xE2\\x80\\xAE'"},
        {"an overlong two-byte sequence", "a\xc1\xbf", "\"a<0xC1><0xBF>\"", "a$'\\xC1\\xBF'"},
        {"an overlong three-byte sequence", "a\xe0\x9f\xbf", "\"a<0xE0><0x9F><0xBF>\"",
         "a$'\\xE0\\x9F\\xBF'"},
        {"an overlong four-byte sequence", "a\xf0\x8f\xbf\xbf", "\"a<0xF0><0x8F><0xBF><0xBF>\"",
         "a$'\\xF0\\x8F\\xBF\\xBF'"},
        {"the last surrogate's bytes", "s\xed\xbf\xbf", "\"s<U+DFFF>\"", "s$'\\xED\\xBF\\xBF'"},
        {"past the last character", "a\xf4\x90\x80\x80", "\"a<0xF4><0x90><0x80><0x80>\"",
         "a$'\\xF4\\x90\\x80\\x80'"},
        {"a lead byte past the four-byte ones", "a\xf5\x80\x80\x80",
         "\"a<0xF5><0x80><0x80><0x80>\"", "a$'\\xF5\\x80\\x80\\x80'"},

        // Each end of the lengths UTF-8 has, and around the surrogates: text like any other.
        {"the last two-byte character", "a\u07FF", "a\u07FF", "'a\u07FF'"},
        {"the first three-byte character", "a\u0800", "a\u0800", "'a\u0800'"},
        {"the last character before the surrogates", "a\uD7FF", "a\uD7FF", "'a\uD7FF'"},
        {"the first character after the surrogates", "a\uE000", "a\uE000", "'a\uE000'"},
        {"the first four-byte character", "a\U00010000", "a\U00010000", "'a\U00010000'"},
        {"the last character", "a\U0010FFFF", "a\U0010FFFF", "'a\U0010FFFF'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The plain word after the argument shows that every quote opened for a code is closed
        // again.
        const CommandLine command{"tool", {row.argument, "next"}};
        EXPECT_EQ(command.text(windowsConventions()), "tool " + row.windows + " next");
        EXPECT_EQ(command.text(linuxConventions()), "tool " + row.posix + " next");
        // What starts is unchanged.
        EXPECT_EQ(command.windowsText(), "tool " + quoteWindowsArgument(row.argument) + " next");
    }
    // The program too; on Linux always quoted, so no piece of it reads as grammar.
    const CommandLine program{"a=b\u202E", {}};
    // The visible part a=b gets quotes of its own; as an argument it would stand bare.
    EXPECT_EQ(program.text(linuxConventions()), "'a=b'$'\\xE2\\x80\\xAE'");
    EXPECT_EQ(program.text(windowsConventions()), "\"a=b<U+202E>\"");
    // A curly quote in the program's path, in its quotes and without them.
    const CommandLine quotedProgram{"C:\\Program Files\\\u201Cx\u201D.exe", {}};
    EXPECT_EQ(quotedProgram.text(windowsConventions()),
              "\"C:\\Program Files\\<U+201C>x<U+201D>.exe\"");
    const CommandLine plainProgram{"C:\\T\\\u201Cx\u201D.exe", {}};
    EXPECT_EQ(plainProgram.text(windowsConventions()), "C:\\T\\\u201Cx\u201D.exe");
}

TEST(CommandLineTest, WithoutHiddenCharactersTheShownTextIsThePlatformsText) {
    std::vector<std::string> visible;
    for (const std::string& argument : awkwardArguments()) {
        // Accents, the combining mark and the emoji stay in the list, which also checks that they
        // aren't mistaken for hidden characters.
        if (argument.find_first_of("\t\n") == std::string::npos) {
            visible.push_back(argument);
        }
    }
    const CommandLine command{"/opt/Korvalen/Pellomar/pel lomar", visible};
    EXPECT_EQ(command.text(linuxConventions()), command.posixText());
    EXPECT_EQ(command.text(windowsConventions()), command.windowsText());
}

// shownWords() must find the borders between words in finished text, where blanks also occur
// inside quotes. The programs bring in a blank, an apostrophe and a hidden character, so the first
// cut is tested under each kind of quoting.
TEST(CommandLineTest, ShownTextCutsIntoTheProgramAndEachArgument) {
    std::vector<std::string> arguments = awkwardArguments();
    arguments.insert(arguments.end(), namesShownByCode().begin(), namesShownByCode().end());
    for (const Conventions* conventions : {&windowsConventions(), &linuxConventions()}) {
        for (const std::string& program : {std::string("C:\\Program Files\\pel lomar.exe"),
                                           std::string("it's"), std::string("a\u202E b")}) {
            const CommandLine command{program, arguments};
            // Kept in a variable because the words are views into this string and are used until
            // the end of the loop body.
            const std::string text = command.text(*conventions);
            const auto words = shownWords(text, conventions->platform);
            // Has to stop the test on a mismatch, since the loop below indexes one word for each
            // argument after the program.
            ASSERT_EQ(words.size(), arguments.size() + 1) << text;
            EXPECT_EQ(std::string(words[0]), command.text(*conventions).substr(0, words[0].size()));
            for (std::size_t i = 0; i < arguments.size(); ++i) {
                // Each word is where its argument alone would be.
                const CommandLine upTo{
                    program,
                    {arguments.begin(), arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1}};
                // Compares with a command that ends at this argument, not with the argument quoted
                // alone, because its Windows form can depend on the quote marks written before it.
                // For the first argument the shorter text must end in a blank and plain.pdf.
                EXPECT_TRUE(upTo.text(*conventions).ends_with(" " + std::string(words[i + 1])))
                    << upTo.text(*conventions) << " | " << words[i + 1];
            }
        }
    }
}

// A file name that starts with "-" would be read as an option, so it gets the current folder in
// front: -s becomes .\-s or ./-s. A leading blank already prevents that, so " -s" stays as it is.
// A Linux program without any "/" gets "./", because a shell would otherwise search PATH for it;
// C:\T\-s counts as such a name there, since a backslash doesn't separate folders on Linux.
TEST(CommandLineTest, NamesAreWrittenSoThatTheyNameTheFileAndNothingElse) {
    struct Row {
        std::string name;
        std::string windowsArgument, linuxArgument, windowsProgram, linuxProgram;
    };
    const std::vector<Row> rows{
        {"-s", ".\\-s", "./-s", "-s", "./-s"},
        {"--help.fdf", ".\\--help.fdf", "./--help.fdf", "--help.fdf", "./--help.fdf"},
        {"pellomar", "pellomar", "pellomar", "pellomar", "./pellomar"},
        {"a-b.pdf", "a-b.pdf", "a-b.pdf", "a-b.pdf", "./a-b.pdf"},
        {"C:\\T\\-s", "C:\\T\\-s", "C:\\T\\-s", "C:\\T\\-s", "./C:\\T\\-s"},
        {"/srv/t/-s", "/srv/t/-s", "/srv/t/-s", "/srv/t/-s", "/srv/t/-s"},
        {"dir/pellomar", "dir/pellomar", "dir/pellomar", "dir/pellomar", "dir/pellomar"},
        {" -s", " -s", " -s", " -s", "./ -s"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(fileArgument(row.name, windowsConventions()), row.windowsArgument);
        EXPECT_EQ(fileArgument(row.name, linuxConventions()), row.linuxArgument);
        EXPECT_EQ(programPath(row.name, windowsConventions()), row.windowsProgram);
        EXPECT_EQ(programPath(row.name, linuxConventions()), row.linuxProgram);
    }
}

// The same command gets either platform's quotes, depending only on the conventions passed in and
// not on the system the test runs on.
TEST(CommandLineTest, TextFollowsTheConventions) {
    const CommandLine command{"tool", {"a b"}};
    EXPECT_EQ(command.text(windowsConventions()), "tool \"a b\"");
    EXPECT_EQ(command.text(linuxConventions()), "tool 'a b'");
}

}  // namespace
}  // namespace pellomar
