#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar::testing {

// The stand-in tool writes each argument it receives on its own line of this file, in its own
// folder. Backslash, CR and LF are escaped (\\, \r, \n) so that any argument fits on a line.
inline constexpr const char* argumentRecordName = "arguments.txt";

std::string encodeArgument(std::string_view argument);
std::string decodeArgument(std::string_view line);

// Writes the record atomically (a temporary file, then a rename), so a reader never sees half.
bool writeArgumentRecord(const std::filesystem::path& file,
                         const std::vector<std::string>& arguments);
std::optional<std::vector<std::string>> readArgumentRecord(const std::filesystem::path& file);

// Polls for the record of a tool that was started without waiting.
std::optional<std::vector<std::string>> waitForArgumentRecord(
    const std::filesystem::path& file,
    std::chrono::milliseconds timeout = std::chrono::seconds(20));

}  // namespace pellomar::testing
