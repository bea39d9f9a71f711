// Stands in for the Pellomar tool: records the arguments it was started with, beside itself.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/argument_record.h"

int main(int argc, char** argv) {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return 2;
    }
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto record = self.parent_path() / pellomar::testing::argumentRecordName;
    return pellomar::testing::writeArgumentRecord(record, arguments) ? 0 : 1;
}
