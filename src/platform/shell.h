#pragma once
// The system shell: opening files and addresses with their associated programs, and the
// system's file-open, file-save and folder dialogs.
#include <string>

#include "platform/window_handle.h"

namespace rw {

// What the file-open dialog is given. Texts are UTF-8; `filter` is already in the dialog's
// form (pieces each ending in NUL, one more NUL at the end).
struct OpenFileRequest {
  WindowHandle owner = 0;  // the window the dialog belongs to (none: 0)
  std::string title;
  std::string initial_dir;
  std::string initial_file;
  std::string default_ext;
  std::string filter;
  unsigned flags = 0;  // OPENFILENAME flags
  int max_file = 0;    // characters of the file-name buffer the dialog may fill
};

struct BrowseFolderRequest {
  WindowHandle owner = 0;
  std::string prompt;  // the text above the folder tree
  unsigned flags = 0;  // BROWSEINFO flags
};

// The shell's answer to an Open: opened, or why not (its error, for the debug log).
struct ShellOpenResult {
  bool opened = true;
  std::string reason;
};

class Shell {
 public:
  virtual ~Shell() = default;

  // Opens a file or an address as the user's double click would ("open", shown normally).
  virtual ShellOpenResult Open(const std::string& target) = 0;
  // The chosen file's full path, or "" when the user cancels.
  virtual std::string OpenFileDialog(const OpenFileRequest& request) = 0;
  // The system's file-save dialog: the path the user chose to write, or "" when they cancel.
  // Shells without one answer as cancelled.
  virtual std::string SaveFileDialog(const OpenFileRequest& request) {
    (void)request;
    return {};
  }
  // The chosen folder's path, or "" when the user cancels or picks no file-system folder.
  virtual std::string BrowseFolder(const BrowseFolderRequest& request) = 0;
};

}  // namespace rw
