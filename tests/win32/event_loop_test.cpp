// The real event loop: timers, waits that keep handling events, modal forms, message boxes,
// the main loop, waitable handles and the Activate event between forms.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <string>
#include <vector>

#include "app/win32/win32_platform.h"
#include "toolkit/controls.h"
#include "toolkit/event_loop.h"
#include "toolkit/win32/form_window.h"
#include "win32/window_probe.h"

namespace rw {
namespace {

// Drives real windows through the platform's event loop and judges it by counters and flags that
// the handlers change. The fixture gives each test its own platform, a main form that is already
// shown, and a dialog form that stays unshown until the test loads or shows it. Timers, posted
// messages and handles supply the events, and WaitMs, DoEvents, ShowModal, MsgBox or RunMainLoop
// handles them on the same thread. Handlers capture locals of the test body by reference, so they
// must be detached before the forms unload and the queue is drained in TearDown.
struct SmallForm : Form {
  SmallForm(UiBackend& ui, const std::string& name) : Form(ui, name) {
    SetCaption(name);
    SetClientSize(200, 100);
    Add(cmdOk);
    cmdOk.Move(10, 10, 80, 24);
    Add(timA);
    Add(timB);
  }
  // Covers every handler these tests attach. One left attached could run during teardown and write
  // to locals of a test body that has already ended.
  void ClearHandlers() {
    on_activate = nullptr;
    cmdOk.on_click = nullptr;
    timA.on_timer = nullptr;
    timB.on_timer = nullptr;
  }
  Button cmdOk{"cmdOk", "OK"};
  Timer timA{"timA"};
  Timer timB{"timB"};
};

class Win32EventLoop : public ::testing::Test {
 protected:
  void SetUp() override { main_form.Show(); }
  void TearDown() override {
    main_form.ClearHandlers();
    dialog.ClearHandlers();
    dialog.Unload();
    main_form.Unload();
    DoEvents(platform.ui);
  }

  // Must stay the first member: both forms take platform.ui in their initializers, and members are
  // destroyed in reverse order, so the platform outlives them.
  Win32Platform platform;
  SmallForm main_form{platform.ui, "frmMain"};
  SmallForm dialog{platform.ui, "frmDialog"};
};

TEST_F(Win32EventLoop, TimerTicksInsideWaitMsAndWaitLastsItsTime) {
  int ticks = 0;
  main_form.timA.on_timer = [&] { ++ticks; };
  main_form.timA.SetInterval(20);
  const uint32_t start = platform.clock.TickMs();
  WaitMs(platform.ui, 300);
  // Unsigned subtraction survives a wrap of the 32-bit count: a start of 0xFFFFFF9C and an end of
  // 200 still give 300.
  const uint32_t waited = platform.clock.TickMs() - start;
  EXPECT_GE(waited, 300u);
  // 300 ms has room for about 15 ticks of 20 ms; asking for only 4 tolerates a busy machine.
  EXPECT_GE(ticks, 4);
}

TEST_F(Win32EventLoop, InactiveTimersNeverTick) {
  int ticks = 0;
  main_form.timA.on_timer = [&] { ++ticks; };
  main_form.timB.on_timer = [&] { ++ticks; };
  main_form.timA.SetInterval(10);
  main_form.timA.SetEnabled(false);  // disabled
  main_form.timB.SetInterval(0);     // enabled, but no interval
  WaitMs(platform.ui, 100);
  EXPECT_EQ(ticks, 0);

  // A timer of an unloaded form stops as well.
  dialog.Show();
  dialog.timA.on_timer = [&] { ++ticks; };
  dialog.timA.SetInterval(10);
  dialog.Unload();
  WaitMs(platform.ui, 100);
  EXPECT_EQ(ticks, 0);
}

TEST_F(Win32EventLoop, WaitInsideATimerHandlerKeepsOtherTimersRunning) {
  int outer = 0, inner_during_wait = 0;
  bool waiting = false;
  main_form.timA.on_timer = [&] {
    ++outer;
    // The timer stops itself before the nested wait, so this handler cannot be entered again from
    // inside it, and outer stays 1.
    main_form.timA.SetEnabled(false);
    waiting = true;
    WaitMs(platform.ui, 150);
    waiting = false;
  };
  main_form.timB.on_timer = [&] {
    // Counts only the ticks that arrive while the other handler is still on the stack. The 150 ms
    // wait has room for about 7, and 2 are enough.
    if (waiting) ++inner_during_wait;
  };
  main_form.timA.SetInterval(10);
  main_form.timB.SetInterval(20);
  WaitMs(platform.ui, 250);
  EXPECT_EQ(outer, 1);
  EXPECT_GE(inner_during_wait, 2);
}

TEST_F(Win32EventLoop, ModalFormReturnsWhenAPostedClickHidesIt) {
  // Starts as true so that the check below also fails when the click handler never runs.
  bool main_enabled_during_modal = true;
  dialog.cmdOk.on_click = [&] {
    main_enabled_during_modal = IsWindowEnabled(WindowOf(main_form)) != FALSE;
    dialog.Hide();
  };
  dialog.Load();
  // Load has to come first, because the button needs a window to post to. The click is posted, not
  // sent, so it stays in the queue until the loop inside ShowModal takes it; a sent one would run
  // the handler before the form was modal.
  PostMessageW(WindowOf(dialog.cmdOk), BM_CLICK, 0, 0);
  dialog.ShowModal();
  EXPECT_FALSE(dialog.Visible());
  EXPECT_TRUE(dialog.Loaded());
  EXPECT_FALSE(dialog.Modal());
  EXPECT_FALSE(main_enabled_during_modal);
  EXPECT_TRUE(IsWindowEnabled(WindowOf(main_form)));
}

TEST_F(Win32EventLoop, ModalFormReturnsWhenItsTimerUnloadsIt) {
  // The timer's own form is unloaded from within its handler, so the modal loop has to end
  // although the form it was showing is gone.
  dialog.timA.on_timer = [&] { dialog.Unload(); };
  dialog.Load();
  dialog.timA.SetInterval(30);
  dialog.ShowModal();
  EXPECT_FALSE(dialog.Loaded());
  DoEvents(platform.ui);
  EXPECT_TRUE(IsWindowEnabled(WindowOf(main_form)));
}

TEST_F(Win32EventLoop, MessageBoxAnswersAndBelongsToTheActiveForm) {
  const struct {
    MsgButtons buttons;
    int command;
    MsgResult want;
  } kCases[] = {
      {MsgButtons::kOk, IDOK, MsgResult::kOk},
      {MsgButtons::kYesNo, IDNO, MsgResult::kNo},
      {MsgButtons::kYesNoCancel, IDYES, MsgResult::kYes},
      {MsgButtons::kRetryCancel, IDCANCEL, MsgResult::kCancel},
  };
  for (const auto& c : kCases) {
    HWND owner = nullptr;
    std::wstring text;
    // MsgBox returns only once it is answered, so the answer has to come from a timer that ticks
    // while the box is up. A tick that finds no box yet does nothing and leaves it to the next
    // one.
    main_form.timA.on_timer = [&] {
      HWND box = FindMessageBox();
      if (box == nullptr) return;
      owner = GetWindow(box, GW_OWNER);
      wchar_t caption[64] = {};
      GetWindowTextW(box, caption, 64);
      text = caption;
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(c.command, BN_CLICKED), 0);
    };
    main_form.timA.SetInterval(30);
    const MsgResult got = platform.ui.MsgBox("Stop logging?", c.buttons, MsgIcon::kQuestion,
                                             "Ratewright \xE2\x86\x92");
    // Stops the timer before owner and text, which the handler holds by reference, go out of scope
    // at the end of this round.
    main_form.timA.SetInterval(0);
    EXPECT_EQ(got, c.want) << c.command;
    EXPECT_EQ(owner, WindowOf(main_form)) << c.command;
    // The caption was passed as the UTF-8 bytes E2 86 92, which decode to U+2192, so a match shows
    // that it reached the window as UTF-8 text.
    EXPECT_EQ(text, L"Ratewright \u2192") << c.command;
  }
}

TEST_F(Win32EventLoop, MainLoopRunsUntilQuit) {
  int ticks = 0;
  main_form.timA.on_timer = [&] {
    if (++ticks == 3) platform.ui.QuitMainLoop();
  };
  main_form.timA.SetInterval(10);
  platform.ui.RunMainLoop();
  EXPECT_EQ(ticks, 3);
  main_form.timA.SetInterval(0);
  // A quit asked for before the loop runs ends it at once.
  platform.ui.QuitMainLoop();
  platform.ui.RunMainLoop();
  // Getting here is the whole check: a loop that forgot the earlier quit would never return.
  SUCCEED();
}

TEST_F(Win32EventLoop, DoEventsHandlesWhatIsPending) {
  int clicks = 0;
  main_form.cmdOk.on_click = [&] { ++clicks; };
  PostMessageW(WindowOf(main_form.cmdOk), BM_CLICK, 0, 0);
  PostMessageW(WindowOf(main_form.cmdOk), BM_CLICK, 0, 0);
  DoEvents(platform.ui);
  EXPECT_EQ(clicks, 2);
}

TEST_F(Win32EventLoop, SignalledHandleRunsItsHandlerOncePerSignal) {
  // Auto-reset and initially unsignalled: the wait that sees the signal also clears it, so one
  // SetEvent gives one run of the handler. A manual-reset event would stay signalled.
  HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  ASSERT_NE(event, nullptr);
  int signals = 0;
  platform.ui.AddWaitHandle(event, [&] { ++signals; });
  SetEvent(event);
  WaitMs(platform.ui, 50);
  EXPECT_EQ(signals, 1);
  // The first signal was set before the wait began; this one arrives while the wait is already
  // running.
  main_form.timA.on_timer = [&] {
    SetEvent(event);
    main_form.timA.SetEnabled(false);
  };
  main_form.timA.SetInterval(10);
  WaitMs(platform.ui, 80);
  EXPECT_EQ(signals, 2);
  // The handle leaves the loop before it is closed, and the signal that follows must go uncounted.
  platform.ui.RemoveWaitHandle(event);
  SetEvent(event);
  WaitMs(platform.ui, 30);
  EXPECT_EQ(signals, 2);
  CloseHandle(event);
}

TEST_F(Win32EventLoop, ActivateFollowsTheProgramsActiveForm) {
  int main_activations = 0, dialog_activations = 0;
  main_form.on_activate = [&] { ++main_activations; };
  dialog.on_activate = [&] { ++dialog_activations; };
  dialog.Show();
  DoEvents(platform.ui);
  EXPECT_EQ(dialog_activations, 1);
  dialog.Hide();  // the main form becomes the active form again
  DoEvents(platform.ui);
  EXPECT_EQ(main_activations, 1);
  EXPECT_TRUE(main_form.IsActive());

  // A window that is not a form (a message box, another program) taking the activation for a
  // while does not make the main form raise Activate again when it comes back.
  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 300, 300, 50, 50,
                               nullptr, nullptr, nullptr, nullptr);
  SetActiveWindow(other);
  // Proves that the activation really moved; otherwise the unchanged count below would mean
  // nothing.
  EXPECT_EQ(GetActiveWindow(), other);
  SetActiveWindow(WindowOf(main_form));
  EXPECT_EQ(GetActiveWindow(), WindowOf(main_form));
  DoEvents(platform.ui);
  EXPECT_EQ(main_activations, 1);
  DestroyWindow(other);
}

}  // namespace
}  // namespace rw
