#include "capture/capture_cycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/popup.h"
#include "capture_rig.h"
#include "config/settings.h"
#include "graph/graph_buffer.h"
#include "measure/result_display.h"
#include "platform/datetime.h"
#include "platform/headless/headless_shell.h"
#include "toolkit/controls.h"
#include "ui/forms/form_popup.h"
#include "ui/forms/windows.h"

namespace rw {
namespace {

constexpr char kHeaderLine[] =
    " Day  Time    Lv     Get Exp     Get Money  Elapse  ExpWage  MmWage(k/h)\r\n";

// The messages of the debug log from entry `from` on.
std::vector<std::string> MessagesFrom(CaptureRig& rig, size_t from) {
  auto all = rig.DebugMessages();
  return std::vector<std::string>(
      all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end());
}

// Lines of the text log.
std::vector<std::string> LogLines(const CaptureRig& rig) {
  std::vector<std::string> out;
  const std::string& t = rig.LogText();
  size_t at = 0;
  while (at < t.size()) {
    size_t end = t.find("\r\n", at);
    if (end == std::string::npos) end = t.size();
    out.push_back(t.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

class CaptureCycle : public ::testing::Test {
 protected:
  CaptureCycle() {
    // 21 December, 03:14:40: the first capture of a start at this time falls at 03:15:00.
    rig.clock().SetNow(MakeDateTime(2023, 12, 21, 3, 14, 40));
  }
  // Starts logging with the menu, as the user does; returns when its StartDelay wait is over.
  void Start() { Forms(rig.prog).form_main.menuRun.Click(); }

  CaptureRig rig;
  Program& prog = rig.prog;
  FormMain& f = Forms(rig.prog).form_main;
};

TEST_F(CaptureCycle, StartSetsTheMenusAndCapturesAtTheFirstTickFifteenSecondsOn) {
  rig.AddGame();
  rig.PaintReadings("125", "1234567", "5000000");
  Start();
  EXPECT_EQ(f.menuRun.Caption(), "Log");
  EXPECT_FALSE(f.menuRun.Enabled());
  EXPECT_TRUE(f.menuStop.Enabled());
  EXPECT_TRUE(f.timCaptureInterval.Enabled());
  EXPECT_EQ(prog.measure.LogStartStamp, "202312210314");
  EXPECT_EQ(rig.LogText(), kHeaderLine);
  EXPECT_EQ(rig.DebugMessages(),
            (std::vector<std::string>{"Click : Run ", "Loging ManualStart ･･･ "}));
  // The StartDelay wait (15 s) held the handler; the ticks come every 10 s from the start:
  // at 10 s nothing is due, at 20 s the capture runs (its grab after the Lag wait).
  EXPECT_TRUE(WaitedAbout(rig.Elapsed(), 15000));
  std::vector<uint64_t> grabs_at;
  rig.desktop.before_screen_grab = [&](int) { grabs_at.push_back(rig.Elapsed()); };
  rig.ui().RunFor(6000);
  ASSERT_EQ(grabs_at.size(), 1u);
  EXPECT_TRUE(WaitedAbout(grabs_at[0], 20000 + 500));
  EXPECT_EQ(prog.measure.RecognizedLv, 125);
  EXPECT_EQ(prog.measure.RecognizedExp, Fixed(1234567));
  EXPECT_EQ(prog.results.MoneyShown.last, Fixed(5000000));
  EXPECT_EQ(LogLines(rig), (std::vector<std::string>{
                               std::string(kHeaderLine, sizeof kHeaderLine - 3),
                               "12/21 03:15  125    1,234,567     5,000,000 ",
                           }));
  // The next capture a full interval later, at the tick that meets it.
  EXPECT_EQ(prog.measure.NextCaptureTime, MakeDateTime(2023, 12, 21, 3, 21, 0));
  EXPECT_FALSE(prog.measure.CaptureBusy);
  rig.ui().RunFor(6 * 60 * 1000);
  ASSERT_EQ(grabs_at.size(), 2u);
  EXPECT_TRUE(WaitedAbout(grabs_at[1], 20000 + 6 * 60 * 1000 + 500));
}

TEST_F(CaptureCycle, TwoCapturesMeasureTheInterval) {
  rig.AddGame();
  rig.PaintReadings("125", "1234567", "5000000");
  Start();
  rig.ui().RunFor(5500);
  rig.PaintReadings("125", "1334567", "5060000");
  rig.ui().RunFor(6 * 60 * 1000);
  const auto lines = LogLines(rig);
  ASSERT_EQ(lines.size(), 3u);
  // 100,000 experience and 60,000 money in 6 minutes: 1,000 k/h and 600 k/h.
  EXPECT_EQ(lines[2].substr(0, 11), "12/21 03:21");
  EXPECT_NE(lines[2].find("100,000"), std::string::npos) << lines[2];
  EXPECT_NE(lines[2].find(" 1,000 "), std::string::npos) << lines[2];
  EXPECT_EQ(prog.measure.ExpData.diff, Fixed(100000));
  EXPECT_EQ(prog.measure.MoneyData.diff, Fixed(60000));
}

TEST_F(CaptureCycle, MissingGameShowsOneMessageUntilTheGameIsFound) {
  rig.PaintReadings("125", "1234567", "5000000");
  Start();
  rig.ui().RunFor(6000);
  FormPopup& popup = Forms(prog).form_popup;
  ASSERT_TRUE(popup.Visible());
  EXPECT_TRUE(prog.measure.PopupShown);
  EXPECT_EQ(popup.Caption(), "Error");
  EXPECT_EQ(popup.lblPopUpMsg.Caption(), "MapleStory doesn't start.");
  EXPECT_EQ(popup.lblPopUpMsg.font().size, 14);
  EXPECT_EQ(rig.desktop.screen_grabs, 0);
  // No reading; the game is looked for again 15 seconds later.
  EXPECT_EQ(LogLines(rig).size(), 1u);
  EXPECT_EQ(prog.measure.NextCaptureTime, MakeDateTime(2023, 12, 21, 3, 15, 15));
  // Later attempts leave the message as it stands (it is not shown again).
  popup.lblPopUpMsg.SetCaption("marker");
  rig.ui().RunFor(2 * 6 * 60 * 1000);
  EXPECT_EQ(popup.lblPopUpMsg.Caption(), "marker");
  EXPECT_TRUE(popup.Visible());
  // The game starts: the next attempt hides the message and captures.
  rig.AddGame();
  rig.ui().RunFor(6 * 60 * 1000);
  EXPECT_FALSE(popup.Visible());
  EXPECT_FALSE(prog.measure.PopupShown);
  EXPECT_EQ(rig.desktop.screen_grabs, 1);
  EXPECT_EQ(LogLines(rig).size(), 2u);
  // Logging runs, so no "Lost" line even in debug mode.
  for (const auto& m : rig.DebugMessages()) EXPECT_EQ(m.find("Lost "), std::string::npos) << m;
}

TEST_F(CaptureCycle, LostGameIsLoggedInDebugModeOnlyWhileStopped) {
  struct Case {
    bool debug;
    bool logging;
    bool line;
  } const cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
  for (const Case& c : cases) {
    CaptureRig r;
    r.prog.DebugMode = c.debug;
    if (c.logging) r.prog.measure.LogStartStamp = "202312210314";
    CaptureImage(r.prog);
    const auto m = r.DebugMessages();
    EXPECT_EQ(!m.empty() && m.back() == "Lost MapleStory Then Capture Stop ", c.line)
        << c.debug << c.logging;
    EXPECT_TRUE(r.prog.measure.PopupShown);
  }
}

TEST_F(CaptureCycle, BackgroundGameIsRetriedEveryFifteenSeconds) {
  const WindowHandle game = rig.AddGame(false);
  rig.PaintReadings("125", "1234567", "5000000");
  Start();
  rig.ui().RunFor(5000);  // the tick at 20 s
  EXPECT_EQ(rig.desktop.screen_grabs, 0);
  EXPECT_EQ(prog.measure.BackgroundCount, 1);
  EXPECT_EQ(prog.measure.NextCaptureTime, MakeDateTime(2023, 12, 21, 3, 15, 15));
  EXPECT_FALSE(Forms(prog).form_popup.Visible());
  // Due at 35 s: the tick at 40 s tries again, and so on every 20 s.
  rig.ui().RunFor(20000);
  EXPECT_EQ(prog.measure.BackgroundCount, 2);
  rig.ui().RunFor(40000);
  EXPECT_EQ(prog.measure.BackgroundCount, 4);
  EXPECT_EQ(LogLines(rig).size(), 1u);
  // In front again: the count restarts and the capture runs.
  rig.desktop.SetForeground(game);
  rig.ui().RunFor(20000);
  EXPECT_EQ(prog.measure.BackgroundCount, 0);
  EXPECT_EQ(rig.desktop.screen_grabs, 1);
}

TEST_F(CaptureCycle, LongBackgroundKeepsTheGraphMovingWithOneZeroSample) {
  rig.AddGame(false);
  prog.measure.LogStartStamp = "202312210314";
  prog.graph.GraphBuffer->AddGraphData(Fixed(50), Fixed(60), 10, 20, 0);
  prog.measure.BackgroundCount = 479;
  CaptureImage(prog);
  EXPECT_EQ(prog.measure.BackgroundCount, 480);
  EXPECT_EQ(prog.graph.GraphBuffer->Value(0).RateE, Fixed(50));
  CaptureImage(prog);
  EXPECT_EQ(prog.measure.BackgroundCount, 0);
  EXPECT_EQ(prog.graph.GraphBuffer->Value(0).RateE, Fixed(0));
  EXPECT_EQ(prog.graph.GraphBuffer->Value(1).RateE, Fixed(50));
  // Without the graph nothing is counted.
  prog.SettingData.Graph = false;
  CaptureImage(prog);
  EXPECT_EQ(prog.measure.BackgroundCount, 0);
}

// The money watch: MoneyScan on, the money area unreadable while level and experience are read.
class MoneyWatch : public CaptureCycle {
 protected:
  MoneyWatch() {
    game = rig.AddGame();
    prog.SettingData.MoneyScan = true;
    prog.SettingData.BeepBeep = 2;
    prog.measure.LogStartStamp = "202312210314";
    rig.PaintReadings("125", "1234567", "");
    rig.desktop.before_screen_grab = [this](int) { grabs_at.push_back(rig.Elapsed()); };
  }
  WindowHandle game = 0;
  std::vector<uint64_t> grabs_at;
};

TEST_F(MoneyWatch, BeepsWaitsAndReadsTheMoneyTwiceMore) {
  const uint64_t t0 = rig.Elapsed();
  CaptureImage(prog);
  // One beep (75 ms), MoneyWait 1500 ms, the Lag 500 ms before each grab, 1000 ms between the
  // two re-reads.
  EXPECT_EQ(rig.sound.played, (std::vector<HeadlessSound::Played>{{500, 75}}));
  ASSERT_EQ(grabs_at.size(), 3u);
  EXPECT_TRUE(WaitedAbout(grabs_at[0] - t0, 500));
  EXPECT_TRUE(WaitedAbout(grabs_at[1] - grabs_at[0], 75 + 1500 + 500));
  EXPECT_TRUE(WaitedAbout(grabs_at[2] - grabs_at[1], 1000 + 500));
  // Then the measurement runs with what was read: the first reading, money unread.
  EXPECT_EQ(prog.measure.RecognizedMoney, Fixed(-1));
  EXPECT_EQ(prog.results.MoneyShown.last, Fixed(-1));
  EXPECT_EQ(prog.measure.LvData.start, 125);
  EXPECT_EQ(LogLines(rig).size(), 1u);
}

TEST_F(MoneyWatch, StopsRereadingOnceTheMoneyIsRead) {
  rig.desktop.before_screen_grab = [this](int n) {
    grabs_at.push_back(rig.Elapsed());
    if (n == 2) rig.PaintArea(2, "4321");
  };
  CaptureImage(prog);
  EXPECT_EQ(grabs_at.size(), 2u);
  EXPECT_EQ(prog.results.MoneyShown.last, Fixed(4321));
  EXPECT_EQ(prog.measure.MoneyData.now, Fixed(4321));
}

TEST_F(MoneyWatch, TheScreenshotWatchMayRunInsideTheWaitButNotInsideTheGrabs) {
  std::vector<bool> busy_at_grab;
  rig.desktop.before_screen_grab = [&](int) { busy_at_grab.push_back(prog.measure.CaptureBusy); };
  bool busy_in_wait = true;
  rig.ui().PostAfter(1000, [&] { busy_in_wait = prog.measure.CaptureBusy; });
  CaptureImage(prog);
  EXPECT_EQ(busy_at_grab, (std::vector<bool>{true, true, true}));
  EXPECT_FALSE(busy_in_wait);
  EXPECT_FALSE(prog.measure.CaptureBusy);
}

TEST_F(MoneyWatch, GameLeavingTheFrontEndsTheCaptureWithARetry) {
  for (const uint64_t leave_after : {uint64_t{1000}, uint64_t{3000}}) {
    CaptureRig r;
    const WindowHandle g = r.AddGame();
    r.prog.SettingData.MoneyScan = true;
    r.PaintReadings("125", "1234567", "");
    r.ui().PostAfter(leave_after, [&] { r.desktop.SetForeground(0); });
    CaptureImage(r.prog);
    // 1000: inside MoneyWait, before the first re-read; 3000: inside the 1000 ms wait.
    EXPECT_EQ(r.desktop.screen_grabs, leave_after == 1000 ? 1 : 2);
    EXPECT_EQ(r.prog.measure.NextCaptureTime, AddSeconds(r.clock().Now(), 15));
    // No measurement.
    EXPECT_EQ(r.prog.measure.LvData.start, 0);
    EXPECT_EQ(r.LogText(), "");
    (void)g;
  }
}

TEST_F(MoneyWatch, NoWatchWithoutAReadableGame) {
  struct Case {
    const char* lv;
    const char* exp;
    bool money_scan;
  } const cases[] = {
      {"0", "1234567", true},  // level 0
      {"", "1234567", true},   // level unread
      {"125", "", true},       // experience unread
      {"125", "1234567", false},
  };
  for (const Case& c : cases) {
    CaptureRig r;
    r.AddGame();
    r.prog.SettingData.MoneyScan = c.money_scan;
    r.prog.SettingData.BeepBeep = 1;
    r.PaintReadings(c.lv, c.exp, "");
    CaptureImage(r.prog);
    EXPECT_EQ(r.desktop.screen_grabs, 1) << c.lv << "/" << c.exp;
    EXPECT_TRUE(r.sound.played.empty());
  }
}

TEST_F(CaptureCycle, SuspendAndResume) {
  rig.AddGame();
  rig.PaintReadings("125", "1234567", "5000000");
  Start();
  const size_t entries = rig.DebugMessages().size();
  f.cmdTempStop.Click();
  EXPECT_TRUE(prog.measure.Suspended);
  EXPECT_FALSE(f.timCaptureInterval.Enabled());
  EXPECT_EQ(f.cmdTempStop.BackColor(), Rgb(255, 0, 0));
  EXPECT_EQ(MessagesFrom(rig, entries),
            (std::vector<std::string>{"Click : Temporarily Stop ", "Suspend Mode On "}));
  // Suspended: the due capture does not run.
  rig.ui().RunFor(60000);
  EXPECT_EQ(rig.desktop.screen_grabs, 0);
  // Resume: the timer runs again and after 10 s the due capture runs.
  const uint64_t t = rig.Elapsed();
  f.cmdTempStop.Click();
  EXPECT_FALSE(prog.measure.Suspended);
  EXPECT_TRUE(f.timCaptureInterval.Enabled());
  EXPECT_EQ(f.cmdTempStop.BackColor(), syscolor::kButtonFace);
  EXPECT_EQ(rig.desktop.screen_grabs, 1);
  EXPECT_GE(rig.Elapsed() - t, 10000u);
  EXPECT_EQ(LogLines(rig).size(), 2u);
  EXPECT_EQ(MessagesFrom(rig, entries + 2),
            (std::vector<std::string>{"Click : Temporarily Stop ", "Suspend Mode Off ",
                                      "Fast ImageRecognition "}));
}

TEST_F(CaptureCycle, SuspendWhileStoppedOnlyLogs) {
  const Color before = f.cmdTempStop.BackColor();
  ChangeSuspend(prog, 10);
  EXPECT_FALSE(prog.measure.Suspended);
  EXPECT_EQ(f.cmdTempStop.BackColor(), before);
  EXPECT_EQ(rig.DebugMessages(), std::vector<std::string>{"Suspend Mode On "});
  // Resuming a suspension while stopped waits for nothing and captures nothing.
  prog.measure.Suspended = true;
  const uint64_t t = rig.Elapsed();
  ChangeSuspend(prog, 10);
  EXPECT_EQ(rig.Elapsed(), t);
  EXPECT_FALSE(f.timCaptureInterval.Enabled());
}

TEST_F(CaptureCycle, StopHidesTheMessageWritesTheSummaryAndEndsTheMeasurement) {
  rig.PaintReadings("125", "1234567", "5000000");
  Start();
  const WindowHandle game = rig.AddGame();
  rig.ui().RunFor(5500);  // the first reading
  rig.desktop.RemoveWindow(game);
  rig.ui().RunFor(6 * 60 * 1000);
  ASSERT_TRUE(Forms(prog).form_popup.Visible());
  const size_t entries = rig.DebugMessages().size();
  f.cmdTempStop.SetBackColor(Rgb(255, 0, 0));
  prog.measure.Suspended = true;

  f.menuStop.Click();
  EXPECT_FALSE(Forms(prog).form_popup.Visible());
  EXPECT_FALSE(prog.measure.PopupShown);
  // The summary block went to the text log while the measurement still ran.
  EXPECT_NE(rig.LogText().find("   Bigin  Lv:"), std::string::npos) << rig.LogText();
  EXPECT_EQ(f.menuRun.Caption(), "Bigin");
  EXPECT_TRUE(f.menuRun.Enabled());
  EXPECT_FALSE(f.menuStop.Enabled());
  EXPECT_FALSE(f.timCaptureInterval.Enabled());
  EXPECT_EQ(prog.measure.LogStartStamp, "");
  EXPECT_EQ(prog.measure.ExpData.start, Fixed(0));
  EXPECT_EQ(prog.measure.ExpSeconds.start, 0);
  EXPECT_EQ(prog.measure.LvData.start, 0);
  // The money interval goes on into the next run.
  EXPECT_NE(prog.measure.MoneySeconds.start, 0);
  EXPECT_FALSE(prog.measure.Suspended);
  EXPECT_EQ(f.cmdTempStop.BackColor(), syscolor::kButtonFace);
  const auto m = MessagesFrom(rig, entries);
  ASSERT_GE(m.size(), 2u);
  EXPECT_EQ(m.front(), "Click : Stop ");
  EXPECT_EQ(m.back(), "Loging Stop ･･･ End ");
  // The timer's next tick finds logging stopped and turns itself off; nothing is captured.
  const int grabs = rig.desktop.screen_grabs;
  rig.ui().RunFor(60000);
  EXPECT_EQ(rig.desktop.screen_grabs, grabs);
}

TEST_F(CaptureCycle, StartOpensTheAutoStartApplicationsFirst) {
  HeadlessShell shell;
  prog.sys.shell = &shell;
  rig.fs().PutFile("C:\\Games\\Game.exe", "");
  rig.fs().PutFile("C:\\Tools\\Tool.exe", "");
  prog.SettingData.StartUp = {true, true};
  prog.SettingData.StartUpPath = {"C:\\Games\\Game.exe", "C:\\Tools\\Tool.exe"};
  Start();
  EXPECT_EQ(shell.opened, (std::vector<std::string>{"C:\\Games\\Game.exe", "C:\\Tools\\Tool.exe"}));
  EXPECT_FALSE(prog.measure.LogStartStamp.empty());
  EXPECT_TRUE(f.timCaptureInterval.Enabled());
  // 500 ms after each opening, StartUpDelay (15 s) between them, then StartDelay (15 s).
  EXPECT_TRUE(WaitedAbout(rig.Elapsed(), 500 + 15000 + 500 + 15000));
}

TEST_F(CaptureCycle, CloseDuringTheAutoStartDelayLeavesLoggingStopped) {
  HeadlessShell shell;
  prog.sys.shell = &shell;
  rig.fs().PutFile("C:\\Games\\Game.exe", "");
  prog.SettingData.StartUp = {true, true};
  prog.SettingData.StartUpPath = {"C:\\Games\\Game.exe", "C:\\Games\\Game.exe"};
  rig.ui().PostAfter(5000, [&] { prog.ProgramClosing = true; });
  Start();
  EXPECT_EQ(shell.opened.size(), 1u);
  EXPECT_EQ(prog.measure.LogStartStamp, "");
  EXPECT_FALSE(f.timCaptureInterval.Enabled());
  EXPECT_EQ(rig.LogText(), "");
}

TEST_F(CaptureCycle, StartSizesTheMessageWindow) {
  Start();
  FormPopup& popup = Forms(prog).form_popup;
  EXPECT_EQ(popup.Width(), 400);
  EXPECT_EQ(popup.Height(), 73);
  EXPECT_FALSE(prog.measure.Suspended);
}

TEST_F(CaptureCycle, ADueCaptureWaitsForAScreenshotWatchCheck) {
  rig.AddGame();
  rig.PaintReadings("125", "1234567", "5000000");
  Start();
  prog.shots.WatchBusy = true;
  rig.ui().RunFor(15000);  // the ticks at 20 s and 30 s
  EXPECT_EQ(rig.desktop.screen_grabs, 0);
  prog.shots.WatchBusy = false;
  rig.ui().RunFor(10000);  // the tick at 40 s
  EXPECT_EQ(rig.desktop.screen_grabs, 1);
}

TEST_F(CaptureCycle, TimerWithLoggingStoppedTurnsItselfOff) {
  f.timCaptureInterval.SetEnabled(true);
  rig.ui().RunFor(10000);
  EXPECT_FALSE(f.timCaptureInterval.Enabled());
  EXPECT_EQ(rig.desktop.screen_grabs, 0);
}

TEST_F(CaptureCycle, NothingStartsOnceTheProgramCloses) {
  rig.AddGame();
  prog.ProgramClosing = true;
  prog.measure.NextCaptureTime = 5;
  CaptureImage(prog);
  EXPECT_EQ(prog.measure.NextCaptureTime, 5);
  EXPECT_EQ(rig.desktop.screen_grabs, 0);
  // Nor does a tick of the capture timer after it (a resume's wait runs one): the closing has
  // dealt with the kept rows, and nothing is written.
  prog.measure.LogStartStamp = "202312210314";
  prog.results.kept_rows.rows.push_back(
      {"C:\\Ratewright", "C:\\Ratewright\\log\\PayAdvice202312.txt", false, "a row"});
  CaptureIntervalTimer(prog);
  EXPECT_EQ(prog.results.kept_rows.rows.size(), 1u);
  EXPECT_FALSE(rig.fs().FileExists("C:\\Ratewright\\log\\PayAdvice202312.txt"));
  EXPECT_EQ(rig.desktop.screen_grabs, 0);
  prog.results.kept_rows.rows.clear();
  // A close inside the money watch's wait ends the capture there.
  CaptureRig r;
  r.AddGame();
  r.prog.SettingData.MoneyScan = true;
  r.PaintReadings("125", "1234567", "");
  r.ui().PostAfter(1000, [&] { r.prog.ProgramClosing = true; });
  CaptureImage(r.prog);
  EXPECT_EQ(r.desktop.screen_grabs, 1);
  EXPECT_EQ(r.LogText(), "");
}

TEST_F(CaptureCycle, TestCaptureWaitsTenSecondsAndMeasuresWhileStopped) {
  rig.AddGame();
  rig.PaintReadings("125", "1234567", "5000000");
  bool disabled_in_wait = false;
  rig.ui().PostAfter(
      5000, [&] { disabled_in_wait = !f.cmdCapture.Enabled() && !f.cmdRecognize.Enabled(); });
  f.cmdCapture.Click();
  EXPECT_TRUE(disabled_in_wait);
  EXPECT_TRUE(WaitedAbout(rig.Elapsed(), 10000 + 500));
  EXPECT_EQ(prog.measure.RecognizedLv, 125);
  EXPECT_EQ(LogLines(rig),
            std::vector<std::string>{"12/21 03:14  125    1,234,567     5,000,000 "});
  EXPECT_TRUE(f.cmdCapture.Enabled());
  EXPECT_TRUE(f.cmdRecognize.Enabled());
  EXPECT_EQ(rig.DebugMessages().front(), "Click : Test Capture ");
  EXPECT_EQ(rig.DebugMessages().back(), "Single Capture ･･･ End ");
}

TEST_F(CaptureCycle, TestRecognizeReadsTheLastCaptureAgain) {
  rig.AddGame();
  rig.PaintReadings("125", "1234567", "5000000");
  CaptureImage(prog);
  prog.measure.RecognizedLv = 0;
  prog.measure.RecognizedExp = Fixed(0);
  prog.measure.RecognizedMoney = Fixed(0);
  prog.results.MoneyShown.last = Fixed(77);
  const size_t entries = rig.DebugMessages().size();
  f.cmdRecognize.Click();
  EXPECT_EQ(prog.measure.RecognizedLv, 125);
  EXPECT_EQ(prog.measure.RecognizedExp, Fixed(1234567));
  EXPECT_EQ(prog.measure.RecognizedMoney, Fixed(5000000));
  EXPECT_EQ(prog.results.MoneyShown.last, Fixed(77));
  EXPECT_EQ(rig.desktop.screen_grabs, 1);
  EXPECT_EQ(f.lblElapse.Caption(), "0.000秒");
  EXPECT_EQ(
      MessagesFrom(rig, entries),
      (std::vector<std::string>{"Click : Test Recognize ", "Single Recognize(0.000秒) ･･･ End "}));
}

TEST(PopupMessage, ShowAndHide) {
  CaptureRig rig;
  ShowPopupMessage(rig.prog, "Hello", "", 9);
  FormPopup& popup = Forms(rig.prog).form_popup;
  EXPECT_TRUE(popup.Visible());
  EXPECT_FALSE(popup.Modal());
  EXPECT_EQ(popup.Caption(), "message");
  EXPECT_EQ(popup.lblPopUpMsg.Caption(), "Hello");
  EXPECT_TRUE(rig.prog.measure.PopupShown);
  HidePopupMessage(rig.prog);
  EXPECT_FALSE(popup.Visible());
  EXPECT_FALSE(rig.prog.measure.PopupShown);
  EXPECT_EQ(&Forms(rig.prog).form_popup, &popup);
}

}  // namespace
}  // namespace rw
