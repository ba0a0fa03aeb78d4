#include "config/launch.h"

#include <algorithm>
#include <cstdint>

#include "config/debug_log.h"
#include "core/program.h"
#include "platform/desktop.h"
#include "platform/shell.h"
#include "toolkit/event_loop.h"
#include "toolkit/ui_backend.h"

namespace rw {

namespace {

constexpr char kExecutionCaption[] = "Execution error";
constexpr char kLaunchCaption[] = "Launch";
constexpr char kNotOpened[] = "The file could not be opened:\r\n";

// The busy pointer for as long as it lives, so that a failing wait cannot leave it behind.
class BusyCursor {
 public:
  explicit BusyCursor(Desktop* desktop) : desktop_(desktop) {
    if (desktop_ != nullptr) desktop_->SetBusyCursor(true);
  }
  ~BusyCursor() {
    if (desktop_ != nullptr) desktop_->SetBusyCursor(false);
  }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  Desktop* desktop_;
};

// Hands target to the shell between the start and finish entries and waits, under the busy
// pointer. Without a shell the entries and the wait still happen. When the shell cannot open
// it (no program associated, its error), the player is told and the log says why, in place of
// the wait and the finish entry.
void Launch(Program& prog, const std::string& target, int32_t waitMs, const char* start_text,
            const char* failed_text, const char* finish_text) {
  DebugLog(prog, start_text + target, 0);
  ShellOpenResult result;
  {
    BusyCursor busy(prog.sys.desktop);
    if (prog.sys.shell != nullptr) result = prog.sys.shell->Open(target);
    if (result.opened) WaitMs(prog.ui(), waitMs);
  }
  if (!result.opened) {
    DebugLog(prog, failed_text + target + " : " + result.reason, 0);
    prog.ui().MsgBox(kNotOpened + target, MsgButtons::kOk, MsgIcon::kExclamation, kLaunchCaption);
    return;
  }
  DebugLog(prog, finish_text, 0);
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

void ExecuteFile(Program& prog, const std::string& path, int32_t waitMs) {
  if (PathExists(prog, path)) {
    Launch(prog, path, waitMs, "Execution File Start ･･･  ", "Execution File Not Opened  ",
           "Execution File Finish ");
  } else {
    prog.ui().MsgBox(FileNameOf(path) + "  The file is not found.", MsgButtons::kOk, MsgIcon::kNone,
                     kExecutionCaption);
    DebugLog(prog, "Execution File Not Find  " + path, 0);
  }
}

void OpenUrl(Program& prog, const std::string& url, int32_t waitMs) {
  if (!url.empty()) {
    Launch(prog, url, waitMs, "Execution Url Start ･･･  ", "Execution Url Not Opened  ",
           "Execution Url Finish ");
  } else {
    prog.ui().MsgBox(FileNameOf(url) + "  The site is not found.", MsgButtons::kOk, MsgIcon::kNone,
                     kExecutionCaption);
    DebugLog(prog, "Execution File Not Find  " + url, 0);
  }
}

std::string FileNameOf(const std::string& path) {
  // Bytes of UTF-8 multi-byte characters are never separators, so a byte scan finds what the
  // shell's character scan finds.
  size_t start = 0;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const char c = path[i];
    if ((IsSeparator(c) || c == ':') && !IsSeparator(path[i + 1])) start = i + 1;
  }
  return path.substr(start);
}

std::string FilterString(const std::string& filter) {
  // An empty filter has no pieces at all, as splitting an empty text gives none.
  std::string out;
  if (!filter.empty()) {
    size_t begin = 0;
    for (;;) {
      const size_t bar = filter.find('|', begin);
      out.append(filter, begin, bar == std::string::npos ? std::string::npos : bar - begin);
      out.push_back('\0');
      if (bar == std::string::npos) break;
      begin = bar + 1;
    }
  }
  out.push_back('\0');
  return out;
}

std::string OpenFileDialog(Program& prog, WindowHandle owner, const std::string& title,
                           const std::string& initialDir, const std::string& initialFile,
                           const std::string& defaultExt, const std::string& filter) {
  if (prog.sys.shell == nullptr) return {};
  OpenFileRequest request;
  request.owner = owner;
  request.title = title;
  request.initial_dir = initialDir;
  request.initial_file = initialFile;
  request.default_ext = defaultExt;
  request.filter = FilterString(filter);
  request.flags = kOpenFileFlags;
  request.max_file = kOpenFileMaxChars;
  std::string path = prog.sys.shell->OpenFileDialog(request);
  // The path ends at its first NUL, as the dialog's buffer does.
  if (const size_t nul = path.find('\0'); nul != std::string::npos) path.resize(nul);
  return path;
}

std::string BrowseFolder(Program& prog, WindowHandle owner) {
  if (prog.sys.shell == nullptr) return {};
  BrowseFolderRequest request;
  request.owner = owner;
  request.prompt = kBrowseFolderPrompt;
  request.flags = 1;  // file-system folders only
  std::string path = prog.sys.shell->BrowseFolder(request);
  if (const size_t nul = path.find('\0'); nul != std::string::npos) path.resize(nul);
  return path;
}

bool StartAutoStartApplications(Program& prog) {
  const SettingRecord& s = prog.SettingData;
  if (s.StartUp[0]) ExecuteFile(prog, s.StartUpPath[0], 500);
  if (s.StartUp[1]) {
    if (s.StartUp[0]) {
      const int64_t delay_ms = std::clamp<int64_t>(int64_t{s.StartUpDelay} * 1000, 0, INT32_MAX);
      WaitMs(prog.ui(), static_cast<int>(delay_ms));
    }
    if (prog.ProgramClosing) return false;
    ExecuteFile(prog, prog.SettingData.StartUpPath[1], 500);
  }
  return true;
}

}  // namespace rw
