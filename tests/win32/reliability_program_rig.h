#pragma once
// The real ratewright.exe as another process, in a program folder of its own, with the settings
// file a test gives it, and what a user sees of it: its message boxes (read and answered with
// the Enter key, which takes the first button), its main window and text log, and the files it
// writes (the practice target, from practice_target.h, stands in for the game).
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "config/config_file.h"
#include "config/settings.h"
#include "core/program.h"
#include "platform/win32/wide_text.h"
#include "win32/practice_target.h"
#include "win32/window_probe.h"

namespace rw::reliability {

// Lets this thread's own windows (none) and Wine go on while a test waits for another process.
inline void Pause(DWORD ms) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < ms) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(20);
  }
}

inline bool WaitUntil(const std::function<bool()>& done, double seconds) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > static_cast<DWORD>(seconds * 1000)) return false;
    Pause(100);
  }
  return true;
}

inline std::vector<HWND> TopWindows(DWORD pid) {
  struct Search {
    DWORD pid;
    std::vector<HWND> found;
  } search{pid, {}};
  EnumWindows(
      [](HWND h, LPARAM p) -> BOOL {
        auto* s = reinterpret_cast<Search*>(p);
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        if (owner == s->pid && IsWindowVisible(h)) s->found.push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A control's text through WM_GETTEXT (the way to read another process's controls).
inline std::string ControlText(HWND h) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(h, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) return {};
  std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(h, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
                           SMTO_ABORTIFHUNG, 2000, &copied))
    return {};
  buffer.resize(std::min<size_t>(static_cast<size_t>(copied), buffer.size()));
  return win32::Narrow(buffer);
}

inline std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> found;
  EnumChildWindows(
      parent,
      [](HWND h, LPARAM p) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

inline void PostKey(HWND h, UINT key) {
  PostMessageW(h, WM_KEYDOWN, key, 1);
  PostMessageW(h, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

// One run of ratewright.exe in reliability-<name> below the test's working folder (never
// below the temporary folder, which the program refuses to run from).
class ProgramRun {
 public:
  explicit ProgramRun(const std::string& name) {
    std::error_code ec;
    folder_ = std::filesystem::current_path(ec) / ("reliability-" + name);
    std::filesystem::remove_all(folder_, ec);
    std::filesystem::create_directories(folder_, ec);
    exe_ = BuildFolder() / L"ratewright.exe";
    if (std::filesystem::exists(exe_))
      std::filesystem::copy_file(exe_, folder_ / L"ratewright.exe",
                                 std::filesystem::copy_options::overwrite_existing, ec);
  }
  ~ProgramRun() {
    // A program still running is asked to close first, so that its files are complete.
    if (program.Running()) {
      if (HWND main = Main()) PostMessageW(main, WM_CLOSE, 0, 0);
      program.WaitExit(15000);
    }
  }

  bool ProgramBuilt() const { return std::filesystem::exists(exe_); }
  const std::filesystem::path& folder() const { return folder_; }
  std::string FolderText() const { return win32::Narrow(folder_.wstring()); }
  // The record file of the run (log\PayAdvice<yyyymm>.txt), once there is one.
  std::filesystem::path RecordFile() const {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder_ / L"log", ec))
      if (e.path().extension() == L".txt") return e.path();
    return {};
  }

  // The settings file as the program writes it, from settings that `adjust` changes from the
  // defaults (full-screen areas, the record folder the program folder).
  void WriteSettings(const std::function<void(SettingRecord&)>& adjust) {
    PutFile("RW2MConfig.ini", SettingsText(adjust));
  }
  std::string SettingsText(const std::function<void(SettingRecord&)>& adjust) const {
    auto s = std::make_unique<SettingRecord>();
    ApplyGeneralDefaults(*s, FolderText());
    ApplyAreaDefaults(*s, ScreenMode::kFullScreen);
    if (adjust) adjust(*s);
    return ConfigText(*s, BuildProgramTitle("MapleStory", "Ver.2.20 I"), "MapleStory") + "\r\n";
  }
  void PutFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(folder_ / win32::Widen(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::optional<std::string> Read(const std::string& relative) const {
    std::ifstream in(folder_ / win32::Widen(relative), std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string Debug() const { return Read("debug.txt").value_or(""); }

  void Start() { ASSERT_TRUE(program.Start(folder_ / L"ratewright.exe", L"", folder_)); }

  HWND Main() const {
    for (HWND h : TopWindows(program.pid()))
      if (ControlText(h).rfind("Ratewright  for ", 0) == 0) return h;
    return nullptr;
  }
  std::string TextLog() const {
    HWND main = Main();
    if (main == nullptr) return {};
    for (HWND h : Children(main))
      if (_wcsicmp(win32::Widen(ClassNameOf(h)).c_str(), L"Edit") == 0 &&
          (GetWindowLongW(h, GWL_STYLE) & ES_MULTILINE) != 0)
        return ControlText(h);
    return {};
  }

  // A message box of the program, or nullptr.
  HWND Box() const {
    for (HWND h : TopWindows(program.pid()))
      if (ClassNameOf(h) == "#32770") return h;
    return nullptr;
  }
  // Waits for the next message box, returns its text and answers it with Enter (its first
  // button: OK or Yes). Empty when none came.
  std::string AnswerNextBox(double seconds = 30) {
    HWND box = nullptr;
    if (!WaitUntil([&] { return (box = Box()) != nullptr && box != last_box_; }, seconds))
      return {};
    last_box_ = box;
    std::string text;
    for (HWND h : Children(box))
      if (_wcsicmp(win32::Widen(ClassNameOf(h)).c_str(), L"Static") == 0 && !ControlText(h).empty())
        text = ControlText(h);
    // The box's own dialog manager turns Enter into its default (first) button.
    HWND button =
        GetDlgItem(box, IDYES) != nullptr ? GetDlgItem(box, IDYES) : GetDlgItem(box, IDOK);
    PostKey(button != nullptr ? button : box, VK_RETURN);
    WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 10);
    return text;
  }

  // Closes the main window as its close box does; true when the program ended within the time.
  bool CloseAndWait(DWORD ms) {
    if (HWND main = Main()) PostMessageW(main, WM_CLOSE, 0, 0);
    return program.WaitExit(ms);
  }

  ChildProcess program;

 private:
  std::filesystem::path folder_;
  std::filesystem::path exe_;
  HWND last_box_ = nullptr;
};

// The lines of a text with CR LF line ends (the last, unterminated part only when not empty).
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

}  // namespace rw::reliability
