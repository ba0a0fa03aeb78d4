#pragma once
// Answers the real message boxes of the program from a thread timer, the way a user would:
// the box is found among the thread's windows, its caption and text are read, and the chosen
// button gets a click. Also a file system whose program folder is a fresh folder of the test,
// and the window text of a control's peer.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <deque>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/win32/wide_text.h"
#include "platform/win32/win32_file_system.h"
#include "toolkit/controls.h"
#include "toolkit/win32/form_window.h"

namespace rw {

inline std::string WindowTextOf(HWND h) {
  const int len = GetWindowTextLengthW(h);
  std::wstring text(static_cast<size_t>(len) + 1, L'\0');
  GetWindowTextW(h, text.data(), len + 1);
  text.resize(static_cast<size_t>(len));
  return win32::Narrow(text);
}

inline HWND WindowOfForm(const Form& form) {
  auto* w = dynamic_cast<FormWindow*>(form.form_peer());
  return w != nullptr ? w->hwnd() : nullptr;
}

inline HWND WindowOfControl(const Control& c) {
  auto* p = dynamic_cast<ChildPeer*>(c.peer());
  return p != nullptr ? p->hwnd() : nullptr;
}

class MessageBoxDriver {
 public:
  struct Seen {
    std::string caption;
    std::string text;
  };

  MessageBoxDriver() {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 50, &MessageBoxDriver::Tick);
  }
  ~MessageBoxDriver() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  MessageBoxDriver(const MessageBoxDriver&) = delete;
  MessageBoxDriver& operator=(const MessageBoxDriver&) = delete;

  // The next box is answered with this button (IDOK, IDYES ...).
  void Answer(int button_id) { answers_.push_back(button_id); }
  // Runs at every tick while no box is up (the test may look at the program meanwhile).
  void (*on_idle)(void*) = nullptr;
  void* idle_context = nullptr;

  std::vector<Seen> seen;
  bool unexpected = false;

 private:
  static BOOL CALLBACK FindBox(HWND h, LPARAM param) {
    wchar_t cls[16] = {};
    GetClassNameW(h, cls, 16);
    if (std::wstring(cls) == L"#32770" && IsWindowVisible(h)) {
      *reinterpret_cast<HWND*>(param) = h;
      return FALSE;
    }
    return TRUE;
  }
  // The box's message: the static control that holds text (the icon's has none).
  static BOOL CALLBACK FindText(HWND h, LPARAM param) {
    wchar_t cls[16] = {};
    GetClassNameW(h, cls, 16);
    if (lstrcmpiW(cls, L"Static") == 0 && GetWindowTextLengthW(h) > 0) {
      *reinterpret_cast<std::string*>(param) = WindowTextOf(h);
      return FALSE;
    }
    return TRUE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    MessageBoxDriver* self = current_;
    if (self == nullptr) return;
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &MessageBoxDriver::FindBox,
                      reinterpret_cast<LPARAM>(&box));
    if (box == nullptr || box == self->last_box_) {
      if (box == nullptr && self->on_idle != nullptr) self->on_idle(self->idle_context);
      return;
    }
    self->last_box_ = box;
    Seen s;
    s.caption = WindowTextOf(box);
    EnumChildWindows(box, &MessageBoxDriver::FindText, reinterpret_cast<LPARAM>(&s.text));
    self->seen.push_back(s);
    int button = IDCANCEL;
    if (self->answers_.empty()) {
      self->unexpected = true;
    } else {
      button = self->answers_.front();
      self->answers_.pop_front();
    }
    HWND h = GetDlgItem(box, button);
    if (h != nullptr) {
      SendMessageW(h, BM_CLICK, 0, 0);
    } else {
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    }
  }

  static inline MessageBoxDriver* current_ = nullptr;
  UINT_PTR timer_ = 0;
  HWND last_box_ = nullptr;
  std::deque<int> answers_;
};

// The real file system, with the program folder moved to a fresh folder below the test's
// working folder (never below the temporary folder, which the start refuses).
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
