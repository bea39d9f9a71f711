/*
 * Supplies each platform's path rules and fixed values as one shared set, built on the first call
 * and handed out by reference. The member functions go by the set they are called on, not by the
 * system they run on, so Windows paths can be judged on Linux too.
 */
#include "core/conventions.h"

namespace pellomar {

// The separator goes in unconditionally: an empty folder and "a" give "/a" on Linux.
std::string Conventions::join(std::string_view folder, std::string_view name) const {
    std::string joined(folder);
    joined += separator;
    joined += name;
    return joined;
}

namespace {

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// C:\a, C:/a and \\host\a count as absolute. C:a and \a do not, since Windows completes them from
// a current folder or drive.
bool isWindowsAbsolute(std::string_view path) {
    const bool driveRoot = path.size() >= 3 && isAsciiLetter(path[0]) && path[1] == ':' &&
                           (path[2] == '\\' || path[2] == '/');
    const bool unc = path.starts_with("\\\\");
    return driveRoot || unc;
}

}  // namespace

bool Conventions::isAbsolute(std::string_view path) const {
    if (platform == Platform::Windows) {
        return isWindowsAbsolute(path);
    }
    return path.starts_with('/');
}

const Conventions& windowsConventions() {
    // The values are matched by position, so their order here must follow that of Conventions.
    static const Conventions conventions{
        Platform::Windows,
        '\\',
        "pellomar.exe",
        {"C:\\Korvalen\\Pellomar\\", "C:\\Program Files\\Korvalen\\Pellomar\\",
         "D:\\Korvalen\\Pellomar\\", "D:\\Program Files\\Korvalen\\Pellomar\\"},
        "All Files (*.*)|*.*|EXE Files (*.exe)|*.exe|PDF Files (*.pdf)|*.pdf|"
        "FDF Files (*.fdf)|*.fdf|Text Files (*.txt)|*.txt|",
    };
    return conventions;
}

const Conventions& linuxConventions() {
    // "*" rather than "*.*": the Qt dialog's "*.*" would hide names without a dot.
    static const Conventions conventions{
        Platform::Linux,
        '/',
        "pellomar",
        {"/opt/Korvalen/Pellomar/", "/usr/local/Korvalen/Pellomar/", "/usr/local/bin/",
         "/usr/bin/"},
        "All Files (*)|*|Programs (*)|*|PDF Files (*.pdf)|*.pdf|FDF Files (*.fdf)|*.fdf|"
        "Text Files (*.txt)|*.txt|",
    };
    return conventions;
}

}  // namespace pellomar
