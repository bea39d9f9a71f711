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
