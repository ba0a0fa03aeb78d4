#pragma once
// The real file system for the Wine tests that run the program's code in the test program: the
// program folder moved to a fresh folder of the test below its working folder (never below the
// temporary folder, which the start refuses), one per test program and name, removed again at
// the end. Test programs run side by side, and each finds its own files only.
#include "platform/win32/windows_headers.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/win32/wide_text.h"
#include "platform/win32/win32_file_system.h"

namespace rw {

class TestFolderFileSystem : public Win32FileSystem {
 public:
  explicit TestFolderFileSystem(const std::string& name) {
    wchar_t cwd[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, cwd);
    folder_ = win32::Narrow(cwd);
    if (!folder_.empty() && folder_.back() == '\\') folder_.pop_back();
    folder_ += "\\" + name + "-" + std::to_string(GetCurrentProcessId());
    Clear();
    std::filesystem::create_directories(Path());
  }
  ~TestFolderFileSystem() override { Clear(); }
  std::string ProgramFolder() override { return folder_; }
  // A file of the program folder.
  std::string File(const std::string& name) { return folder_ + "\\" + name; }

 private:
  std::filesystem::path Path() const { return std::filesystem::path(win32::Widen(folder_)); }
  void Clear() {
    std::error_code ec;
    std::filesystem::remove_all(Path(), ec);
  }
  std::string folder_;
};

}  // namespace rw
