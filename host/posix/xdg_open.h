#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace pellomar::posix {

// Result codes in the shell's terms: over 32 is success.
inline constexpr std::int32_t openedDocument = 42;
inline constexpr std::int32_t documentNotFound = 2;  // ERROR_FILE_NOT_FOUND
inline constexpr std::int32_t noOpener = 31;         // SE_ERR_NOASSOC
inline constexpr std::int32_t notADocument = 5;      // SE_ERR_ACCESSDENIED

// Passes a moment between two looks at the opener; false ends the waiting at once.
using Pause = std::function<bool(std::chrono::milliseconds)>;
bool sleepFor(std::chrono::milliseconds moment);

// Hands the file to `xdg-open`, started with argv from the absolute folders of PATH, never
// through a shell. The wait works whatever SIGCHLD was left at by whoever started us. A missing
// file gives documentNotFound; a file the desktop would run rather than show (a launcher, a
// program by its name, anything with an execute bit) gives notADocument, judged by its names and
// mode alone, never read; an opener that cannot start or exits with an error gives
// noOpener. Some openers run the application in the foreground: one still running after
// `patience`, or when `pause` ends the waiting, counts as success and is reaped when it ends,
// so it never stays a zombie.
std::int32_t openWithXdgOpen(const std::string& file,
                             std::chrono::milliseconds patience = std::chrono::seconds(3),
                             const Pause& pause = sleepFor);

}  // namespace pellomar::posix
