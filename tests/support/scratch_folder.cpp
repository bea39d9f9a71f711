#include "tests/support/scratch_folder.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace pellomar::testing {

namespace fs = std::filesystem;

namespace {

fs::path fromUtf8(const std::string& text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

std::string toUtf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// A folder made here and now, under a name no one else holds: creating it is the test, so a
// name taken by another run is simply drawn again.
fs::path makeUniqueFolder(const fs::path& parent) {
    std::random_device seed;
    std::mt19937_64 draw(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path candidate =
            parent / ("pellomar-tests-" + std::to_string(draw() % 1000000000));
        if (fs::create_directory(candidate)) {
            fs::permissions(candidate, fs::perms::owner_all);
            return candidate;
        }
    }
    throw std::runtime_error("cannot make a scratch folder in " + parent.string());
}

class PrivateRoot {
  public:
    // TMPDIR on POSIX, TMP or TEMP on Windows, so a caller can put a whole run where it wants.
    PrivateRoot() : path_(makeUniqueFolder(fs::canonical(fs::temp_directory_path()))) {}
    ~PrivateRoot() { removeTree(path_); }
    PrivateRoot(const PrivateRoot&) = delete;
    PrivateRoot& operator=(const PrivateRoot&) = delete;

    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

}  // namespace

const fs::path& privateScratchRoot() {
    static const PrivateRoot root;
    return root.path();
}

namespace {

// Only the owner may write a folder made here, whatever the umask: a script in a folder others
// may write is no tool the tester starts.
void makeFolders(const fs::path& folder, const fs::path& within) {
    fs::create_directories(folder);
    for (fs::path made = folder; made != within && made.has_relative_path();
         made = made.parent_path()) {
        fs::permissions(made, fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
}

}  // namespace

ScratchFolder::ScratchFolder(const std::string& name)
    : path_(privateScratchRoot() / fromUtf8(name)) {
    removeTree(path_);
    makeFolders(path_, privateScratchRoot());
}

ScratchFolder::~ScratchFolder() {
    removeTree(path_);
}

fs::path ScratchFolder::inside(const std::string& name) const {
    return path_ / fromUtf8(name);
}

std::string ScratchFolder::at(const std::string& name) const {
    return toUtf8(inside(name));
}

void ScratchFolder::writeFile(const std::string& name, const std::string& content) const {
    std::ofstream(inside(name), std::ios::binary) << content;
}

void ScratchFolder::makeFolder(const std::string& name) const {
    makeFolders(inside(name), path_);
}

void ScratchFolder::copyTool(const std::string& name) const {
    fs::copy_file(PELLOMAR_STAND_IN, inside(name), fs::copy_options::overwrite_existing);
    fs::permissions(inside(name), fs::perms::owner_all);
}

void ScratchFolder::writeScript(const std::string& name, const std::string& body) const {
    writeFile(name, "#!/bin/sh\n" + body + "\n");
    fs::permissions(inside(name), fs::perms::owner_all);
}

}  // namespace pellomar::testing
