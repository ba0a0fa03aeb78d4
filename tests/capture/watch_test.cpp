// The automatic screenshot watch: the rise and fall rule on readings of the painted experience
// display, the burst of four shots, and how the watch and the capture cycle keep out of each
// other's way.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "capture/screen_capture.h"
#include "capture/screenshot.h"
#include "capture/watch.h"
#include "config/settings.h"
#include "core/capture_data.h"
#include "measure/column_codes.h"
#include "measure/recognition.h"
#include "platform/bitmap_file.h"
#include "platform/datetime.h"
#include "shots_rig.h"
#include "ui/forms/windows.h"

namespace rw {
namespace {

// A rig with a measurement running and the game in front.
struct WatchRig : ShotsRig {
  WatchRig() {
    AddGame();
    PaintReadings("50", "1000", "5000");
    prog.measure.LogStartStamp = "202404011200";
  }
  // One watch check of the experience display showing `exp` ("" shows nothing readable).
  void CheckShowing(const std::string& exp) {
    PaintArea(1, exp);
    WatchIntervalTimer(prog);
  }
  // The judgement of one reading as a check would make it ("": nothing recognised).
  void Judge(const std::string& exp) {
    prog.shots.WatchedExp = exp.empty() ? Fixed(-1) : ReadAmount(exp);
    DoHLJudge(prog);
  }
  size_t Shots() const { return images.saved.size(); }
};

struct RuleCase {
  const char* name;
  std::array<int, 4> start;  // DoHLExp before the readings: current, previous, change, gain
  std::vector<std::string> readings;
  size_t bursts;
  int gain_after;
};

TEST(DoHLJudge, FallsAfterAGainTakeABurst) {
  const RuleCase cases[] = {
      {"first reading after start is a rise", {0, 0, 0, 0}, {"1000"}, 0, 1000},
      {"same value again is ignored", {0, 0, 0, 0}, {"1000", "5000", "5000", "200"}, 1, 4000},
      {"two falls take two bursts", {0, 0, 0, 0}, {"1000", "5000", "200", "150"}, 2, 4000},
      {"unreadable in between is no fall", {0, 0, 0, 0}, {"1000", "5000", "", "5000"}, 0, 4000},
      {"unreadable then a fall", {0, 0, 0, 0}, {"1000", "5000", "", "200"}, 1, 4000},
      {"a fall needs a rise first", {5000, 5000, 0, 0}, {"200", "300", "100"}, 1, 100},
      {"after a character change", {5000, 0, 0, 0}, {"300", "100"}, 1, 300},
      {"after a character change, rise only", {5000, 0, 0, 0}, {"300"}, 0, 300},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    WatchRig rig;
    for (size_t i = 0; i < 4; ++i) rig.prog.measure.DoHLExp[i] = Fixed(c.start[i]);
    for (const std::string& r : c.readings) rig.Judge(r);
    EXPECT_EQ(rig.Shots(), 4 * c.bursts);
    EXPECT_EQ(rig.beeps.at.size(), c.bursts);
    EXPECT_EQ(rig.prog.measure.DoHLExp[3], Fixed(c.gain_after));
  }
}

TEST(DoHLCheck, UnreadableDisplayLeavesTheReadingsAlone) {
  WatchRig rig;
  rig.CheckShowing("1000");
  rig.CheckShowing("");
  EXPECT_EQ(rig.prog.shots.WatchedExp, Fixed(-1));
  EXPECT_EQ(rig.prog.measure.DoHLExp[1], Fixed(1000));
  EXPECT_EQ(rig.prog.measure.DoHLExp[3], Fixed(1000));
}

TEST(DoHLCheck, BurstIsFourShotsOneStampThreeHundredMsApartThenTheLogLines) {
  WatchRig rig;
  rig.prog.SettingData.SaveFormat = ".jpg90";
  rig.CheckShowing("1000");
  rig.CheckShowing("5000");
  // The burst begins a moment before a new second: one stamp for all four shots all the same.
  rig.clock().SetNow(MakeDateTime(2024, 4, 1, 12, 34, 59));
  rig.CheckShowing("200");

  ASSERT_EQ(rig.Shots(), 4u);
  EXPECT_EQ(rig.ScreenshotFiles(),
            (std::vector<std::string>{"LvUP_20240401123459_a.jpg", "LvUP_20240401123459_b.jpg",
                                      "LvUP_20240401123459_c.jpg", "LvUP_20240401123459_d.jpg"}));
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(rig.images.saved[i].quality, 90);
    EXPECT_EQ(rig.images.saved[i].image, rig.desktop.screen);  // the game window in front
    if (i > 0) {
      // 300 ms between the shots, and each grab's own 1 ms wait.
      EXPECT_TRUE(WaitedAbout(rig.images.saved[i].at_ms - rig.images.saved[i - 1].at_ms, 301));
    }
  }
  ASSERT_EQ(rig.beeps.at.size(), 1u);
  EXPECT_LE(rig.beeps.at[0], rig.images.saved[0].at_ms);
  EXPECT_EQ(rig.LogText(), "04/01 12:35  LvUP or Dead 検出 \r\n");
  EXPECT_EQ(rig.DebugMessages().back(), "DEAD OR HAPPY LIVE Print Screen ･･･ End ");
}

TEST(DoHLJudge, SilentBurstWithBeepBeepZero) {
  WatchRig rig;
  rig.prog.SettingData.BeepBeep = 0;
  for (const char* r : {"1000", "5000", "200"}) rig.Judge(r);
  EXPECT_EQ(rig.Shots(), 4u);
  EXPECT_TRUE(rig.beeps.at.empty());
}

TEST(DoHLCheck, RunsOnlyWithTheGameInFrontDuringAMeasurement) {
  struct Case {
    const char* name;
    bool logging, in_front, game, closing, capture_busy;
    bool minimized = false;
  };
  const Case cases[] = {
      {"no measurement", false, true, true, false, false},
      {"game in the background", true, false, true, false, false},
      {"no game window", true, true, false, false, false},
      {"program closing", true, true, true, true, false},
      {"capture cycle capturing", true, true, true, false, true},
      {"game minimised", true, true, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShotsRig rig;
    if (c.game) {
      const WindowHandle game = rig.AddGame(c.in_front);
      if (!c.in_front) rig.desktop.SetForeground(rig.desktop.AddWindow("Other", {0, 0, 10, 10}));
      rig.desktop.SetMinimized(game, c.minimized);
    }
    rig.PaintReadings("50", "1000", "5000");
    if (c.logging) rig.prog.measure.LogStartStamp = "202404011200";
    rig.prog.ProgramClosing = c.closing;
    rig.prog.measure.CaptureBusy = c.capture_busy;
    rig.prog.shots.WatchedExp = Fixed(7);
    WatchIntervalTimer(rig.prog);
    EXPECT_EQ(rig.desktop.screen_grabs, 0);
    EXPECT_EQ(rig.prog.shots.WatchedExp, Fixed(7));
  }
}

TEST(DoHLCheck, ReadsTheExperienceAreaAlone) {
  WatchRig rig;
  rig.CheckShowing("123456");
  EXPECT_EQ(rig.prog.shots.WatchedExp, Fixed(123456));
  EXPECT_EQ(rig.desktop.screen_grabs, 1);
  // The other areas of the pixel buffer were not read: their codes are still empty.
  EXPECT_TRUE(rig.prog.capture.AreaCode[0].empty());
  EXPECT_TRUE(rig.prog.capture.AreaCode[2].empty());
}

// The watch looks every second, so a look costs only what it reads: the experience area of the
// game window, wherever the window lies, and no file.
TEST(DoHLCheck, GrabsOnlyTheExperienceAreaOfTheGameWindowAndWritesNoFile) {
  struct Case {
    const char* name;
    int32_t screen_left;
    ScreenRect game;
  } const cases[] = {
      {"at the origin", 0, {0, 0, 800, 600}},
      {"moved", 0, {200, 120, 1000, 720}},
      {"on a monitor left of the primary", -1920, {-1500, 300, -700, 900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShotsRig rig;
    rig.desktop.screen = Image(3200, 1080, 0x808080);
    rig.desktop.screen_left = c.screen_left;
    rig.AddGameAt(c.game);
    rig.PaintReadings("50", "1000", "5000");
    rig.prog.measure.LogStartStamp = "202404011200";
    rig.PaintArea(1, "123456");
    WatchIntervalTimer(rig.prog);
    EXPECT_EQ(rig.prog.shots.WatchedExp, Fixed(123456));
    const CaptureRect& exp = rig.prog.SettingData.CaptureArea[1];
    EXPECT_EQ(
        rig.desktop.rect_grabs,
        (std::vector<ScreenRect>{{c.game.left + exp.sx, c.game.top + exp.sy,
                                  c.game.left + exp.sx + exp.ex, c.game.top + exp.sy + exp.ey}}));
    EXPECT_FALSE(rig.fs().FileBytes("C:\\Ratewright\\Capture.bmp").has_value());
    EXPECT_TRUE(rig.DebugMessages().empty());
  }
}

// What the look fills is what a capture of the whole window fills: the same cells, the same
// error where the area reaches beyond the window, and the same capture box in debug mode.
TEST(DoHLCheck, TheLookFillsTheAreaAsTheCaptureDoes) {
  struct Case {
    const char* name;
    CaptureRect area;
    std::vector<std::string> messages;
  } const cases[] = {
      {"inside the window", {463, 570, 90, 9}, {}},
      {"past the right edge",
       {750, 570, 90, 9},
       {"Error Trap : GetPictForClip : CODE9  Subscript out of range"}},
      {"past the bottom",
       {463, 595, 90, 9},
       {"Error Trap : GetPictForClip : CODE9  Subscript out of range"}},
      {"left of the window",
       {-3, 570, 90, 9},
       {"Error Trap : GetPictForClip : CODE9  Subscript out of range"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PixelArray3 looked, captured;
    Image looked_box, captured_box;
    for (const bool look : {true, false}) {
      ShotsRig rig;
      rig.desktop.screen = Image(1280, 1024);
      for (int y = 0; y < 1024; ++y)
        for (int x = 0; x < 1280; ++x)
          rig.desktop.screen.Set(
              x, y, (static_cast<uint32_t>((x * 7 + y * 13) & 0xFF) * 0x010203u) & 0xFFFFFFu);
      rig.AddGameAt({200, 120, 1000, 720});
      rig.prog.DebugMode = true;
      rig.prog.SettingData.CaptureArea[1] = c.area;
      SecurePixels(rig.prog);
      for (int x = 0; x < rig.prog.capture.CapturePixels.SizeX(); ++x)
        for (int y = 0; y < rig.prog.capture.CapturePixels.SizeY(); ++y)
          rig.prog.capture.CapturePixels.At(1, x, y) = 5;
      EXPECT_EQ(look ? GetPictForArea(rig.prog, 1) : GetPictForClip(rig.prog, 1), 0);
      EXPECT_EQ(rig.DebugMessages(), c.messages) << (look ? "look" : "capture");
      (look ? looked : captured) = rig.prog.capture.CapturePixels;
      (look ? looked_box : captured_box) = Forms(rig.prog).form_main.picCapture[1].drawing();
    }
    for (int x = 0; x < looked.SizeX(); ++x)
      for (int y = 0; y < looked.SizeY(); ++y)
        ASSERT_EQ(looked.At(1, x, y), captured.At(1, x, y)) << x << "," << y;
    EXPECT_EQ(looked_box, captured_box);
  }
}

TEST(DoHLCheck, NoGameWindowAfterTheLagWaitIsNoPicture) {
  WatchRig rig;
  const WindowHandle game = rig.desktop.FindTopWindow("MapleStory");
  rig.ui().PostAfter(100, [&] { rig.desktop.SetMinimized(game, true); });
  rig.prog.capture.CapturePixels.At(1, 0, 0) = 5;
  EXPECT_EQ(GetPictForArea(rig.prog, 1), kCaptureNoPicture);
  EXPECT_EQ(rig.DebugMessages(), std::vector<std::string>{"PrintScreen MissTake "});
  EXPECT_EQ(rig.prog.capture.CapturePixels.At(1, 0, 0), 0);
  EXPECT_EQ(rig.desktop.screen_grabs, 0);
}

// A close during the check's wait or during a burst ends the watch there: no look, no further
// shot, no log line.
TEST(DoHLCheck, NothingFollowsACloseInsideItsWaits) {
  {
    WatchRig rig;
    rig.ui().PostAfter(100, [&] { rig.prog.ProgramClosing = true; });
    rig.prog.capture.CapturePixels.At(1, 0, 0) = 5;
    EXPECT_EQ(GetPictForArea(rig.prog, 1), kCaptureClosed);
    EXPECT_EQ(rig.desktop.screen_grabs, 0);
    EXPECT_EQ(rig.prog.capture.CapturePixels.At(1, 0, 0), 5);
    EXPECT_TRUE(rig.DebugMessages().empty());
  }
  WatchRig rig;
  rig.CheckShowing("1000");
  rig.CheckShowing("5000");
  // The burst's second shot falls 300 ms after the first: the close comes between them.
  rig.ui().PostAfter(600, [&] { rig.prog.ProgramClosing = true; });
  const std::string log = rig.LogText();
  const size_t entries = rig.DebugMessages().size();
  rig.CheckShowing("200");
  EXPECT_EQ(rig.Shots(), 1u);
  EXPECT_EQ(rig.LogText(), log);
  EXPECT_EQ(rig.DebugMessages().size(), entries);
}

TEST(WatchTimer, TakesItsIntervalAndStateFromTheSettings) {
  ShotsRig rig;
  rig.prog.SettingData.DoHLInterval = 750;
  rig.prog.SettingData.DoHLCheckExec = true;
  SetUpWatchTimer(rig.prog);
  EXPECT_EQ(Forms(rig.prog).form_main.timDoHLInterval.Interval(), 750);
  EXPECT_TRUE(Forms(rig.prog).form_main.timDoHLInterval.Active());
  rig.prog.SettingData.DoHLCheckExec = false;
  SetUpWatchTimer(rig.prog);
  EXPECT_FALSE(Forms(rig.prog).form_main.timDoHLInterval.Active());
}

// One screen grab: when, and who was using the screen at that moment.
struct GrabRecord {
  uint64_t at;
  bool watch;
  bool capture;
};

struct TimedRig : WatchRig {
  TimedRig() {
    prog.SettingData.Lag = 500;
    desktop.before_screen_grab = [this](int) {
      grabs.push_back({Elapsed(), prog.shots.WatchBusy, prog.measure.CaptureBusy});
    };
  }
  void StartWatch(int interval) {
    prog.SettingData.DoHLInterval = interval;
    prog.SettingData.DoHLCheckExec = true;
    SetUpWatchTimer(prog);
  }
  void StartCaptureTimer() {
    prog.measure.NextCaptureTime = clock().Now();  // due at the timer's first tick, 10 s from now
    Forms(prog).form_main.timCaptureInterval.SetEnabled(true);
  }
  std::vector<GrabRecord> grabs;
};

TEST(OneCaptureAtATime, CaptureDueDuringAWatchCheckWaitsForIt) {
  TimedRig rig;
  const uint64_t t0 = rig.Elapsed();
  rig.StartCaptureTimer();
  // The watch check from 9.7 s holds the screen through its 500 ms lag wait, across the
  // capture timer's tick at 10 s.
  rig.StartWatch(9700);
  rig.ui().RunFor(21000);

  bool captured = false;
  for (const GrabRecord& g : rig.grabs) {
    EXPECT_FALSE(g.watch && g.capture) << "both at " << g.at - t0;
    if (g.capture && !captured) {
      captured = true;
      // Held at 10 s, taken as soon as the check ends (10.2 s), after its own lag wait.
      EXPECT_TRUE(WaitedAbout(g.at - t0, 10700)) << g.at - t0;
    }
  }
  EXPECT_TRUE(captured);
}

// With the default watch (every second, half of it in the lag wait) in a phase where every
// capture tick lands inside a check, the captures still happen, one per interval.
TEST(OneCaptureAtATime, AWatchInStepWithTheCaptureTicksNeverStarvesTheCycle) {
  TimedRig rig;
  const uint64_t t0 = rig.Elapsed();
  rig.ui().RunFor(700);
  rig.StartWatch(1000);  // checks at 1.7, 2.7, ... s, each holding the screen 500 ms
  rig.ui().RunFor(100);
  rig.StartCaptureTimer();  // ticks at 10.8, 20.8, ... s: every one inside a check
  rig.ui().RunFor(40000);
  int captures = 0;
  for (const GrabRecord& g : rig.grabs) {
    EXPECT_FALSE(g.watch && g.capture) << "both at " << g.at - t0;
    if (g.capture) ++captures;
  }
  EXPECT_GE(captures, 1) << "the watch kept the capture cycle from the screen";
}

TEST(OneCaptureAtATime, WatchDoesNotStartWhileTheCycleCaptures) {
  TimedRig rig;
  const uint64_t t0 = rig.Elapsed();
  rig.StartCaptureTimer();
  rig.StartWatch(10200);  // ticks inside the capture's lag wait (10.0 .. 10.5 s)
  rig.ui().RunFor(15000);
  ASSERT_EQ(rig.grabs.size(), 1u);
  EXPECT_TRUE(rig.grabs[0].capture);
  EXPECT_FALSE(rig.grabs[0].watch);
  EXPECT_TRUE(WaitedAbout(rig.grabs[0].at - t0, 10500));
}

// With the watch looking every second for seven minutes, the capture file is written by the two
// captures of the cycle alone: every other grab is the experience area's.
TEST(OneCaptureAtATime, OnlyTheCaptureCycleGrabsTheWindowAndWritesTheCaptureFile) {
  TimedRig rig;
  rig.prog.SettingData.CaptureArea[1] = {463, 570, 90, 9};
  rig.StartCaptureTimer();
  rig.StartWatch(1000);
  rig.ui().RunFor(7 * 60 * 1000);
  const ScreenRect window{0, 0, CaptureRig::kScreenWidth, CaptureRig::kScreenHeight};
  const ScreenRect exp{463, 570, 553, 579};
  int window_grabs = 0, exp_grabs = 0;
  for (const ScreenRect& r : rig.desktop.rect_grabs) {
    window_grabs += r == window ? 1 : 0;
    exp_grabs += r == exp ? 1 : 0;
  }
  EXPECT_EQ(window_grabs, 2);
  EXPECT_GT(exp_grabs, 300);
  EXPECT_EQ(window_grabs + exp_grabs, static_cast<int>(rig.desktop.rect_grabs.size()));
  EXPECT_EQ(rig.fs().FileBytes("C:\\Ratewright\\Capture.bmp"), EncodeBmp24(rig.desktop.screen));
}

TEST(OneCaptureAtATime, OneWatchCheckAtATime) {
  TimedRig rig;
  rig.StartWatch(100);  // far shorter than the check's own 500 ms lag wait
  rig.ui().RunFor(3000);
  ASSERT_GE(rig.grabs.size(), 3u);
  for (size_t i = 1; i < rig.grabs.size(); ++i)
    EXPECT_GE(rig.grabs[i].at - rig.grabs[i - 1].at, 500u);
}

}  // namespace
}  // namespace rw
