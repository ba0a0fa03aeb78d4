#pragma once
// The steps a user takes in a test, run one per tick of a thread timer: the timer ticks in any
// message loop of the thread, so the steps go on inside the program's modal dialogs, message
// boxes and waits, which the test itself cannot get past. A step returns true when it is done
// and the next one runs at the next tick. A step that is never done gives up after the
// patience and answers every message box of the thread with OK (and does what else the test
// names to close its windows), so that a failing test cannot hang.
#include "platform/win32/windows_headers.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "toolkit/event_loop.h"
#include "toolkit/ui_backend.h"
#include "win32/window_probe.h"

namespace rw {

class StepScript {
 public:
  using Step = std::function<bool()>;
  // What else the give-up does to each visible top-level window of the thread.
  using WindowAction = std::function<void(HWND)>;
  static constexpr int kTickMs = 50;

  explicit StepScript(std::vector<Step> steps, int patience_ms = 5000,
                      WindowAction also_on_give_up = nullptr)
      : steps_(std::move(steps)),
        patience_ticks_(patience_ms / kTickMs),
        also_on_give_up_(std::move(also_on_give_up)) {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, kTickMs, &StepScript::Tick);
  }
  ~StepScript() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  StepScript(const StepScript&) = delete;
  StepScript& operator=(const StepScript&) = delete;

  bool finished() const { return next_ == steps_.size(); }
  bool gave_up() const { return gave_up_; }
  // Which step gave up.
  size_t gave_up_at() const { return failed_step_; }

  // Pumps the program's events until every step has run, for at most `ms`.
  void RunThrough(UiBackend& ui, DWORD ms) {
    const DWORD start = GetTickCount();
    while (!finished() && GetTickCount() - start < ms) WaitMs(ui, 25);
  }
  // Pumps the program's events in waits of 25 ms until every step has run, at most `waits`
  // of them (a wait lasts longer while a modal loop runs inside it).
  void RunWaits(UiBackend& ui, int waits) {
    for (int i = 0; i < waits && !finished(); ++i) WaitMs(ui, 25);
  }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    StepScript* s = current_;
    if (s == nullptr || s->running_ || s->finished()) return;
    s->running_ = true;
    if (s->steps_[s->next_]()) {
      ++s->next_;
      s->ticks_ = 0;
    } else if (++s->ticks_ > s->patience_ticks_) {
      s->gave_up_ = true;
      s->failed_step_ = s->next_;
      s->next_ = s->steps_.size();
      EnumThreadWindows(
          GetCurrentThreadId(),
          [](HWND h, LPARAM lp) -> BOOL {
            if (!IsWindowVisible(h)) return TRUE;
            if (ClassNameOf(h) == "#32770") PostMessageW(h, WM_COMMAND, IDOK, 0);
            const auto* also = reinterpret_cast<const WindowAction*>(lp);
            if (*also) (*also)(h);
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&s->also_on_give_up_));
    }
    s->running_ = false;
  }

  static inline StepScript* current_ = nullptr;
  std::vector<Step> steps_;
  int patience_ticks_ = 0;
  WindowAction also_on_give_up_;
  size_t next_ = 0;
  size_t failed_step_ = 0;
  int ticks_ = 0;
  bool running_ = false;
  bool gave_up_ = false;
  UINT_PTR timer_ = 0;
};

}  // namespace rw
