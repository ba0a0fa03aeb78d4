#pragma once
// The practice target ratewright-target.exe, which stands in for the game in the Wine tests:
// the build puts it beside each test program; a test starts it for itself with the title,
// numbers and place it needs, waits for its window, and it ends with the test. Also the child
// process that runs it (and the real program in the tests that start ratewright.exe).
#include "platform/win32/windows_headers.h"

#include <filesystem>
#include <functional>
#include <string>

#include "platform/win32/wide_text.h"

namespace rw {

// The folder of this test program, where the build puts ratewright.exe and the target too.
inline std::filesystem::path BuildFolder() {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  return std::filesystem::path(self).parent_path();
}

// A child process, ended (if it still runs) when the object goes.
class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess() {
    if (info_.hProcess == nullptr) return;
    if (Running()) {
      TerminateProcess(info_.hProcess, 1);
      WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts `exe` with the arguments in `cwd` (in this program's working folder when empty).
  bool Start(const std::filesystem::path& exe, const std::wstring& args,
             const std::filesystem::path& cwd) {
    std::wstring command = L"\"" + exe.wstring() + L"\"";
    if (!args.empty()) command += L" " + args;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    const std::wstring dir = cwd.wstring();
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        dir.empty() ? nullptr : dir.c_str(), &si, &info_)) {
      info_ = PROCESS_INFORMATION{};
      return false;
    }
    return true;
  }
  DWORD pid() const { return info_.dwProcessId; }
  bool Running() const {
    return info_.hProcess != nullptr && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
  }
  // True when the process ended within the time.
  bool WaitExit(DWORD ms) const {
    return info_.hProcess == nullptr || WaitForSingleObject(info_.hProcess, ms) == WAIT_OBJECT_0;
  }

 private:
  PROCESS_INFORMATION info_{};
};

// The practice target beside this test program, started with the arguments (in `cwd`, or in
// this program's working folder when empty) for one test and ended with it.
class PracticeTarget {
 public:
  explicit PracticeTarget(const std::wstring& arguments, const std::filesystem::path& cwd = {}) {
    const std::filesystem::path exe = BuildFolder() / L"ratewright-target.exe";
    built_ = std::filesystem::exists(exe);
    if (built_) started_ = process_.Start(exe, arguments, cwd);
  }
  // False when the build put no target here: the test has nothing to measure.
  bool built() const { return built_; }
  bool started() const { return started_; }

 private:
  ChildProcess process_;
  bool built_ = false;
  bool started_ = false;
};

// Looks for the top-level window titled `title` until it is `ready`, for at most `ms`, with
// `pause` (which handles this thread's messages meanwhile) between the looks. True once it is
// ready; `*found` is the window of the last look, ready or not (nullptr when there was none).
inline bool WaitForWindow(const std::string& title, DWORD ms,
                          const std::function<bool(HWND)>& ready,
                          const std::function<void()>& pause, HWND* found) {
  const std::wstring wide = win32::Widen(title);
  const DWORD start = GetTickCount();
  *found = nullptr;
  while (GetTickCount() - start < ms) {
    *found = FindWindowW(nullptr, wide.c_str());
    if (*found != nullptr && ready(*found)) return true;
    pause();
  }
  return false;
}

}  // namespace rw
