/*
 * Collects the process ids of ended children by walking the per-thread child lists under /proc and
 * reading the state letter from each child's stat line.
 */
#include "tests/support/zombie_children.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace pellomar::testing {

std::vector<int> zombieChildren() {
    std::vector<int> zombies;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream children(task.path() / "children");
        int pid = 0;
        while (children >> pid) {
            std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
            std::string line;
            std::getline(stat, line);
            // The state follows the command name, which may itself hold blanks and parentheses.
            const std::size_t end = line.rfind(')');
            // In "12 (sh) Z 1" the parenthesis sits at 6 and the state at 8; a child gone
            // meanwhile leaves the line empty and is passed over.
            if (end != std::string::npos && line.compare(end + 2, 1, "Z") == 0) {
                zombies.push_back(pid);
            }
        }
    }
    return zombies;
}

}  // namespace pellomar::testing
