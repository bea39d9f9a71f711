#pragma once

#include <filesystem>
#include <string>

namespace pellomar::testing {

// This test program's own folder for scratch files: made under TMPDIR (or the system's
// temporary folder) on first use, under a name no other run shares, and removed with everything
// in it when the program ends, whether its tests passed or not. What other runs or other
// programs leave in the temporary folder never shows inside it.
const std::filesystem::path& privateScratchRoot();

// A fresh folder of real files for one test, inside the private root; removed with everything
// below it, however deep, when the test ends. Names and paths are UTF-8 text.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The full path of a name inside the folder, as text.
    std::string at(const std::string& name) const;

    void writeFile(const std::string& name, const std::string& content = "x") const;
    void makeFolder(const std::string& name) const;
    // The stand-in tool under this name: a copy of its own, so its mode can change alone.
    void copyTool(const std::string& name) const;
    // An executable shell script with this body.
    void writeScript(const std::string& name, const std::string& body) const;

  private:
    std::filesystem::path inside(const std::string& name) const;

    std::filesystem::path path_;
};

// Removes a tree however deep, also where its paths are longer than the system takes at once.
void removeTree(const std::filesystem::path& path);

}  // namespace pellomar::testing
