#pragma once
// The forms backend for tests: no windows, virtual time, scripted dialogs.
//
// Time moves only inside waits: WaitForInput advances the virtual clock to the next timer or
// posted event (or by the whole timeout), so WaitMs, RunFor and the main loop run hours of
// timer ticks in milliseconds. Modal forms and message boxes are answered by what the test
// queued with ExpectModal / ExpectMsgBox; one that nobody expected, or an expectation left
// unmet when the backend goes, calls the failure hook (by default: print and abort).
//
// The backend must outlive every form that uses it.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless/headless_clock.h"
#include "toolkit/ui_backend.h"

namespace rw {

class HeadlessUi : public UiBackend {
 public:
  explicit HeadlessUi(HeadlessClock& clock);
  ~HeadlessUi() override;
  HeadlessUi(const HeadlessUi&) = delete;
  HeadlessUi& operator=(const HeadlessUi&) = delete;

  Clock& clock() override { return clock_; }
  HeadlessClock& virtual_clock() { return clock_; }

  std::unique_ptr<FormPeer> CreateFormPeer(Form& form) override;
  // Runs the next driver queued by ExpectModal; the form must be hidden or unloaded after it.
  void RunModal(Form& form) override;
  // Logs the call and answers with the next ExpectMsgBox entry.
  MsgResult MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                   const std::string& caption) override;
  // The headless screen is one monitor whose work area tests may set: by default 1280 x 1024
  // at (0, 0), with no task bar taken off.
  ScreenArea WorkArea(const Form* form) override;
  void SetWorkArea(const ScreenArea& area) { work_area_ = area; }
  // Where a form with the system's default start-up position is made (default (0, 0)).
  void SetDefaultPosition(int left, int top) { default_left_ = left, default_top_ = top; }

  // True at once when an event is due; otherwise advances the clock to the next event within
  // the timeout (true) or by the whole timeout, at least 1 ms so that time always moves (false).
  bool WaitForInput(uint32_t timeout_ms) override;
  // Runs the posted closures and then fires the timers that were due when it was called, each
  // once, in the order they fell due. Re-entrant: a handler's own wait runs further events.
  void ProcessEvents() override;
  // Runs events until QuitMainLoop or until nothing can happen any more (no active timer, no
  // posted work). Running past the time limit (SetMainLoopLimit) is a failure.
  void RunMainLoop() override;
  void QuitMainLoop() override { quit_requested_ = true; }

  void TimerChanged(Timer& timer) override;
  void TimerRemoved(Timer& timer) override;

  // --- For tests ---
  // Queues a closure to run at the next event processing (what a click would be).
  void Post(std::function<void()> fn);
  // Queues a closure to run once delay_ms of virtual time have passed.
  void PostAfter(uint64_t delay_ms, std::function<void()> fn);
  // Drives virtual time forward by ms, firing timers and posted work as they fall due.
  void RunFor(uint64_t ms);

  // The next modal form must be named form_name; the driver acts on it (and must close it).
  void ExpectModal(std::string form_name, std::function<void(Form&)> driver);
  // The next message box must contain text_part (empty: any text) and is answered `answer`,
  // which must be one of its buttons.
  void ExpectMsgBox(std::string text_part, MsgResult answer);
  // Reports every queued expectation that was not met (the destructor does it too).
  void VerifyExpectations();

  struct MsgBoxCall {
    std::string text;
    MsgButtons buttons;
    MsgIcon icon;
    std::string caption;
  };
  // Every message box shown, in order.
  std::vector<MsgBoxCall> msg_boxes;
  // The names of the forms shown modally, in order.
  std::vector<std::string> modal_forms;
  // The names of the forms brought in front without the activation (Form::ZOrder), in order.
  std::vector<std::string> brought_to_top;
  // The menus shown as context menus, in order (the test then clicks an item itself).
  std::vector<const Menu*> context_menus;
  // Another program holds Ctrl+Alt+key: a form's RegisterHotKey of it fails.
  void HoldHotKey(char key) { held_hot_keys_.push_back(key); }
  // Presses Ctrl+Alt+key: the loaded form that took it raises on_hot_key. False when no form
  // holds it.
  bool PressHotKey(char key);

  // Where failures go. The default prints to stderr and aborts.
  void SetFailureHook(std::function<void(const std::string&)> hook);
  // Virtual time one RunMainLoop may run (default 24 hours).
  void SetMainLoopLimit(uint64_t ms) { main_loop_limit_ = ms; }

  // When the timer fires next (elapsed virtual ms), if it is running.
  std::optional<uint64_t> TimerDue(const Timer& timer) const;
  // The active (topmost shown) form, nullptr when none is shown. A form that never takes the
  // activation (NoActivate) is never it.
  Form* ActiveForm() const { return shown_.empty() ? nullptr : shown_.back(); }

 private:
  friend class HeadlessFormPeer;
  struct TimerEntry {
    Timer* timer;
    uint64_t due;
    uint64_t seq;
  };
  struct PostedEntry {
    uint64_t due;
    uint64_t seq;
    std::function<void()> fn;
  };
  struct ModalExpectation {
    std::string form_name;
    std::function<void(Form&)> driver;
  };
  struct MsgBoxExpectation {
    std::string text_part;
    MsgResult answer;
  };

  void Fail(const std::string& message);
  bool AnythingDue(uint64_t at) const;
  std::optional<uint64_t> NextEventTime() const;
  // Runs due events until none is left at the current time; false when they never stop.
  bool DrainDue();
  // Peer notifications: shown/hidden windows keep an activation order.
  void PeerShown(Form& form, bool visible);
  void PeerGone(Form& form);

  HeadlessClock& clock_;
  std::vector<TimerEntry> timers_;
  std::vector<PostedEntry> posted_;
  std::deque<ModalExpectation> modal_queue_;
  std::deque<MsgBoxExpectation> msg_queue_;
  std::vector<Form*> shown_;  // bottom to top
  std::vector<char> held_hot_keys_;                 // by other programs
  std::vector<std::pair<Form*, char>> hot_keys_;    // taken by our forms
  std::function<void(const std::string&)> failure_hook_;
  uint64_t seq_ = 0;
  uint64_t main_loop_limit_ = 24ull * 3600 * 1000;
  ScreenArea work_area_{0, 0, 1280, 1024};
  int default_left_ = 0, default_top_ = 0;
  bool quit_requested_ = false;
};

}  // namespace rw
