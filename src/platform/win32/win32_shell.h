#pragma once
// The shell through ShellExecuteW, GetOpenFileNameW and SHBrowseForFolderW. The object keeps
// COM initialised on its thread (the shell's handlers and the folder dialog need it).
#include <string>

#include "platform/shell.h"

namespace rw {

// ShellExecute's error answer (32 or less) in words, with its number: "no program is
// associated with it (ShellExecute 31)".
std::string ShellOpenError(long long answer);

class Win32Shell : public Shell {
 public:
  Win32Shell();
  ~Win32Shell() override;
  Win32Shell(const Win32Shell&) = delete;
  Win32Shell& operator=(const Win32Shell&) = delete;

  ShellOpenResult Open(const std::string& target) override;
  std::string OpenFileDialog(const OpenFileRequest& request) override;
  std::string BrowseFolder(const BrowseFolderRequest& request) override;
  std::string SaveFileDialog(const OpenFileRequest& request) override;

 private:
  // The file-open or, with save, the file-save dialog.
  std::string FileDialog(const OpenFileRequest& request, bool save);
  bool com_initialised_ = false;
};

}  // namespace rw
