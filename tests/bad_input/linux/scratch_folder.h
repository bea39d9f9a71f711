#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pellomar::testing {

// A folder of real files under the system's temporary folder, with the stand-in tool copied in.
// Removed with everything below it, however deep, when the test ends.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The full path of a name inside the folder, as text.
    std::string at(const std::string& name) const { return (path_ / name).string(); }

    void writeFile(const std::string& name, const std::string& content = "x") const;
    void makeFolder(const std::string& name) const;
    // The stand-in tool under this name: a copy of its own, so its mode can change alone.
    void copyTool(const std::string& name) const;
    void writeScript(const std::string& name, const std::string& body) const;

  private:
    std::filesystem::path path_;
};

// A file whose full path is exactly `length` characters: nested folders of at most 200
// characters (a name may hold 255 bytes), then a leaf ending in `ending`. Built one folder at a
// time from descriptors, so it also exists where the whole path is longer than the system will
// take in one piece (PATH_MAX, 4096 with its NUL). With `linkTo`, the leaf is a hard link to it.
std::string makeDeepFile(const std::filesystem::path& base, std::size_t length,
                         const std::string& ending,
                         const std::filesystem::path& linkTo = std::filesystem::path());

// Removes a tree however deep, one folder at a time from descriptors.
void removeTree(const std::filesystem::path& path);

// The descriptors this process holds open.
int openDescriptorCount();

}  // namespace pellomar::testing
