#pragma once
// The end-to-end rig: the real ratewright.exe and the practice target ratewright-target.exe as
// separate processes, each run in a program folder of its own, and the ways a user sees what
// they do: the files the program writes and its windows, read back through Win32 calls from
// this process (captions, control texts, visibility), never through the program's insides.
//
// The paths come from the environment that tests/e2e/run_e2e.sh sets: RW_E2E_WORK (a folder
// for the runs), RW_E2E_PROGRAM and RW_E2E_TARGET (the two programs).
#include "platform/win32/windows_headers.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace rw::e2e {

// A child process, ended (if it still runs) when the object goes.
class Process {
 public:
  Process() = default;
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Starts `exe` with the arguments in `cwd`; false (and a test failure) when it cannot start.
  bool Start(const std::string& exe, const std::string& args, const std::string& cwd);
  DWORD pid() const { return info_.dwProcessId; }
  bool Running() const;
  // Waits for the end; true when it ended within the time.
  bool WaitExit(DWORD ms) const;
  DWORD ExitCode() const;
  void Kill();

 private:
  PROCESS_INFORMATION info_{};
};

// The environment variable's value; fails the test when it is not set.
std::string EnvPath(const char* name);

// A fresh program folder RW_E2E_WORK\<name> with its own copy of ratewright.exe.
class ProgramFolder {
 public:
  explicit ProgramFolder(const std::string& name);
  const std::string& path() const { return path_; }
  std::string Join(const std::string& relative) const { return path_ + "\\" + relative; }
  // Bytes of a file below the folder; nothing when it does not exist.
  std::optional<std::string> Read(const std::string& relative) const;
  // Names of the files in a subfolder that match a wildcard pattern, sorted.
  std::vector<std::string> List(const std::string& subfolder, const std::string& pattern) const;

 private:
  std::string path_;
};

// Polls `done` every `poll_ms` until it is true or `seconds` have passed.
bool WaitUntil(const std::function<bool()>& done, double seconds, int poll_ms = 250);

// Top-level windows of a process.
std::vector<HWND> TopWindows(DWORD pid);
std::vector<HWND> ChildWindows(HWND parent);
std::string Caption(HWND hwnd);
std::string ClassName(HWND hwnd);
// The text of a control of another process through WM_GETTEXT (an edit box keeps its text
// there, not in the caption); nothing when the window does not answer in time.
std::optional<std::string> ControlText(HWND hwnd);

// The running program's main window (caption "Ratewright  for ..."), or nullptr.
HWND MainWindow(DWORD pid);
// The multi-line text box of a window: the text log.
HWND TextLogBox(HWND main);
// Chooses the last item of the first menu ("File" > "End") with the keyboard, as a user does
// with Alt, Down, Up, Enter.
void ChooseLastItemOfFirstMenu(HWND main);

// Local time now and the "mm/dd hh:mm" stamp of every minute from `since` to now.
SYSTEMTIME LocalNow();
std::set<std::string> MinuteStampsSince(const SYSTEMTIME& since);
// "yyyymm" of a local time.
std::string YearMonth(const SYSTEMTIME& t);

// The lines of a text with CR LF line ends (the last, unterminated part only when not empty).
std::vector<std::string> Lines(const std::string& text);
// Lines of the debug log without their "yyyy/mm/dd hh:mm:ss " stamps.
std::vector<std::string> DebugMessages(const std::string& debug_text);
// The program's narrow code page for a UTF-8 text (what its files hold).
std::string Narrow(const std::string& utf8);
// A text file's bytes as the program reads them (UTF-8 behind a byte-order mark, else the
// narrow code page), as UTF-8.
std::string FileText(const std::string& bytes);

// Width, height and one pixel (0x00RRGGBB) of an image file, read with GDI+.
struct ImageProbe {
  bool loaded = false;
  UINT width = 0;
  UINT height = 0;
  uint32_t pixel = 0;
};
ImageProbe ProbeImage(const std::string& path, int x, int y);

}  // namespace rw::e2e
