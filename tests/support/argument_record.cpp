/*
 * Passes a program's arguments to another process through a text file with one escaped argument
 * per line. The writer fills a side file and renames it into place, and the waiting reader retries
 * until the final name can be opened. Encoding and decoding mirror each other and must change
 * together.
 */
#include "tests/support/argument_record.h"

#include <fstream>
#include <sstream>
#include <thread>

namespace pellomar::testing {

std::string encodeArgument(std::string_view argument) {
    std::string line;
    for (const char c : argument) {
        switch (c) {
            case '\\':
                line += "\\\\";
                break;
            case '\n':
                line += "\\n";
                break;
            case '\r':
                line += "\\r";
                break;
            default:
                line += c;
        }
    }
    return line;
}

std::string decodeArgument(std::string_view line) {
    std::string argument;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\' || i + 1 == line.size()) {
            argument += line[i];
            continue;
        }
        // Reading in pairs keeps an escaped backslash before an n apart from a line feed. A lone
        // backslash at the end has no partner and was kept above.
        const char escaped = line[++i];
        argument += escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped;
    }
    return argument;
}

bool writeArgumentRecord(const std::filesystem::path& file,
                         const std::vector<std::string>& arguments) {
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        // Binary mode keeps Windows from writing each LF as CR LF.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        for (const auto& argument : arguments) {
            out << encodeArgument(argument) << '\n';
        }
        if (!out.flush()) {
            return false;
        }
    }
    std::error_code error;
    // The block above has closed the stream, as Windows refuses to rename a file that is still
    // open this way.
    std::filesystem::rename(partial, file, error);
    return !error;
}

std::optional<std::vector<std::string>> readArgumentRecord(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // An empty file gives an empty list, meaning no arguments, while nullopt means no record yet.
    std::vector<std::string> arguments;
    std::string line;
    while (std::getline(in, line)) {
        arguments.push_back(decodeArgument(line));
    }
    return arguments;
}

std::optional<std::vector<std::string>> waitForArgumentRecord(const std::filesystem::path& file,
                                                              std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (auto arguments = readArgumentRecord(file)) {
            return arguments;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

}  // namespace pellomar::testing
