/*
 * Answers path questions from the text alone, without touching the disk, and holds the two sets of
 * platform rules. Each answer follows the set's own `platform`, not the system the code runs on.
 * Both sets are built at first use and shared from then on, so references to them stay valid until
 * the program exits.
 */
#include "core/conventions.h"

namespace pellomar {

// A separator the folder already ends in is kept: on Linux "/" and "a" give "//a".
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

bool isWindowsAbsolute(std::string_view path) {
    // The size test comes first, so the indexes stay in range. "C:\a" and "C:/a" pass; "C:a",
    // which depends on that drive's current folder, does not.
    const bool driveRoot = path.size() >= 3 && isAsciiLetter(path[0]) && path[1] == ':' &&
                           (path[2] == '\\' || path[2] == '/');
    const bool unc = path.starts_with("\\\\");
    return driveRoot || unc;
}

// Compared letter for letter as ASCII, so no locale's case rules come in.
bool endsWithIgnoringCase(std::string_view text, std::string_view ending) {
    if (text.size() < ending.size()) {
        return false;
    }
    const std::string_view tail = text.substr(text.size() - ending.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        // Only `text` is folded, so `ending` must come in lower case.
        const char c = tail[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != ending[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool Conventions::isProgramName(std::string_view path) const {
    if (platform == Platform::Windows) {
        return endsWithIgnoringCase(path, ".exe") || endsWithIgnoringCase(path, ".com");
    }
    return true;
}

bool Conventions::isAbsolute(std::string_view path) const {
    if (platform == Platform::Windows) {
        return isWindowsAbsolute(path);
    }
    return path.starts_with('/');
}

const Conventions& windowsConventions() {
    // The filter pairs stand in the order FilterIndex counts them: the third pair, PDF, is
    // PdfFilter = 3.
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
