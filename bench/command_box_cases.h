#pragma once

// The command lines both command box benchmarks show: one output name of 1,000, 10,000 and
// 100,000 characters of each kind, in a run's command otherwise as usual, and the table they print.
#include <cstdio>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/conventions.h"

namespace pellomar::bench {

struct BoxCase {
    const char* kind;
    std::size_t characters;
    std::string shown;  // the command line as the box gets it
};

inline std::vector<BoxCase> boxCases(const Conventions& conventions) {
    struct Kind {
        const char* name;
        const char* piece;  // UTF-8, `count` characters
        std::size_t count;
    };
    const Kind kinds[] = {{"plain", "x", 1},
                          {"CJK", "\xE6\xBC\xA2", 1},
                          {"combining marks", "e\xCC\x81", 2},
                          {"U+200B", "\xE2\x80\x8B", 1}};
    const bool windows = conventions.platform == Platform::Windows;
    const std::string folder = windows ? "C:\\T\\" : "/home/t/";
    const std::string tool =
        (windows ? "C:\\Korvalen\\Pellomar\\" : "/opt/Korvalen/Pellomar/") + conventions.toolName;
    std::vector<BoxCase> cases;
    for (const Kind& kind : kinds) {
        for (const std::size_t characters : {1000u, 10000u, 100000u}) {
            std::string name;
            for (std::size_t i = 0; i < characters; i += kind.count) {
                name += kind.piece;
            }
            CommandLine command{tool, {"-s", "-o", folder + name}};
            command.add(folder + "FDF_demo.pdf");
            command.add(folder + "FDF_demo.fdf");
            cases.push_back({kind.name, characters, command.text(conventions)});
        }
    }
    return cases;
}

// The command lines of the box's pictures: the worked example (its tool in the first install
// folder, log and output in the current folder, the samples beside the program), and a long
// demo line whose tool lies in a folder with a blank and a quote, with every option.
inline std::string demoCommand(const Conventions& conventions, bool everyOption) {
    const bool windows = conventions.platform == Platform::Windows;
    const std::string samples = windows ? "C:\\T\\" : "/opt/Korvalen/PellomarTester/";
    const std::string work = windows ? "C:\\Work\\" : "/home/tester/Work/";
    if (!everyOption) {
        const std::string tool =
            (windows ? "C:\\Korvalen\\Pellomar\\" : "/opt/Korvalen/Pellomar/") +
            conventions.toolName;
        return CommandLine{tool,
                           {"-l", work + "pellomar.txt", "-s", "-o", samples + "PellomarOutput.pdf",
                            samples + "FDF_demo.pdf", samples + "FDF_demo.fdf"}}
            .text(conventions);
    }
    const std::string tool =
        (windows ? "C:\\Users\\tester\\my tools\\it's\\" : "/home/tester/my tools/it's/") +
        conventions.toolName;
    return CommandLine{
        tool,
        {"-p", "-l", work + "pellomar run log.txt", "-s", "-f", samples + "Sig2FormFile.txt", "-o",
         work + "Pellomar Output.pdf", samples + "FDF_demo.pdf", samples + "FDF_demo.fdf"}}
        .text(conventions);
}

inline void printBoxHeading(const char* platform) {
    std::printf("%-26s %10s %10s %11s %11s\n", (std::string(platform) + ", command box").c_str(),
                "characters", "shown", "open (ms)", "reflow (ms)");
}

inline void printBoxRow(const BoxCase& row, std::size_t shownUnits, double openMs,
                        double reflowMs) {
    std::printf("%-26s %10zu %10zu %11.1f %11.1f\n", row.kind, row.characters, shownUnits, openMs,
                reflowMs);
    std::fflush(stdout);
}

}  // namespace pellomar::bench
