// The tick, the wait that keeps handling events, timers, and the headless event loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/datetime.h"
#include "toolkit/controls.h"
#include "toolkit/event_loop.h"
#include "toolkit/headless/headless_platform.h"

namespace rw {
namespace {

struct TimerForm : Form {
  explicit TimerForm(UiBackend& ui) : Form(ui, "TimerForm") {
    Add(tim_a);
    Add(tim_b);
  }
  Timer tim_a{"timA"}, tim_b{"timB"};
};

class TimingTest : public ::testing::Test {
 protected:
  uint64_t Elapsed() { return platform.clock.Elapsed(); }
  // Declared ahead of platform so that it is destroyed after it. The hook may still push into this
  // vector while platform is being torn down.
  std::vector<std::string> failures;  // first in, last out: the hook may report at the end
  HeadlessPlatform platform;
  HeadlessUi& ui = platform.ui;
  TimerForm form{platform.ui};
  // Collects failure reports in place of the default handling, which ends the process. Call it
  // before the first failure a test provokes, then compare the size of failures.
  void CatchFailures() {
    ui.SetFailureHook([this](const std::string& m) { failures.push_back(m); });
  }
};

TEST_F(TimingTest, ShortWaitsLastAMillisecondAndHandlePendingEventsOnce) {
  // Zero and negative waits still last at least one millisecond, and an event posted beforehand
  // runs within that wait, just once.
  for (int ms : {0, -5, 1}) {
    int runs = 0;
    ui.Post([&] { ++runs; });
    const uint64_t before = Elapsed();
    WaitMs(ui, ms);
    EXPECT_GE(Elapsed() - before, 1u) << ms;
    EXPECT_LE(Elapsed() - before, 2u) << ms;
    EXPECT_EQ(runs, 1) << ms;
  }
}

TEST_F(TimingTest, WaitSpanningTheTickWrapEndsOnTime) {
  // The tick is 296 ms short of 2^32 here, so a wait of 1000 ms crosses the wrap and ends near
  // tick 704. Elapsed() does not wrap with it, which is why the length is measured with that.
  platform.clock.SetTick(4294967000u);
  uint64_t before = Elapsed();
  WaitMs(ui, 1000);
  ASSERT_GE(Elapsed() - before, 1000u);
  ASSERT_LE(Elapsed() - before, 1002u);
  // Right after the wrap the tick is small and positive.
  EXPECT_GT(GetTickMs(platform.clock), 0.0);
  EXPECT_LT(GetTickMs(platform.clock), 1000.0);

  // The same with a timer whose ticks break the wait into many short ones.
  platform.clock.SetTick(4294967000u);
  int ticks = 0;
  // Ticks fall at 100, 200 and so on up to 1000. The one at the very end of the wait counts, and
  // the next, at 1100, lies beyond the 2 ms of slack.
  form.tim_a.SetInterval(100);
  form.tim_a.on_timer = [&] { ++ticks; };
  form.Load();
  before = Elapsed();
  WaitMs(ui, 1000);
  EXPECT_GE(Elapsed() - before, 1000u);
  EXPECT_LE(Elapsed() - before, 1002u);
  EXPECT_EQ(ticks, 10) << "events are handled throughout the wait";
  platform.clock.SetTick(4294967295u);
  EXPECT_EQ(GetTickMs(platform.clock), 4294967295.0);
  // 4294967295 + 3 is 4294967298, which leaves 2 once 2^32 is taken off.
  platform.clock.Advance(3);
  EXPECT_EQ(GetTickMs(platform.clock), 2.0);
}

TEST_F(TimingTest, TimersFireInsideAWaitOfAnotherTimersHandler) {
  std::vector<std::string> log;
  auto stamp = [&](const char* what) { log.push_back(what + std::to_string(Elapsed())); };
  form.tim_a.SetInterval(100);
  form.tim_b.SetInterval(40);
  bool in_a = false;
  // The handler starts at 100 and its wait ends at 231. Meanwhile tim_b fires at 120, 160 and 200,
  // while the tick of tim_a due at 200 neither re-enters the handler nor is made up before the run
  // ends at 260. The in_a branch is there to make a re-entry visible in the log.
  form.tim_a.on_timer = [&] {
    if (in_a) {
      stamp("a-reentered");
      return;
    }
    in_a = true;
    stamp("a");
    WaitMs(ui, 130);  // tim_a falls due again inside: it does not re-enter itself
    stamp("a-end");
    in_a = false;
  };
  form.tim_b.on_timer = [&] { stamp("b"); };
  form.Load();
  ui.RunFor(260);
  EXPECT_EQ(log, (std::vector<std::string>{"b40", "b80", "a100", "b120", "b160", "b200",
                                           "a-end231", "b240"}));
}

TEST_F(TimingTest, OnlyEnabledTimersOfLoadedFormsTick) {
  int ticks = 0;
  form.tim_a.on_timer = [&] { ++ticks; };
  form.tim_a.SetInterval(100);
  ui.RunFor(1000);
  EXPECT_EQ(ticks, 0) << "form not loaded";
  form.Load();
  form.tim_a.SetEnabled(false);
  ui.RunFor(1000);
  EXPECT_EQ(ticks, 0) << "disabled";
  form.tim_a.SetEnabled(true);
  ui.RunFor(1000);
  EXPECT_EQ(ticks, 10);
  form.tim_a.SetInterval(0);
  ui.RunFor(1000);
  EXPECT_EQ(ticks, 10) << "interval 0";
  // The interval is restored first, so that unloading alone accounts for the missing ticks.
  form.tim_a.SetInterval(100);
  form.Unload();
  ui.RunFor(1000);
  EXPECT_EQ(ticks, 10) << "unloaded";
}

TEST_F(TimingTest, MainLoopEndsOnQuitOrWhenNothingCanHappen) {
  int ticks = 0;
  form.tim_a.SetInterval(10000);
  form.tim_a.on_timer = [&] {
    // 360 ticks of 10000 ms make 3600000 ms of simulated time, and quitting from the handler must
    // end the loop at exactly that point.
    if (++ticks == 360) ui.QuitMainLoop();
  };
  form.Load();
  ui.RunMainLoop();
  EXPECT_EQ(ticks, 360);
  EXPECT_EQ(Elapsed(), 3600000u);

  form.Unload();
  ui.PostAfter(500, [&] { ++ticks; });
  ui.RunMainLoop();  // one posted event, then nothing is left
  EXPECT_EQ(ticks, 361);

  CatchFailures();
  form.Load();
  ui.SetMainLoopLimit(60000);
  // With no handler nothing can call QuitMainLoop, yet the loaded timer keeps the loop going, so
  // the limit has to end it.
  form.tim_a.on_timer = nullptr;
  ui.RunMainLoop();
  EXPECT_EQ(failures.size(), 1u) << "a loop that never ends is stopped and reported";
}

TEST_F(TimingTest, MessageBoxesFollowTheScriptOrFailLoudly) {
  ui.ExpectMsgBox("lower bound", MsgResult::kOk);
  ui.ExpectMsgBox("", MsgResult::kNo);
  EXPECT_EQ(ui.MsgBox("The input lower bound is exceeded.", MsgButtons::kOk, MsgIcon::kNone,
                      "Input check"),
            MsgResult::kOk);
  EXPECT_EQ(ui.MsgBox("Full screen?", MsgButtons::kYesNo, MsgIcon::kQuestion, "Setup"),
            MsgResult::kNo);
  ASSERT_EQ(ui.msg_boxes.size(), 2u);
  EXPECT_EQ(ui.msg_boxes[0].caption, "Input check");
  EXPECT_EQ(ui.msg_boxes[1].icon, MsgIcon::kQuestion);

  // The five failures are an unexpected box, a text without "upper" in it, an answer the box has
  // no button for, and two expectations still open at VerifyExpectations, one for a box and one
  // for a form.
  CatchFailures();
  ui.MsgBox("Surprise", MsgButtons::kOk, MsgIcon::kNone, "");
  ui.ExpectMsgBox("upper", MsgResult::kOk);
  ui.MsgBox("The input lower bound is exceeded.", MsgButtons::kOk, MsgIcon::kNone, "");
  ui.ExpectMsgBox("", MsgResult::kYes);
  EXPECT_EQ(ui.MsgBox("x", MsgButtons::kOkCancel, MsgIcon::kNone, ""), MsgResult::kCancel);
  ui.ExpectMsgBox("never shown", MsgResult::kOk);
  ui.ExpectModal("FormOption", nullptr);
  ui.VerifyExpectations();
  EXPECT_EQ(failures.size(), 5u);
}

TEST_F(TimingTest, UnexpectedModalFormFailsAndAnUnclosedOneToo) {
  CatchFailures();
  Form dialog(ui, "FormInputCheck");
  dialog.ShowModal();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("FormInputCheck"), std::string::npos);
  dialog.Hide();
  ui.ExpectModal("FormInputCheck", [](Form&) {});  // a driver that forgets to close it
  dialog.ShowModal();
  EXPECT_EQ(failures.size(), 2u);
}

TEST_F(TimingTest, UnmetExpectationAbortsByDefault) {
  // No hook is set here, so the unmet expectation ends the process when lonely is destroyed at the
  // end of the block. The clock is declared first because lonely uses it and must not outlive it.
  EXPECT_DEATH(
      {
        HeadlessClock clock;
        HeadlessUi lonely(clock);
        lonely.ExpectMsgBox("never", MsgResult::kOk);
      },
      "never");
}

TEST(HeadlessClockTest, DateTimeMovesInWholeSecondsWithTheTick) {
  HeadlessClock clock;
  const DateTime before_midnight = MakeDateTime(1999, 12, 31, 23, 59, 59);
  clock.SetNow(before_midnight);
  clock.SetTick(4294967000u);
  clock.Advance(700);
  EXPECT_EQ(clock.Now(), before_midnight) << "0.7 s is not a whole second yet";
  clock.Advance(300);
  EXPECT_EQ(clock.Now(), MakeDateTime(2000, 1, 1));
  // 4294967000 + 700 + 300 passes 2^32 by 704.
  EXPECT_EQ(clock.TickMs(), 704u);
  clock.Advance(1500);
  EXPECT_EQ(clock.Now(), MakeDateTime(2000, 1, 1, 0, 0, 1)) << "the 0.5 s left over counts on";
}

}  // namespace
}  // namespace rw
