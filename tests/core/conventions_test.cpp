/*
 * Checks both platforms' path and naming rules on any system, since each set of conventions is an
 * ordinary object that works on strings. The path tests run the same inputs through both sets,
 * which shows where the rules differ. The last test pins the tool names, folders and file filters
 * that differ by platform.
 */
#include "core/conventions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pellomar {
namespace {

// join() doesn't look at how the folder ends, so a root that already ends in a separator gets a
// second one: "/" gives "//FDF_demo.pdf".
TEST(ConventionsTest, JoinAddsOneSeparatorEvenAtARoot) {
    EXPECT_EQ(windowsConventions().join("C:\\T", "FDF_demo.pdf"), "C:\\T\\FDF_demo.pdf");
    EXPECT_EQ(windowsConventions().join("C:\\", "FDF_demo.pdf"), "C:\\\\FDF_demo.pdf");
    EXPECT_EQ(linuxConventions().join("/srv/t", "FDF_demo.pdf"), "/srv/t/FDF_demo.pdf");
    EXPECT_EQ(linuxConventions().join("/", "FDF_demo.pdf"), "//FDF_demo.pdf");
}

TEST(ConventionsTest, AbsolutePathsByEachPlatformsRule) {
    struct Row {
        std::string path;
        bool windows;
        bool linux_;
    };
    // A Windows path needs a drive letter, a colon and a slash of either kind, or two leading
    // backslashes. C:run.txt and \run.txt still depend on the current folder or drive, so they
    // aren't absolute. On Linux only a leading "/" counts.
    const std::vector<Row> rows{
        {"C:\\Logs\\run.txt", true, false},
        {"c:/logs/run.txt", true, false},
        {"\\\\server\\share\\run.txt", true, false},
        {"C:run.txt", false, false},
        {"\\run.txt", false, false},
        {"run.txt", false, false},
        {"logs\\run.txt", false, false},
        {"/tmp/run.txt", false, true},
        {"./run.txt", false, false},
        {"", false, false},
        {"1:\\run.txt", false, false},
        // Each end of the drive letters, what lies just outside, and the shortest root.
        {"A:\\run.txt", true, false},
        {"Z:\\run.txt", true, false},
        {"a:\\run.txt", true, false},
        {"z:/run.txt", true, false},
        {"@:\\run.txt", false, false},
        {"[:\\run.txt", false, false},
        {"`:\\run.txt", false, false},
        {"{:\\run.txt", false, false},
        {"C:\\", true, false},
        {"C:", false, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(windowsConventions().isAbsolute(row.path), row.windows) << row.path;
        EXPECT_EQ(linuxConventions().isAbsolute(row.path), row.linux_) << row.path;
    }
}

TEST(ConventionsTest, OnWindowsOnlyAnExeOrComNamesTheTool) {
    struct Row {
        std::string path;
        bool windows;
    };
    // The ending must be the last thing in the path, in any letter case: pellomar.exe.lnk ends in
    // something else, and in C:\T.exe\pellomar the ending belongs to a folder.
    const std::vector<Row> rows{
        {"C:\\T\\pellomar.exe", true},
        {"pellomar.exe", true},
        {"C:\\T\\PELLOMAR.EXE", true},
        {"C:\\T\\pellomar.Com", true},
        {"C:\\T\\pellomar", false},
        {"C:\\T\\pellomar.bat", false},
        {"C:\\T\\pellomar.CMD", false},
        {"C:\\T\\pellomar.exe.lnk", false},
        {"C:\\T\\pellomar.pif", false},
        {"C:\\T\\pellomar.scr", false},
        // Windows drops trailing dots and blanks when it opens the file; cmd.exe may not.
        {"C:\\T\\pellomar.exe.", false},
        {"C:\\T\\pellomar.exe ", false},
        {"C:\\T\\pellomar.exe\\", false},
        {"C:\\T.exe\\pellomar", false},
        {"C:\\T\\pellomarexe", false},
        {"", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(windowsConventions().isProgramName(row.path), row.windows) << row.path;
        // A Linux tool is whatever file can be run; the name says nothing.
        EXPECT_TRUE(linuxConventions().isProgramName(row.path)) << row.path;
    }
}

// The folders checked here end in a separator, so a file name can follow directly; join() would
// add another. A filter list is made of a label and a pattern in turn, each closed by "|",
// including the last. Programs come second on both platforms, but the Linux pattern is "*" because
// no ending marks a program there.
TEST(ConventionsTest, EachPlatformHasItsToolFoldersAndFilters) {
    const Conventions& windows = windowsConventions();
    EXPECT_EQ(windows.toolName, "pellomar.exe");
    EXPECT_EQ(windows.installFolders[1], "C:\\Program Files\\Korvalen\\Pellomar\\");
    EXPECT_EQ(windows.filterList,
              "All Files (*.*)|*.*|EXE Files (*.exe)|*.exe|PDF Files (*.pdf)|*.pdf|"
              "FDF Files (*.fdf)|*.fdf|Text Files (*.txt)|*.txt|");
    const Conventions& linux_ = linuxConventions();
    EXPECT_EQ(linux_.toolName, "pellomar");
    EXPECT_EQ(linux_.installFolders[3], "/usr/bin/");
    EXPECT_EQ(linux_.filterList,
              "All Files (*)|*|Programs (*)|*|PDF Files (*.pdf)|*.pdf|FDF Files (*.fdf)|*.fdf|"
              "Text Files (*.txt)|*.txt|");
}

}  // namespace
}  // namespace pellomar
