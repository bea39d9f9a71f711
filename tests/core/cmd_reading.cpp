/*
 * Scans the line once, tracking quotes, and refuses it at the first character cmd.exe would act
 * on.
 */
#include "tests/core/cmd_reading.h"

namespace pellomar::testing {

bool cmdHandsOverUnchanged(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\r' || c == '\n') {
            return false;
        }
        // Quotes make no difference here, and a percent sign that ends the line is refused too.
        if (c == '%' && (i + 1 == line.size() || line[i + 1] != '"')) {
            return false;
        }
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && std::string_view("&|<>^()").find(c) != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

}  // namespace pellomar::testing
