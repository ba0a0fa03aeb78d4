/*
 * Each dialog call logs its request, then takes the oldest answer from the queue for its own kind.
 * Answers must therefore be queued before the dialog is asked for, and order between different
 * kinds goes unchecked.
 */
#include "platform/headless/headless_shell.h"

#include <cstdio>
#include <cstdlib>

namespace rw {

HeadlessShell::HeadlessShell()
    : failure_hook_([](const std::string& message) {
        std::fprintf(stderr, "HeadlessShell: %s\n", message.c_str());
        std::abort();
      }) {}

ShellOpenResult HeadlessShell::Open(const std::string& target) {
  opened.push_back(target);
  if (on_open) on_open(target);
  // Read after on_open has run, so the callback can still set the result of this same call.
  return open_result;
}

std::string HeadlessShell::OpenFileDialog(const OpenFileRequest& request) {
  file_dialogs.push_back(request);
  if (file_answers_.empty()) {
    failure_hook_("unexpected file-open dialog \"" + request.title + "\"");
    // Reached only if a replaced hook returns; it keeps front() from running on an empty deque.
    return {};
  }
  std::string answer = std::move(file_answers_.front());
  file_answers_.pop_front();
  return answer;
}

std::string HeadlessShell::SaveFileDialog(const OpenFileRequest& request) {
  save_dialogs.push_back(request);
  if (save_answers_.empty()) {
    failure_hook_("unexpected file-save dialog \"" + request.title + "\"");
    return {};
  }
  std::string answer = std::move(save_answers_.front());
  save_answers_.pop_front();
  return answer;
}

std::string HeadlessShell::BrowseFolder(const BrowseFolderRequest& request) {
  folder_dialogs.push_back(request);
  if (folder_answers_.empty()) {
    failure_hook_("unexpected folder dialog");
    return {};
  }
  // Moved out before pop_front, which destroys the queued string.
  std::string answer = std::move(folder_answers_.front());
  folder_answers_.pop_front();
  return answer;
}

}  // namespace rw
