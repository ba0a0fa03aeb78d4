#pragma once
// The shell for tests: opening is recorded, the dialogs answer from queues the test fills.
// A dialog that nobody expected calls the failure hook (by default: print and abort) and is
// answered as cancelled.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/shell.h"

namespace rw {

class HeadlessShell : public Shell {
 public:
  HeadlessShell();

  ShellOpenResult Open(const std::string& target) override;
  std::string OpenFileDialog(const OpenFileRequest& request) override;
  std::string BrowseFolder(const BrowseFolderRequest& request) override;
  std::string SaveFileDialog(const OpenFileRequest& request) override;

  // --- For tests ---
  // The next file-open (folder) dialog answers this path; "" answers as a cancel.
  void ExpectOpenFile(std::string answer) { file_answers_.push_back(std::move(answer)); }
  void ExpectBrowseFolder(std::string answer) { folder_answers_.push_back(std::move(answer)); }
  // The next file-save dialog answers this path; "" answers as a cancel.
  void ExpectSaveFile(std::string answer) { save_answers_.push_back(std::move(answer)); }
  // True when every queued answer has been used.
  bool AllAnswersUsed() const {
    return file_answers_.empty() && folder_answers_.empty() && save_answers_.empty();
  }
  void SetFailureHook(std::function<void(const std::string&)> hook) {
    failure_hook_ = std::move(hook);
  }

  // Called at each Open, after it is recorded (a test may look at the program meanwhile).
  std::function<void(const std::string&)> on_open;
  // What every Open answers (by default: opened).
  ShellOpenResult open_result;

  std::vector<std::string> opened;
  std::vector<OpenFileRequest> file_dialogs;
  std::vector<BrowseFolderRequest> folder_dialogs;
  std::vector<OpenFileRequest> save_dialogs;

 private:
  std::deque<std::string> file_answers_;
  std::deque<std::string> folder_answers_;
  std::deque<std::string> save_answers_;
  std::function<void(const std::string&)> failure_hook_;
};

}  // namespace rw
