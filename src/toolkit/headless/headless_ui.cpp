/*
 * Runs the forms without a real window system, on a virtual clock, so that tests decide what the
 * user does and when time passes. Tests queue the modal forms and message boxes they expect;
 * RunModal and MsgBox take these from the front in order and report any mismatch through Fail.
 * Posted functions and timers wait in two lists with a due time and a shared sequence number.
 * ProcessEvents runs what is due, while WaitForInput, RunFor and RunMainLoop move the clock to the
 * next due time. The form peers keep the list of shown forms, whose last entry is the active one.
 */
#include "toolkit/headless/headless_ui.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "toolkit/controls.h"

namespace rw {

namespace {

// Events that keep coming without virtual time passing would hang a test; this many in a row
// is taken as such a loop.
constexpr int kMaxEventsWithoutTime = 1000000;

bool AnswerOffered(MsgButtons buttons, MsgResult answer) {
  switch (buttons) {
    case MsgButtons::kOk: return answer == MsgResult::kOk;
    case MsgButtons::kOkCancel: return answer == MsgResult::kOk || answer == MsgResult::kCancel;
    case MsgButtons::kAbortRetryIgnore:
      return answer == MsgResult::kAbort || answer == MsgResult::kRetry ||
             answer == MsgResult::kIgnore;
    case MsgButtons::kYesNoCancel:
      return answer == MsgResult::kYes || answer == MsgResult::kNo || answer == MsgResult::kCancel;
    case MsgButtons::kYesNo: return answer == MsgResult::kYes || answer == MsgResult::kNo;
    case MsgButtons::kRetryCancel:
      return answer == MsgResult::kRetry || answer == MsgResult::kCancel;
  }
  return false;
}

// The answer of a box closed without a choice, used only after a failure was reported.
MsgResult CloseAnswer(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::kOk: return MsgResult::kOk;
    case MsgButtons::kAbortRetryIgnore: return MsgResult::kAbort;
    case MsgButtons::kYesNo: return MsgResult::kNo;
    default: return MsgResult::kCancel;
  }
}

}  // namespace

// The window of a form: it records whether it is shown and tells the backend, which keeps
// the activation order. Controls get no peers.
class HeadlessFormPeer : public FormPeer {
 public:
  HeadlessFormPeer(HeadlessUi& ui, Form& form) : ui_(ui), form_(form) {}
  // Takes the form out of the backend's lists, which hold plain pointers to it. The HeadlessUi
  // must therefore outlive its peers.
  ~HeadlessFormPeer() override { ui_.PeerGone(form_); }
  void Sync() override {}
  void ShowWindow(bool visible) override { ui_.PeerShown(form_, visible); }
  void BringToTop() override { ui_.brought_to_top.push_back(form_.name()); }
  void NonClientSize(int& dx, int& dy) override {
    ClassicNonClientSize(form_.border_style(), form_.HasMenuBar(), dx, dy);
  }
  // A menu bar that appears or goes changes the client area, as a real window does.
  void SyncMenus() override {
    int dx = 0, dy = 0;
    NonClientSize(dx, dy);
    // The outer size stays and only the client area is worked out anew: a width of 200 with dx 6
    // leaves 194. It is held at 0 for a form smaller than its frame.
    form_.UserResized(form_.Width(), form_.Height(), std::max(0, form_.Width() - dx),
                      std::max(0, form_.Height() - dy));
  }
  // No system window: the peer's address tells the forms apart, for the services that record
  // which window they were given.
  WindowHandle native_window() const override { return reinterpret_cast<WindowHandle>(this); }
  void ShowContextMenu(Menu& menu) override { ui_.context_menus.push_back(&menu); }
  bool RegisterHotKey(char key) override {
    // Keys in held_hot_keys_ are refused to every form. Otherwise a key has one owner: asking
    // again from the same form succeeds without a second entry, and from another form it fails.
    if (std::find(ui_.held_hot_keys_.begin(), ui_.held_hot_keys_.end(), key) !=
        ui_.held_hot_keys_.end())
      return false;
    for (const auto& [form, taken] : ui_.hot_keys_)
      if (taken == key) return form == &form_;
    ui_.hot_keys_.emplace_back(&form_, key);
    return true;
  }

 private:
  HeadlessUi& ui_;
  Form& form_;
};

HeadlessUi::HeadlessUi(HeadlessClock& clock) : clock_(clock) {}

bool HeadlessUi::PressHotKey(char key) {
  for (const auto& [form, taken] : hot_keys_) {
    if (taken != key) continue;
    // The loop is left right after the handler, so the handler may change hot_keys_.
    form->HotKeyPressed();
    return true;
  }
  return false;
}

HeadlessUi::~HeadlessUi() { VerifyExpectations(); }

void HeadlessUi::SetFailureHook(std::function<void(const std::string&)> hook) {
  failure_hook_ = std::move(hook);
}

// Returns when a hook is set and aborts when none is. Callers must therefore go on with a usable
// result after calling it.
void HeadlessUi::Fail(const std::string& message) {
  if (failure_hook_) {
    failure_hook_(message);
    return;
  }
  std::fprintf(stderr, "HeadlessUi failure: %s\n", message.c_str());
  std::fflush(stderr);
  std::abort();
}

void HeadlessUi::VerifyExpectations() {
  while (!modal_queue_.empty()) {
    const std::string name = modal_queue_.front().form_name;
    // Removed before the report, so a hook that comes back here does not meet the same entry
    // again.
    modal_queue_.pop_front();
    Fail("expected modal form never shown: " + name);
  }
  while (!msg_queue_.empty()) {
    const std::string part = msg_queue_.front().text_part;
    msg_queue_.pop_front();
    Fail("expected message box never shown: \"" + part + "\"");
  }
}

std::unique_ptr<FormPeer> HeadlessUi::CreateFormPeer(Form& form) {
  if (form.start_up_position() == StartUpPosition::kWindowsDefault)
    form.DefaultPlaced(default_left_, default_top_);
  return std::make_unique<HeadlessFormPeer>(*this, form);
}

void HeadlessUi::PeerShown(Form& form, bool visible) {
  // Such a window comes and goes without the activation moving.
  if (form.NoActivate()) return;
  // Read before the erase, which would lose it. With A below B, showing A deactivates B and puts A
  // last; showing B again raises no Deactivated; hiding B activates A; hiding A tells nobody.
  const bool was_top = !shown_.empty() && shown_.back() == &form;
  shown_.erase(std::remove(shown_.begin(), shown_.end(), &form), shown_.end());
  if (visible) {
    // The form shown comes to the top; the model's Show raises its Activate.
    if (!shown_.empty() && !was_top) shown_.back()->Deactivated();
    shown_.push_back(&form);
  } else if (was_top && !shown_.empty()) {
    // Hiding the active window activates the one below it.
    shown_.back()->Activated();
  }
}

void HeadlessUi::PeerGone(Form& form) {
  // Unlike hiding, this does not activate the form below.
  shown_.erase(std::remove(shown_.begin(), shown_.end(), &form), shown_.end());
  // Its window's keys go with it.
  std::erase_if(hot_keys_, [&form](const auto& entry) { return entry.first == &form; });
}

void HeadlessUi::ExpectModal(std::string form_name, std::function<void(Form&)> driver) {
  modal_queue_.push_back({std::move(form_name), std::move(driver)});
}

void HeadlessUi::ExpectMsgBox(std::string text_part, MsgResult answer) {
  msg_queue_.push_back({std::move(text_part), answer});
}

// The driver plays the user and runs to its end inside this call. It has to leave the form
// unloaded or hidden, or a failure is reported.
void HeadlessUi::RunModal(Form& form) {
  modal_forms.push_back(form.name());
  if (modal_queue_.empty()) {
    Fail("unexpected modal form: " + form.name());
    return;
  }
  ModalExpectation expected = std::move(modal_queue_.front());
  // Taken off before the driver runs, so that a modal form opened by the driver meets the next
  // expectation. A form with the wrong name uses up the entry too.
  modal_queue_.pop_front();
  if (expected.form_name != form.name()) {
    Fail("expected modal form " + expected.form_name + ", got " + form.name());
    return;
  }
  if (expected.driver) expected.driver(form);
  if (form.Loaded() && form.Visible()) Fail("modal form still shown after its driver: " + form.name());
}

MsgResult HeadlessUi::MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                             const std::string& caption) {
  msg_boxes.push_back({text, buttons, icon, caption});
  if (msg_queue_.empty()) {
    Fail("unexpected message box: \"" + text + "\" (caption \"" + caption + "\")");
    return CloseAnswer(buttons);
  }
  const MsgBoxExpectation expected = msg_queue_.front();
  msg_queue_.pop_front();
  // An empty text_part matches every text. After a mismatch the scripted answer is still used,
  // provided the box offers it.
  if (!expected.text_part.empty() && text.find(expected.text_part) == std::string::npos) {
    Fail("message box \"" + text + "\" does not contain \"" + expected.text_part + "\"");
  }
  if (!AnswerOffered(buttons, expected.answer)) {
    Fail("scripted answer is not one of the buttons of \"" + text + "\"");
    return CloseAnswer(buttons);
  }
  return expected.answer;
}

ScreenArea HeadlessUi::WorkArea(const Form* form) {
  (void)form;  // one monitor
  return work_area_;
}

void HeadlessUi::TimerChanged(Timer& timer) {
  // Any change restarts the interval from now: a timer of 50 ms changed at 100 is due at 150,
  // whatever was left before. An inactive timer just loses its entry.
  TimerRemoved(timer);
  if (timer.Active())
    timers_.push_back({&timer, clock_.Elapsed() + static_cast<uint64_t>(timer.Interval()), seq_++});
}

void HeadlessUi::TimerRemoved(Timer& timer) {
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [&](const TimerEntry& e) { return e.timer == &timer; }),
                timers_.end());
}

std::optional<uint64_t> HeadlessUi::TimerDue(const Timer& timer) const {
  for (const TimerEntry& e : timers_)
    if (e.timer == &timer) return e.due;
  return std::nullopt;
}

void HeadlessUi::Post(std::function<void()> fn) { PostAfter(0, std::move(fn)); }

void HeadlessUi::PostAfter(uint64_t delay_ms, std::function<void()> fn) {
  // The sequence number keeps functions with the same due time in posting order, and lets
  // ProcessEvents tell old entries from those added during its run.
  posted_.push_back({clock_.Elapsed() + delay_ms, seq_++, std::move(fn)});
}

bool HeadlessUi::AnythingDue(uint64_t at) const {
  return std::any_of(posted_.begin(), posted_.end(), [&](const PostedEntry& p) { return p.due <= at; }) ||
         std::any_of(timers_.begin(), timers_.end(), [&](const TimerEntry& t) { return t.due <= at; });
}

std::optional<uint64_t> HeadlessUi::NextEventTime() const {
  std::optional<uint64_t> next;
  for (const PostedEntry& p : posted_)
    if (!next || p.due < *next) next = p.due;
  for (const TimerEntry& t : timers_)
    if (!next || t.due < *next) next = t.due;
  return next;
}

// Moves the clock but runs no handler; on true the caller goes on to ProcessEvents. At time 100
// with a timeout of 50, an event due at 130 sets the clock to 130 and gives true, while one due at
// 170 sets it to 150 and gives false.
bool HeadlessUi::WaitForInput(uint32_t timeout_ms) {
  const uint64_t now = clock_.Elapsed();
  if (AnythingDue(now)) return true;
  // A timeout of 0 still costs 1 ms, so that a polling loop makes virtual time pass.
  const uint64_t span = timeout_ms == 0 ? 1 : timeout_ms;
  const std::optional<uint64_t> next = NextEventTime();
  if (next && *next <= now + span) {
    clock_.Advance(*next - now);
    return true;
  }
  clock_.Advance(span);
  return false;
}

void HeadlessUi::ProcessEvents() {
  // Both marks fix what belongs to this pass. A function that posts itself again gets a later
  // sequence number and waits for the next call, so the loop ends.
  const uint64_t entry_time = clock_.Elapsed();
  const uint64_t entry_seq = seq_;
  // Posted work first (input comes before timer messages), in the order it fell due.
  while (true) {
    auto it = posted_.end();
    for (auto p = posted_.begin(); p != posted_.end(); ++p) {
      if (p->due > entry_time || p->seq >= entry_seq) continue;
      if (it == posted_.end() || p->due < it->due || (p->due == it->due && p->seq < it->seq)) it = p;
    }
    if (it == posted_.end()) break;
    // Moved out and erased before the call, because the function may post more or process events
    // itself, which would make the iterator invalid. The search starts afresh each round for the
    // same reason.
    std::function<void()> fn = std::move(it->fn);
    posted_.erase(it);
    if (fn) fn();
  }
  // Then every timer that was due, once each. A timer restarts its interval from the moment
  // it fires (a late tick is not made up for), before its handler runs.
  while (true) {
    auto it = timers_.end();
    for (auto t = timers_.begin(); t != timers_.end(); ++t) {
      if (t->due > entry_time) continue;
      if (it == timers_.end() || t->due < it->due || (t->due == it->due && t->seq < it->seq)) it = t;
    }
    if (it == timers_.end()) break;
    Timer* timer = it->timer;
    // At least 1 ms ahead, so the new due time lies after entry_time and the timer is not picked
    // twice in this pass. Set before Tick, after which the iterator may no longer be valid.
    it->due = clock_.Elapsed() + static_cast<uint64_t>(std::max(1, timer->Interval()));
    it->seq = seq_++;
    timer->Tick();  // may change timers_ (handlers start, stop and destroy timers)
  }
}

// Repeats ProcessEvents until nothing is due at the current time. The count starts again whenever
// a handler has moved the clock; false means the limit was hit and the caller must stop.
bool HeadlessUi::DrainDue() {
  int rounds = 0;
  uint64_t last = clock_.Elapsed();
  while (AnythingDue(clock_.Elapsed())) {
    if (clock_.Elapsed() != last) {
      rounds = 0;
      last = clock_.Elapsed();
    }
    if (++rounds > kMaxEventsWithoutTime) {
      Fail("events keep coming without virtual time passing");
      return false;
    }
    ProcessEvents();
  }
  return true;
}

void HeadlessUi::RunFor(uint64_t ms) {
  const uint64_t end = clock_.Elapsed() + ms;
  while (true) {
    if (!DrainDue()) return;
    const std::optional<uint64_t> next = NextEventTime();
    // An event due exactly at the end still runs.
    if (!next || *next > end) break;
    clock_.Advance(*next - clock_.Elapsed());
  }
  // Handlers that wait move the clock themselves and may already have passed the end; the test
  // keeps the unsigned difference from wrapping.
  if (clock_.Elapsed() < end) clock_.Advance(end - clock_.Elapsed());
}

void HeadlessUi::RunMainLoop() {
  const uint64_t start = clock_.Elapsed();
  // A quit asked for before the loop starts is dropped.
  quit_requested_ = false;
  while (!quit_requested_) {
    if (AnythingDue(clock_.Elapsed())) {
      // The quit flag is not looked at during the drain, so work due at this moment is finished
      // before the loop ends.
      if (!DrainDue()) break;
      continue;
    }
    const std::optional<uint64_t> next = NextEventTime();
    if (!next) break;  // nothing can happen any more
    // The limit counts from the start of the loop and is tested before the clock moves. It catches
    // a program whose timers would keep it running for ever.
    if (*next - start > main_loop_limit_) {
      Fail("main loop still running after its virtual time limit");
      break;
    }
    clock_.Advance(*next - clock_.Elapsed());
  }
  quit_requested_ = false;
}

}  // namespace rw
