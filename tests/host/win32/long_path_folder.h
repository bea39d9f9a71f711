#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace pellomar::testing {

// A fresh folder with a blank in its path, made the current directory for the test and removed
// with everything in it afterwards. Files and folders are made through "\\?\" paths, so they
// may be longer than MAX_PATH where the system can hold them.
class LongPathFolder {
  public:
    explicit LongPathFolder(std::wstring_view name);
    ~LongPathFolder();
    LongPathFolder(const LongPathFolder&) = delete;
    LongPathFolder& operator=(const LongPathFolder&) = delete;

    // The full path of a name in the folder, in UTF-8 as the fields hold it.
    std::string path(std::wstring_view relative) const;
    const std::wstring& folderPath() const { return folder_; }

    // Each gives the full path it made.
    std::string file(std::wstring_view relative, std::string_view content = "sample\n");
    std::string folder(std::wstring_view relative);
    // The stand-in tool, or another test program beside this one, under the name given.
    std::string tool(std::wstring_view relative = L"pellomar.exe",
                     std::wstring_view program = L"pellomar_stand_in.exe");

    // Where the last placed tool writes what it received.
    std::filesystem::path record() const;

  private:
    std::wstring full(std::wstring_view relative) const;
    void makeParentFolders(const std::wstring& path);

    std::wstring folder_;
    std::wstring savedDirectory_;
    std::wstring toolFolder_;
};

// Whether a made file exists, checked through a "\\?\" path.
bool madeFileExists(const std::string& path);
// The bytes of a file; empty when it cannot be read.
std::string fileContent(const std::wstring& path);
// This test program's own folder.
std::wstring programFolder();
// Wine answers some path queries unlike Windows; the rows say where.
bool runningUnderWine();

}  // namespace pellomar::testing
