/*
 * Checks the path and file queries of the POSIX host against real files, folders and links in a
 * scratch folder. The fixture makes that folder the current directory, so a relative name and its
 * absolute form can be held against the same expected text. Table tests carry on after a failed
 * row and print its name; links and permissions that a test needs are set up before its loop runs.
 */
#include "host/posix/posix_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace pellomar::posix {
namespace {

namespace fs = std::filesystem;

// A fresh folder that is also the current directory while the test runs.
class PosixFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Read before the change below. The current directory belongs to the whole process, so
        // without TearDown it would carry over into the next test. TearDown also runs before
        // `scratch_` is destroyed, so the process has left the folder by then.
        previous_ = fs::current_path();
        scratch_.makeFolder("sub folder");
        scratch_.writeFile("a file.pdf", "%PDF");
        scratch_.writeFile("sub folder/inner.txt");
        fs::current_path(scratch_.path());
    }
    void TearDown() override { fs::current_path(previous_); }

    std::string root() const { return scratch_.path().string(); }

  private:
    fs::path previous_;
    testing::ScratchFolder scratch_{"files"};
};

TEST_F(PosixFilesTest, OnlyAFileExistsNeverAFolder) {
    struct Row {
        const char* name;
        std::string path;
        bool exists;
    };
    // The last two false rows are the easy ones to get wrong: a path that goes on through a
    // regular file names nothing, and an empty path must not pass for the current directory.
    const std::vector<Row> rows{
        {"absolute file", root() + "/a file.pdf", true},
        {"relative file", "a file.pdf", true},
        {"relative file in a folder", "sub folder/inner.txt", true},
        {"absolute folder", root() + "/sub folder", false},
        {"relative folder", "sub folder", false},
        {"current directory", ".", false},
        {"missing file", "missing.pdf", false},
        {"a file's name used as a folder", "a file.pdf/x", false},
        {"empty path", "", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(fileExists(row.path), row.exists) << row.name;
    }
}

TEST_F(PosixFilesTest, RelativePathsAreResolvedAgainstTheCurrentDirectoryAndFolded) {
    const std::string parent = fs::path(root()).parent_path().string();
    struct Row {
        const char* name;
        std::string path;
        std::string absolute;
    };
    // Neither Sig2FormFile.txt nor x.txt is created here: a name needs no file behind it to get a
    // full form. A trailing separator is dropped, except where the root is all there is, and going
    // up from the root stays there, so "/../../etc" gives "/etc".
    const std::vector<Row> rows{
        {"bare name", "Sig2FormFile.txt", root() + "/Sig2FormFile.txt"},
        {"dot", "./a file.pdf", root() + "/a file.pdf"},
        {"into a folder and out again", "sub folder/../a file.pdf", root() + "/a file.pdf"},
        {"up one", "../x.txt", parent + "/x.txt"},
        {"repeated separators", "sub folder//inner.txt", root() + "/sub folder/inner.txt"},
        {"trailing separator", "sub folder/", root() + "/sub folder"},
        {"empty", "", root()},
        {"absolute, folded", "/tmp//x/./y/../z", "/tmp/x/z"},
        {"above the root", "/../../etc", "/etc"},
        {"the root", "/", "/"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(absolutePath(row.path), row.absolute) << row.name;
    }
}

TEST_F(PosixFilesTest, UpAfterASymbolicLinkIsTheParentOfItsTarget) {
    fs::create_directories(root() + "/sub folder/deeper");
    fs::create_directory_symlink(root() + "/sub folder/deeper", root() + "/link");
    struct Row {
        const char* name;
        std::string path;
        std::string absolute;
    };
    // The link leads to "sub folder/deeper", so "link/.." is "sub folder" and "link/../inner.txt"
    // is the file in it. Folding the text alone would give inner.txt directly under the root
    // folder. Only where the part before ".." does not exist is the text folded.
    const std::vector<Row> rows{
        {"up from the link", "link/../inner.txt", root() + "/sub folder/inner.txt"},
        {"up, then on", "link/../deeper/./x.txt", root() + "/sub folder/deeper/x.txt"},
        {"absolute", root() + "/link/../inner.txt", root() + "/sub folder/inner.txt"},
        {"up twice", "link/../../a file.pdf", root() + "/a file.pdf"},
        {"a folder that is not there, folded by its text", "none/../a file.pdf",
         root() + "/a file.pdf"},
        {"a relative link", "relative link/../inner.txt", root() + "/sub folder/inner.txt"},
        {"a link to a link", "link to link/../inner.txt", root() + "/sub folder/inner.txt"},
        {"up through a link twice", "link/../deeper/../../a file.pdf", root() + "/a file.pdf"},
    };
    // The rows hold only text, so these links can follow the table as long as they precede the
    // loop. A relative target is read from the folder that holds the link, here the scratch
    // folder.
    fs::create_directory_symlink("sub folder/deeper", root() + "/relative link");
    fs::create_directory_symlink("link", root() + "/link to link");
    for (const Row& row : rows) {
        EXPECT_EQ(absolutePath(row.path), row.absolute) << row.name;
    }
}

TEST_F(PosixFilesTest, APathTheSystemCannotResolveHasNoFullForm) {
    fs::create_directory_symlink("loop", root() + "/loop");
    fs::create_directories(root() + "/sub folder/deeper");
    fs::create_symlink(root() + "/a file.pdf", root() + "/file link");
    // In turn: a link to itself, a missing folder, and ".." after a regular file, once through a
    // link and once directly. absolutePath folds the second by its text; resolvedPath gives
    // nothing instead of guessing.
    const std::vector<std::string> paths{"loop/../a file.pdf", "none/../a file.pdf",
                                         "file link/../a file.pdf", "a file.pdf/.."};
    for (const std::string& path : paths) {
        EXPECT_EQ(resolvedPath(path), std::nullopt) << path;
    }
    // A ".." that can be followed still resolves, so the empty results above are not a refusal of
    // every "..".
    EXPECT_EQ(resolvedPath("sub folder/deeper/../inner.txt"), root() + "/sub folder/inner.txt");
}

TEST_F(PosixFilesTest, CurrentDirectoryIsTheProcesssOwn) {
    EXPECT_EQ(currentDirectory(), root());
    // Moving and asking again shows that the answer follows the process and is not kept from the
    // first call.
    fs::current_path("/");
    EXPECT_EQ(currentDirectory(), "/");
}

TEST_F(PosixFilesTest, ApplicationDirectoryHoldsThisProgram) {
    const std::string folder = applicationDirectory();
    EXPECT_TRUE(folder.starts_with('/'));
    EXPECT_FALSE(folder.ends_with('/'));
    // Ties the test to the name of its own binary. The current directory is the scratch folder
    // here, so the program's folder cannot have been taken from it.
    EXPECT_TRUE(fileExists(folder + "/posix_host_tests"));
}

TEST_F(PosixFilesTest, AFolderIsWritableWhenAFileCouldBeCreatedThere) {
    fs::create_directory(root() + "/locked");
    // Read and search permission without write: the folder can be listed and entered, but no file
    // can be created in it.
    fs::permissions(root() + "/locked", fs::perms::owner_read | fs::perms::owner_exec);
    struct Row {
        const char* name;
        std::string folder;
        bool writable;
    };
    std::vector<Row> rows{
        {"a folder of the user's", root(), true},
        {"relative", "sub folder", true},
        {"missing", root() + "/missing", false},
        {"a file", root() + "/a file.pdf", false},
        {"empty", "", false},
    };
    // Write permission does not bind root.
    if (::geteuid() != 0) {
        rows.push_back({"without write permission", root() + "/locked", false});
    }
    for (const Row& row : rows) {
        EXPECT_EQ(folderIsWritable(row.folder), row.writable) << row.name;
    }
    // Reached even when a row fails, since EXPECT_EQ does not end the test.
    fs::permissions(root() + "/locked", fs::perms::owner_all);
}

}  // namespace
}  // namespace pellomar::posix
