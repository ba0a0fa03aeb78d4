#pragma once
// Answers the real message boxes of the program from a thread timer, the way a user would:
// the box is found among the thread's windows, its caption and text are read, and the chosen
// button gets a click.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <deque>
#include <string>
#include <vector>

#include "win32/window_probe.h"

namespace rw {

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
  // The box's message: the static control that holds text (the icon's has none).
  static BOOL CALLBACK FindText(HWND h, LPARAM param) {
    wchar_t cls[16] = {};
    GetClassNameW(h, cls, 16);
    if (lstrcmpiW(cls, L"Static") == 0 && GetWindowTextLengthW(h) > 0) {
      *reinterpret_cast<std::string*>(param) = TextOf(h);
      return FALSE;
    }
    return TRUE;
  }
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    MessageBoxDriver* self = current_;
    if (self == nullptr) return;
    HWND box = FindMessageBox();
    if (box == nullptr || box == self->last_box_) {
      if (box == nullptr && self->on_idle != nullptr) self->on_idle(self->idle_context);
      return;
    }
    self->last_box_ = box;
    Seen s;
    s.caption = TextOf(box);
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

}  // namespace rw
