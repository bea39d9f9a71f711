#pragma once

#include <array>
#include <string>
#include <string_view>

namespace pellomar {

enum class Platform { Windows, Linux };

// What differs between the platforms. The host hands the core the conventions of its own
// platform, so the core's Windows behaviour can be exercised on Linux and the other way round.
struct Conventions {
    Platform platform;
    char separator;                             // used when joining a folder and a name
    std::string toolName;                       // field 0 at creation
    std::array<std::string, 4> installFolders;  // tried in this order, each ending in a separator
    std::string filterList;                     // Open dialog filters, "description|pattern|..."

    // Folder, one separator, name: never looks for a separator that is already there.
    std::string join(std::string_view folder, std::string_view name) const;
    bool isAbsolute(std::string_view path) const;
    // Whether the path may name the tool. On Windows only a name ending in ".exe" or ".com":
    // cmd.exe, given the shown line, tries the executable extensions on any other name, so
    // "C:\T\pellomar" would run "C:\T\pellomar.bat" beside it.
    bool isProgramName(std::string_view path) const;
};

const Conventions& windowsConventions();
const Conventions& linuxConventions();

}  // namespace pellomar
