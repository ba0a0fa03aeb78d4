#pragma once
// Helpers of the screenshot and gesture tests under Wine: a folder of their own below the
// working folder; Unix programs (ImageMagick's identify, xdotool) run from inside Wine, which
// starts them directly (outside Wine, or when a program is missing, they report that they
// could not run); a small window in the screen's bottom-right corner for the clicks; and the
// wait of the program's events until what a click should do is done.
//
// Other Windows tests run beside these on the same display, with their windows at the screen's
// origin: the clicks of these tests go to a window of their own, far from there.
#include "platform/win32/windows_headers.h"

#include <optional>
#include <string>

#include "platform/win32/wide_text.h"
#include "platform/win32/win32_file_system.h"
#include "toolkit/controls.h"
#include "toolkit/event_loop.h"
#include "toolkit/ui_backend.h"

namespace rw {

// <working folder>\shots, created when missing.
inline std::string ShotsTestFolder() {
  wchar_t cwd[MAX_PATH + 1];
  GetCurrentDirectoryW(MAX_PATH + 1, cwd);
  std::string dir = win32::Narrow(cwd);
  if (!dir.empty() && dir.back() == '\\') dir.pop_back();
  dir += "\\shots";
  CreateDirectoryW(win32::Widen(dir).c_str(), nullptr);
  return dir;
}

// The Unix path of a Windows path (Wine's own export); "" outside Wine.
inline std::string UnixPath(const std::string& windows_path) {
  using UnixNameFn = char*(CDECL*)(LPCWSTR);
  const auto unix_name = reinterpret_cast<UnixNameFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (unix_name == nullptr) return {};
  char* p = unix_name(win32::Widen(windows_path).c_str());
  std::string s = p != nullptr ? p : "";
  if (p != nullptr) HeapFree(GetProcessHeap(), 0, p);
  return s;
}

// Runs a Unix program with arguments (shell syntax) and returns what it printed, standard
// error included; nothing outside Wine, when the program is missing or when it did not finish
// within ten seconds.
inline std::optional<std::string> RunUnix(const std::string& unix_program,
                                          const std::string& arguments) {
  Win32FileSystem fs;
  if (UnixPath("C:\\").empty() || !fs.FileExists("Z:" + unix_program)) return std::nullopt;
  const std::string out =
      ShotsTestFolder() + "\\unix_out_" + std::to_string(GetCurrentProcessId()) + ".txt";
  DeleteFileW(win32::Widen(out).c_str());
  const std::string unix_out = UnixPath(out);
  // Written under another name first: the complete file is the sign that the program is done
  // (Wine does not report a Unix program's exit).
  std::wstring command =
      win32::Widen("/bin/sh -c \"" + unix_program + " " + arguments + " > '" + unix_out +
                   ".part' 2>&1; mv '" + unix_out + ".part' '" + unix_out + "'\"");
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi))
    return std::nullopt;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  for (int i = 0; i < 200 && !fs.FileExists(out); ++i) Sleep(50);
  if (!fs.FileExists(out)) return std::nullopt;
  std::string text = fs.ReadBytes(out);
  DeleteFileW(win32::Widen(out).c_str());
  return text;
}

// A borderless topmost window in the bottom-right corner of the screen, in front once shown.
struct CornerTarget : Form {
  static constexpr int kSize = 120;
  explicit CornerTarget(UiBackend& ui) : Form(ui, "frmCornerTarget") {
    SetCaption("Ratewright click target " + std::to_string(GetCurrentProcessId()));
    SetBorderStyle(FormBorderStyle::kNone);
    SetTopMost(true);
    Move(GetSystemMetrics(SM_CXSCREEN) - kSize, GetSystemMetrics(SM_CYSCREEN) - kSize, kSize,
         kSize);
  }
  int CentreX() const { return Left() + kSize / 2; }
  int CentreY() const { return Top() + kSize / 2; }
  // Puts the mouse pointer over the window, so that button events sent to the system land on it.
  void PointAt() const { SetCursorPos(CentreX(), CentreY()); }
};

// Runs the event loop until `done` or `ms` have passed.
template <typename Done>
bool PumpUntil(UiBackend& ui, int ms, Done done) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > static_cast<DWORD>(ms)) return false;
    WaitMs(ui, 20);
  }
  return true;
}

}  // namespace rw
