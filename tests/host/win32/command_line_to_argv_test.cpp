// The real CommandLineToArgvW reads our command line text back as the same program and
// arguments, awkward ones included.
#include <gtest/gtest.h>

#include "core/command_line.h"
#include "tests/host/win32/windows_argv.h"

namespace pellomar {
namespace {

// The name ends up as the last part of the test's name, so it must be unique among the rows and
// made of letters, digits and underscores.
struct RoundTrip {
    const char* name;
    CommandLine command;
};

class CommandLineToArgvTest : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(CommandLineToArgvTest, GivesBackTheProgramAndEveryArgument) {
    const CommandLine& command = GetParam().command;
    // The program goes first, as argv[0], so one comparison covers it and the number of arguments.
    // The EmptyArguments row must come back as four entries: a dropped empty argument shows as a
    // shorter list.
    std::vector<std::string> expected{command.program};
    expected.insert(expected.end(), command.arguments.begin(), command.arguments.end());
    EXPECT_EQ(testing::windowsArgv(command.windowsText()), expected) << command.windowsText();
}

INSTANTIATE_TEST_SUITE_P(
    AwkwardArguments, CommandLineToArgvTest,
    ::testing::Values(
        RoundTrip{"PlainPaths",
                  {"C:\\Korvalen\\Pellomar\\pellomar.exe",
                   {"-l", "C:\\Work\\pellomar.txt", "-s", "-o", "C:\\T\\PellomarOutput.pdf",
                    "C:\\T\\FDF_demo.pdf", "C:\\T\\FDF_demo.fdf"}}},
        RoundTrip{"ProgramInProgramFiles",
                  {"C:\\Program Files\\Korvalen\\Pellomar\\pellomar.exe", {"C:\\T\\a.pdf"}}},
        RoundTrip{"Blanks", {"C:\\tool.exe", {"C:\\My Files\\in put.pdf", " lead", "trail "}}},
        RoundTrip{"EmbeddedQuotes", {"C:\\tool.exe", {"say \"hi\"", "\"", "a\"b", "\"\""}}},
        RoundTrip{"TrailingBackslashes",
                  {"C:\\tool.exe", {"C:\\Out Dir\\", "C:\\Out\\", "x\\\\", "with blank\\\\"}}},
        RoundTrip{"BackslashesBeforeQuotes", {"C:\\tool.exe", {"a\\\"b", "a\\\\\"b", "\\\""}}},
        RoundTrip{"EmptyArguments", {"C:\\tool.exe", {"", "-o", ""}}},
        RoundTrip{"TabsAndNewlines", {"C:\\tool.exe", {"a\tb", "line\none", "v\vt"}}},
        RoundTrip{"InjectionLookalike", {"C:\\tool.exe", {"in.pdf -o C:\\evil.pdf"}}},
        RoundTrip{"CharactersCmdTakesAsItsOwn",
                  {"C:\\a&b (x)\\tool.exe",
                   {"C:\\work\\a&b.pdf", "%PATH%.pdf", "100%", "%%", "a^b|c<d>e", "(x)!y!",
                    "a\"b&c", "q\" & \\", "%\\"}}},
        RoundTrip{"OutsideTheAnsiCodePage",
                  {"C:\\Grüße\\tool.exe", {"Ελληνικά.pdf", "日本語 名前.fdf"}}}),
    [](const ::testing::TestParamInfo<RoundTrip>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace pellomar
