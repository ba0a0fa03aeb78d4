// The wage window: its texts through a measurement (begin, intervals, idle readings, the money
// not read or not watched, a character change, the stop), and the window itself on the
// headless backend: the Tool menu item, the close box, where it opens (at the game's top-right
// corner, beside the main window, where the player put it), its width following its texts, and
// RW2MView.ini across starts.
#include "ui/wage_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/lifecycle.h"
#include "capture/capture_cycle.h"
#include "config/settings.h"
#include "core/program.h"
#include "lifecycle/lifecycle_fixture.h"
#include "measure/result_display.h"
#include "measure/wage.h"
#include "measure/wage_view.h"
#include "platform/headless/headless_desktop.h"
#include "support/test_program.h"
#include "ui/forms/windows.h"
#include "ui/window_placement.h"

namespace rw {
namespace {

// --- The texts -------------------------------------------------------------------------------

TEST(WageTextsTest, WagesAreGroupedLikeTheLogAndDashedWhenThereIsNone) {
  struct Case {
    std::string title;
    std::optional<Fixed> wage;
    std::string want;
  };
  const Case cases[] = {
      {"Exp", Fixed(24420), "Exp 24,420 k/h"},
      {"Money", Fixed(204420), "Money 204,420 k/h"},
      {"Exp", Fixed(1234567890), "Exp 1,234,567,890 k/h"},
      {"Exp", Fixed(999), "Exp 999 k/h"},
      {"Exp", Fixed(0), "Exp 0 k/h"},
      {"Exp", Fixed(-1), "Exp -1 k/h"},
      {"Exp", Fixed(-12345), "Exp -12,345 k/h"},
      {"Money", std::nullopt, "Money - k/h"},
  };
  for (const Case& c : cases) EXPECT_EQ(WageRateText(c.title, c.wage), c.want);
  EXPECT_EQ(WageAverageText("03:15", Fixed(24420), Fixed(204420)),
            "Since 03:15: Exp 24,420 k/h, Money 204,420 k/h");
  EXPECT_EQ(WageAverageText("23:59", std::nullopt, std::nullopt),
            "Since 23:59: Exp - k/h, Money - k/h");
  EXPECT_EQ(WageAverageText("00:00", Fixed(-5), std::nullopt),
            "Since 00:00: Exp -5 k/h, Money - k/h");
}

// --- Through a measurement -------------------------------------------------------------------

// A program logging since 2024/12/21 03:10 with the default settings, its wage window wired.
struct WageSession {
  WageSession() {
    ApplyGeneralDefaults(prog.SettingData, t.fs().ProgramFolder());
    prog.SettingData.Graph = false;
    prog.SettingData.MoneyScan = true;
    t.SetNow(2024, 12, 21, 3, 15, 0);
    t.clock().SetTick(10000000);
    WireWageWindow(prog);
    DisplayResult(prog, DisplayMode::kClear);
    prog.measure.LogStartStamp = "202412210310";
  }
  // One capture's readings (-1 = not read), then the measurement.
  void Reading(int32_t lv, int64_t exp, int64_t money) {
    prog.measure.RecognizedLv = lv;
    prog.measure.RecognizedExp = Fixed::FromInt64(exp);
    prog.measure.RecognizedMoney = Fixed::FromInt64(money);
    if (money >= 0) prog.results.MoneyShown.last = prog.measure.RecognizedMoney;
    MeasureWage(prog);
  }
  void After(int seconds) { t.clock().Advance(static_cast<uint64_t>(seconds) * 1000); }
  std::vector<std::string> Texts() const {
    const FormWage& w = Forms(prog).form_wage;
    return {w.lblWageExp.Caption(), w.lblWageMoney.Caption(), w.lblWageAverage.Caption()};
  }

  TestProgram t;
  Program& prog = t.prog;
};

using Texts = std::vector<std::string>;
const Texts kNotMeasuring = {"Exp - k/h", "Money - k/h", "Not measuring"};

TEST(WageViewTest, FollowsTheMeasurementFromItsBeginToItsStop) {
  WageSession s;
  EXPECT_EQ(s.Texts(), kNotMeasuring);
  struct Step {
    const char* what;
    int after;  // seconds since the step before
    int32_t lv;
    int64_t exp, money;
    Texts want;
  };
  const Step steps[] = {
      {"first reading",
       0,
       50,
       1000,
       5000000,
       {"Exp - k/h", "Money - k/h", "Since 03:15: Exp - k/h, Money - k/h"}},
      // 6,000 and 421,500 in 600 s.
      {"an interval",
       600,
       50,
       7000,
       5421500,
       {"Exp 36 k/h", "Money 2,529 k/h", "Since 03:15: Exp 36 k/h, Money 2,529 k/h"}},
      // 24,500 in 1200 s is 73.5 k/h; the money is not read, so this interval has no money
      // rate; the averages: 30,500 in 1800 s is exactly 61 k/h (60 by a rounding error of a
      // floating-point quotient), 421,500 in 1800 s 843.
      {"money not read",
       1200,
       50,
       31500,
       -1,
       {"Exp 73 k/h", "Money - k/h", "Since 03:15: Exp 61 k/h, Money 843 k/h"}},
      // A level-up (level 50 is 709,716 long): 678,316 in 600 s; the money's 100,000 since its
      // last reading 1800 s ago. Since the begin: 708,816 and 521,500 in 2400 s.
      {"a level-up",
       600,
       51,
       100,
       5521500,
       {"Exp 4,069 k/h", "Money 200 k/h", "Since 03:15: Exp 1,063 k/h, Money 782 k/h"}},
      {"an idle reading writes no line and changes nothing",
       60,
       51,
       100,
       5521500,
       {"Exp 4,069 k/h", "Money 200 k/h", "Since 03:15: Exp 1,063 k/h, Money 782 k/h"}},
      // Less experience without a level change (a death): -100 in the 240 s since the idle
      // reading, rounded down. The money read unchanged starts its interval anew: no rate.
      // Since the begin: 708,716 and 521,500 in 2700 s.
      {"a loss",
       240,
       51,
       0,
       5521500,
       {"Exp -2 k/h", "Money - k/h", "Since 03:15: Exp 944 k/h, Money 695 k/h"}},
  };
  for (const Step& st : steps) {
    s.After(st.after);
    s.Reading(st.lv, st.exp, st.money);
    EXPECT_EQ(s.Texts(), st.want) << st.what;
  }
  MenuStopClick(s.prog);
  EXPECT_EQ(s.Texts(), kNotMeasuring);

  // Logging again: a new measurement with its own begin.
  s.t.SetNow(2024, 12, 21, 4, 30, 0);
  s.prog.measure.LogStartStamp = "202412210430";
  s.Reading(51, 1000, 5600000);
  EXPECT_EQ(s.Texts(), (Texts{"Exp - k/h", "Money - k/h", "Since 04:30: Exp - k/h, Money - k/h"}));
  s.After(3600);
  s.Reading(51, 3000, 5636000);
  // The money's interval outlived the stop, as the log's money wage shows: 114,500 since its
  // last reading before the stop. The average counts from this measurement's begin.
  EXPECT_EQ(s.Texts(),
            (Texts{"Exp 2 k/h", "Money 114 k/h", "Since 04:30: Exp 2 k/h, Money 36 k/h"}));
}

TEST(WageViewTest, ACharacterChangeBeginsAnew) {
  WageSession s;
  s.Reading(50, 1000, 5000000);
  s.After(600);
  s.Reading(50, 7000, 5421500);
  ASSERT_EQ(s.Texts()[0], "Exp 36 k/h");
  s.After(900);
  s.Reading(120, 5000, 900000);  // 70 levels up at 03:40: another character
  EXPECT_EQ(s.Texts(), (Texts{"Exp - k/h", "Money - k/h", "Since 03:40: Exp - k/h, Money - k/h"}));
  s.After(600);
  s.Reading(120, 11000, 942150);
  // The money's interval only starts at this reading (the begin took the money it read), so
  // it has no rate yet, as the log's " NoRecognition" says; its Grow has one.
  EXPECT_EQ(s.Texts(),
            (Texts{"Exp 36 k/h", "Money - k/h", "Since 03:40: Exp 36 k/h, Money 252 k/h"}));
  EXPECT_NE(Forms(s.prog).form_main.txtLog.Text().find("        36  NoRecognition\r\n"),
            std::string::npos);
}

TEST(WageViewTest, MoneyFirstReadLaterAveragesOverItsOwnTime) {
  WageSession s;
  s.Reading(50, 1000, -1);  // the money is not read at the begin
  s.After(600);
  s.Reading(50, 7000, -1);
  EXPECT_EQ(s.Texts(),
            (Texts{"Exp 36 k/h", "Money - k/h", "Since 03:15: Exp 36 k/h, Money - k/h"}));
  s.After(600);
  s.Reading(50, 13000, 5000000);  // its first reading begins the money
  EXPECT_EQ(s.Texts(),
            (Texts{"Exp 36 k/h", "Money - k/h", "Since 03:15: Exp 36 k/h, Money 0 k/h"}));
  s.After(600);
  s.Reading(50, 19000, 5421500);
  // 421,500 over the 600 s since the money began, not the 1800 s of the measurement.
  EXPECT_EQ(s.Texts(),
            (Texts{"Exp 36 k/h", "Money 2,529 k/h", "Since 03:15: Exp 36 k/h, Money 2,529 k/h"}));
}

TEST(WageViewTest, WithoutMoneyWatchingTheMoneyStaysDashed) {
  WageSession s;
  s.prog.SettingData.MoneyScan = false;
  s.Reading(50, 1000, 5000000);
  s.After(600);
  s.Reading(50, 7000, 5421500);
  EXPECT_EQ(s.Texts(),
            (Texts{"Exp 36 k/h", "Money - k/h", "Since 03:15: Exp 36 k/h, Money - k/h"}));
}

TEST(WageViewTest, TheStatusFrameAndTheLogAreUnchanged) {
  WageSession with_window;
  TestProgram plain;  // no wage window wired
  ApplyGeneralDefaults(plain.prog.SettingData, plain.fs().ProgramFolder());
  plain.prog.SettingData.Graph = false;
  plain.prog.SettingData.MoneyScan = true;
  plain.SetNow(2024, 12, 21, 3, 15, 0);
  plain.clock().SetTick(10000000);
  DisplayResult(plain.prog, DisplayMode::kClear);
  plain.prog.measure.LogStartStamp = "202412210310";
  for (int i = 0; i < 3; ++i) {
    for (Program* p : {&with_window.prog, &plain.prog}) {
      p->measure.RecognizedLv = 50;
      p->measure.RecognizedExp = Fixed::FromInt64(1000 + 6000 * i);
      p->measure.RecognizedMoney = Fixed::FromInt64(5000000 + 421500 * i);
      p->results.MoneyShown.last = p->measure.RecognizedMoney;
      MeasureWage(*p);
    }
    with_window.After(600);
    plain.clock().Advance(600000);
  }
  EXPECT_EQ(Forms(with_window.prog).form_main.txtLog.Text(),
            Forms(plain.prog).form_main.txtLog.Text());
  EXPECT_EQ(Forms(with_window.prog).form_main.lblElapseExp.Caption(),
            Forms(plain.prog).form_main.lblElapseExp.Caption());
  EXPECT_EQ(Forms(with_window.prog).form_main.lblElapseMoney.Caption(),
            Forms(plain.prog).form_main.lblElapseMoney.Caption());
  EXPECT_EQ(with_window.t.ReadFile("C:\\Ratewright\\log\\PayAdvice202412.txt"),
            plain.ReadFile("C:\\Ratewright\\log\\PayAdvice202412.txt"));
}

// --- The window --------------------------------------------------------------------------------

// A program about to start on a 1920 x 1080 screen (a task bar of 40 at the bottom), with or
// without a game window on it.
struct WageWindowProgram : LifeProgram {
  WageWindowProgram() {
    screen.screen = Image(1920, 1080, 0);
    screen.work_areas = {{0, 0, 1920, 1040}};
    t.prog.sys.desktop = &screen;
    ui().SetWorkArea({0, 0, 1920, 1040});
    ApplyGeneralDefaults(prog().SettingData, fs().ProgramFolder());
    ApplyAreaDefaults(prog().SettingData, ScreenMode::kFullScreen);
    prog().SettingData.AutoStart = false;
  }
  ~WageWindowProgram() { t.prog.sys.desktop = nullptr; }

  FormWage& w() { return Forms(prog()).form_wage; }
  FormMain& f() { return Forms(prog()).form_main; }
  void Start() { LoadMainWindow(prog()); }
  void Close() { MenuEndClick(prog()); }
  // RW2MView.ini, or "(none)".
  std::string ViewFile() {
    return fs().FileBytes("C:\\Ratewright\\RW2MView.ini").value_or("(none)");
  }
  Spot WagePlace() { return {w().Left(), w().Top()}; }

  HeadlessDesktop screen;
};

TEST(WageWindowTest, TheToolMenuItemShowsAndHidesItAndTheFileFollows) {
  WageWindowProgram p;
  p.Start();
  FormMain& f = p.f();
  ASSERT_EQ(f.menuTool.items().front(), &f.menuWageWindow);
  EXPECT_EQ(f.menuWageWindow.Caption(), "Wage Window");
  EXPECT_FALSE(p.w().Visible());
  EXPECT_FALSE(f.menuWageWindow.Checked());

  f.menuWageWindow.Click();
  EXPECT_TRUE(p.w().Visible());
  EXPECT_TRUE(f.menuWageWindow.Checked());
  EXPECT_EQ(p.w().Caption(), "Wage");
  EXPECT_TRUE(p.w().TopMost());
  EXPECT_FALSE(p.w().ShowInTaskbar());
  EXPECT_TRUE(p.w().NoActivate());
  EXPECT_TRUE(p.w().MoveByClient());
  EXPECT_EQ(p.ui().ActiveForm(), &f) << "the wage window took the activation";
  EXPECT_EQ(p.ViewFile(), "WageWindow=True\r\n");
  EXPECT_EQ(p.w().lblWageAverage.Caption(), "Not measuring");

  f.menuWageWindow.Click();
  EXPECT_FALSE(p.w().Visible());
  EXPECT_FALSE(f.menuWageWindow.Checked());
  EXPECT_EQ(p.ViewFile(), "WageWindow=False\r\n");
  const std::vector<std::string> e = p.LogEntries();
  EXPECT_EQ(std::count(e.begin(), e.end(), "Click : Wage Window "), 2);
}

TEST(WageWindowTest, ANewWageBringsItInFrontWhileItIsShown) {
  WageWindowProgram p;
  p.Start();
  p.f().menuWageWindow.Click();
  Program& prog = p.prog();
  prog.measure.LogStartStamp = "202412210310";
  std::vector<std::string>& raised = p.ui().brought_to_top;
  raised.clear();
  auto reading = [&](int64_t exp, int64_t money) {
    prog.measure.RecognizedLv = 50;
    prog.measure.RecognizedExp = Fixed::FromInt64(exp);
    prog.measure.RecognizedMoney = Fixed::FromInt64(money);
    prog.results.MoneyShown.last = prog.measure.RecognizedMoney;
    MeasureWage(prog);
    p.t.clock().Advance(600000);
  };
  reading(1000, 5000000);
  EXPECT_TRUE(raised.empty()) << "the first reading has no wage yet";
  reading(7000, 5421500);
  EXPECT_EQ(raised, std::vector<std::string>{"FormWage"});
  reading(7000, 5421500);
  EXPECT_EQ(raised.size(), 1u) << "an idle reading brings no new wage";
  p.f().menuWageWindow.Click();
  reading(13000, 5843000);
  EXPECT_EQ(raised.size(), 1u) << "a hidden window stays hidden";
}

TEST(WageWindowTest, ItsCloseBoxHidesItAndTheProgramsEndUnloadsIt) {
  WageWindowProgram p;
  p.Start();
  p.f().menuWageWindow.Click();
  p.w().UserClose();
  EXPECT_TRUE(p.w().Loaded());
  EXPECT_FALSE(p.w().Visible());
  EXPECT_FALSE(p.f().menuWageWindow.Checked());
  EXPECT_EQ(p.ViewFile(), "WageWindow=False\r\n");

  p.f().menuWageWindow.Click();
  p.Close();
  EXPECT_FALSE(p.w().Loaded());
  EXPECT_TRUE(p.prog().ProgramEnded);
  // It was open when the program ended: it opens again at the next start.
  EXPECT_EQ(p.ViewFile(), "WageWindow=True\r\n");
}

TEST(WageWindowTest, AStartThatNeverTouchesItWritesNoFile) {
  WageWindowProgram p;
  p.Start();
  p.Close();
  EXPECT_EQ(p.ViewFile(), "(none)");
}

TEST(WageWindowTest, OpensAtTheGamesTopRightCornerClearOfTheCaptureAreas) {
  struct Case {
    const char* what;
    ScreenRect game, client;
    std::optional<CaptureRect> area2;  // the money area, when moved
    bool minimized;
    int want_right, want_top;  // the wage window's top-right corner (0, 0: beside the main window)
  };
  const Case cases[] = {
      {"full-screen game at the origin",
       {0, 0, 800, 600},
       {0, 0, 800, 600},
       std::nullopt,
       false,
       800,
       0},
      // The client's top-right corner: the game's title bar and its buttons stay free.
      {"windowed game",
       {300, 200, 1108, 829},
       {304, 226, 1104, 826},
       std::nullopt,
       false,
       1104,
       226},
      {"a capture area at the top-right: the top-left corner",
       {0, 0, 800, 600},
       {0, 0, 800, 600},
       CaptureRect{700, 10, 90, 9},
       false,
       -1,
       0},
      {"half off the screen: kept inside the work area",
       {1500, -100, 2300, 500},
       {1500, -100, 2300, 500},
       std::nullopt,
       false,
       1920,
       0},
      {"minimised: as without a game",
       {0, 0, 800, 600},
       {0, 0, 800, 600},
       std::nullopt,
       true,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WageWindowProgram p;
    const WindowHandle game = p.screen.AddWindow(p.prog().WindowName, c.game, c.client);
    p.screen.SetMinimized(game, c.minimized);
    if (c.area2) p.prog().SettingData.CaptureArea[2] = *c.area2;
    p.Start();
    p.f().menuWageWindow.Click();
    const int width = p.w().Width();
    if (c.want_right == -1) {
      EXPECT_EQ(p.WagePlace(), (Spot{c.client.left, c.client.top}));
    } else if (c.want_right == 0) {
      EXPECT_EQ(p.WagePlace(), (Spot{p.f().Left() + p.f().Width(), p.f().Top()}));
    } else {
      EXPECT_EQ(p.WagePlace(), (Spot{c.want_right - width, c.want_top}));
    }
  }
}

TEST(WageWindowTest, WithoutAGameItOpensBesideTheMainWindow) {
  struct Case {
    const char* what;
    int main_left;
    bool left_of_main;
  };
  for (const Case& c :
       {Case{"room on the right", 100, false}, Case{"none: on the left", 900, true}}) {
    SCOPED_TRACE(c.what);
    WageWindowProgram p;
    p.ui().SetDefaultPosition(c.main_left, 50);
    p.Start();
    ASSERT_EQ(p.f().Left(), c.main_left) << "the main window stays where the system put it";
    p.f().menuWageWindow.Click();
    const int want = c.left_of_main ? c.main_left - p.w().Width() : c.main_left + p.f().Width();
    EXPECT_EQ(p.WagePlace(), (Spot{want, 50}));
  }
}

TEST(WageWindowTest, WhereThePlayerPutsItIsKeptAcrossStarts) {
  WageWindowProgram p;
  p.Start();
  p.f().menuWageWindow.Click();
  // A drag ends at (1500, 300).
  p.w().UserMoved(1500, 300);
  const int right = 1500 + p.w().Width();
  EXPECT_EQ(p.ViewFile(),
            "WageWindow=True\r\nWageRight=" + std::to_string(right) + "\r\nWageTop=300\r\n");
  // Hidden and shown again it comes back there, not to its default place.
  p.f().menuWageWindow.Click();
  p.f().menuWageWindow.Click();
  EXPECT_EQ(p.WagePlace(), (Spot{1500, 300}));
  p.Close();

  // The next start opens it there by itself.
  WageWindowProgram next;
  next.fs().PutFile("C:\\Ratewright\\RW2MView.ini", p.ViewFile());
  next.Start();
  EXPECT_TRUE(next.w().Visible());
  EXPECT_TRUE(next.f().menuWageWindow.Checked());
  EXPECT_EQ(next.w().Left() + next.w().Width(), right);
  EXPECT_EQ(next.w().Top(), 300);
  EXPECT_EQ(next.ui().ActiveForm(), &next.f());
}

TEST(WageWindowTest, AKeptPlaceOffTheScreenComesBackInside) {
  WageWindowProgram p;
  p.fs().PutFile("C:\\Ratewright\\RW2MView.ini",
                 "WageWindow=True\r\nWageRight=5000\r\nWageTop=-300\r\n");
  p.Start();
  ASSERT_TRUE(p.w().Visible());
  EXPECT_EQ(p.WagePlace(), (Spot{1920 - p.w().Width(), 0}));
}

TEST(WageWindowTest, ADamagedFileStartsWithTheDefaultsAndNoMessage) {
  WageWindowProgram p;
  p.fs().PutFile("C:\\Ratewright\\RW2MView.ini", std::string("\xff\xfe\0W\0a\0g\0e", 10));
  p.Start();
  EXPECT_TRUE(p.f().Visible());
  EXPECT_FALSE(p.w().Visible());
  EXPECT_TRUE(p.ui().msg_boxes.empty());
  const std::vector<std::string> e = p.LogEntries();
  EXPECT_EQ(e.back(), "Program StartUp Complete ");
}

TEST(WageWindowTest, ItWidensForLongerTextsKeepingItsTopRightCorner) {
  WageWindowProgram p;
  p.screen.AddWindow(p.prog().WindowName, {0, 0, 800, 600});
  p.Start();
  p.f().menuWageWindow.Click();
  const int right = p.w().Left() + p.w().Width();
  const int top = p.w().Top();
  const int narrow = p.w().ClientWidth();
  p.w().lblWageAverage.SetCaption("Since 03:15: Exp 1,234,567 k/h, Money 12,345,678 k/h");
  const Label& l = p.w().lblWageAverage;
  EXPECT_EQ(p.w().ClientWidth(), l.Left() + l.Width() + FormWage::kMargin);
  EXPECT_GT(p.w().ClientWidth(), narrow);
  EXPECT_EQ(p.w().Left() + p.w().Width(), right);
  EXPECT_EQ(p.w().Top(), top);
  EXPECT_EQ(p.ViewFile(), "WageWindow=True\r\n") << "a width change is not a move of the player";
  p.w().lblWageAverage.SetCaption("Not measuring");
  EXPECT_EQ(p.w().ClientWidth(), narrow);
  EXPECT_EQ(p.w().Left() + p.w().Width(), right);
}

// --- The overlay -----------------------------------------------------------------------------

struct OverlayLines {
  std::string level, session;
  friend bool operator==(const OverlayLines&, const OverlayLines&) = default;
  friend std::ostream& operator<<(std::ostream& o, const OverlayLines& l) {
    return o << '{' << l.level << " | " << l.session << '}';
  }
};

OverlayLines LinesOf(const WageSession& s) {
  const FormWage& w = Forms(s.prog).form_wage;
  return {w.lblWageLevel.Caption(), w.lblWageSession.Caption()};
}

// Level 50 is 709,716 long.
TEST(WageOverlayViewTest, TheTimeToTheNextLevelAndTheSessionFollowTheMeasurement) {
  WageSession s;
  EXPECT_EQ(LinesOf(s), (OverlayLines{"Lv -", "Not measuring"}));
  s.Reading(50, 1000, 5000000);
  EXPECT_EQ(LinesOf(s), (OverlayLines{"Lv 51 in -", "0 min: Exp +0, Money +0"}));
  // 6,000 in 600 s: 702,716 to go at 10 a second is 1171.2 minutes, shown rounded up.
  s.After(600);
  s.Reading(50, 7000, 5421500);
  EXPECT_EQ(LinesOf(s), (OverlayLines{"Lv 51 in 19 h 32 min", "10 min: Exp +6,000, Money +421,500"}));
  // A death: the average is still positive (3,000 in 1200 s): 705,716 to go at 2.5 a second.
  s.After(600);
  s.Reading(50, 4000, 5421500);
  EXPECT_EQ(LinesOf(s),
            (OverlayLines{"Lv 51 in 3 d 6 h", "20 min: Exp +3,000, Money +421,500"}));
  // Below the begin: no pace at all.
  s.After(600);
  s.Reading(50, 500, 5421500);
  EXPECT_EQ(LinesOf(s), (OverlayLines{"Lv 51 in -", "30 min: Exp -500, Money +421,500"}));
  const FormWage& w = Forms(s.prog).form_wage;
  EXPECT_EQ(w.lblWageCompact.Caption(),
            w.lblWageExp.Caption() + " \xC2\xB7 " + w.lblWageMoney.Caption() + " \xC2\xB7 Lv 51 in -");
  // Another character: a new begin, no pace yet.
  s.After(600);
  s.Reading(120, 5000, 900000);
  EXPECT_EQ(LinesOf(s), (OverlayLines{"Lv 121 in -", "0 min: Exp +0, Money +0"}));
  MenuStopClick(s.prog);
  EXPECT_EQ(LinesOf(s), (OverlayLines{"Lv 121 in -", "Not measuring"}));
}

TEST(WageOverlayViewTest, MoneyNotWatchedAndTheLastLevel) {
  WageSession s;
  s.prog.SettingData.MoneyScan = false;
  s.Reading(200, 1000, 5000000);
  s.After(3600);
  s.Reading(200, 9000, 5421500);
  EXPECT_EQ(LinesOf(s), (OverlayLines{"Max level", "1 h 00 min: Exp +8,000, Money -"}));
}

// The file, a program with the wage window and its menus, started on the headless backend.
struct OverlayProgram : WageWindowProgram {
  std::string WageText() {
    return fs().FileBytes("C:\\Ratewright\\Wage.txt").value_or("(none)");
  }
  // The wage window's context menu as a right-click opens it.
  const Menu* RightClick() {
    const size_t before = ui().context_menus.size();
    w().ContextMenuRequested();
    return ui().context_menus.size() > before ? ui().context_menus.back() : nullptr;
  }
};

TEST(WageOverlayWindowTest, TheContextMenuChoicesApplyAreKeptAndComeBack) {
  OverlayProgram p;
  p.Start();
  p.f().menuWageWindow.Click();
  const int normal_height = p.w().ClientHeight();
  ASSERT_EQ(p.RightClick(), &p.w().menuWage);
  std::vector<std::string> captions;
  for (const Menu* m : p.w().menuWage.items()) captions.push_back(m->Caption());
  EXPECT_EQ(captions, (std::vector<std::string>{"Opacity", "Click Through", "Compact",
                                                "Text Size", "Write Wage.txt", "-", "Hide"}));

  p.w().menuWageOpacityLevel[2].Click();  // 60 %
  EXPECT_EQ(p.w().Opacity(), 60);
  EXPECT_TRUE(p.w().menuWageOpacityLevel[2].Checked());
  EXPECT_FALSE(p.w().menuWageOpacityLevel[0].Checked());

  p.w().menuWageTextSizeLevel[2].Click();  // Large
  EXPECT_EQ(p.w().lblWageExp.font().size, 16);
  EXPECT_GT(p.w().ClientHeight(), normal_height);

  p.w().menuWageCompact.Click();
  EXPECT_TRUE(p.w().lblWageCompact.Visible());
  for (const Label* l : p.w().Lines()) EXPECT_FALSE(l->Visible()) << l->name();
  EXPECT_LT(p.w().ClientHeight(), normal_height);
  EXPECT_EQ(p.w().lblWageCompact.Caption(),
            "Exp - k/h \xC2\xB7 Money - k/h \xC2\xB7 Lv -");

  // Click-through: the window takes no right-click, so the main window's menu turns it off.
  p.w().menuWageClickThrough.Click();
  EXPECT_TRUE(p.w().ClickThrough());
  EXPECT_TRUE(p.f().menuWageClickThrough.Checked());
  EXPECT_EQ(p.RightClick(), nullptr);
  const std::string kept = p.ViewFile();
  EXPECT_EQ(kept.substr(0, 17), "WageWindow=True\r\n");
  EXPECT_NE(kept.find("WageOpacity=60\r\nWageClickThrough=True\r\nWageCompact=True\r\n"
                      "WageTextSize=Large\r\n"),
            std::string::npos)
      << kept;
  p.Close();

  // The next start: every choice back.
  OverlayProgram next;
  next.fs().PutFile("C:\\Ratewright\\RW2MView.ini", kept);
  next.Start();
  EXPECT_TRUE(next.w().Visible());
  EXPECT_EQ(next.w().Opacity(), 60);
  EXPECT_TRUE(next.w().ClickThrough());
  EXPECT_TRUE(next.f().menuWageClickThrough.Checked());
  EXPECT_TRUE(next.w().lblWageCompact.Visible());
  EXPECT_EQ(next.w().lblWageCompact.font().size, 11);
  next.f().menuWageClickThrough.Click();
  EXPECT_FALSE(next.w().ClickThrough());
  EXPECT_FALSE(next.f().menuWageClickThrough.Checked());
  EXPECT_EQ(next.RightClick(), &next.w().menuWage);
  next.w().menuWageHide.Click();
  EXPECT_FALSE(next.w().Visible());
  EXPECT_FALSE(next.f().menuWageWindow.Checked());
  EXPECT_EQ(next.ViewFile().find("WageClickThrough"), std::string::npos);
}

TEST(WageOverlayWindowTest, TheHotKeyShowsAndHidesItAndAHeldKeyIsOneLogLine) {
  OverlayProgram p;
  p.Start();
  EXPECT_TRUE(p.ui().PressHotKey('W'));
  EXPECT_TRUE(p.w().Visible());
  EXPECT_TRUE(p.f().menuWageWindow.Checked());
  EXPECT_EQ(p.ui().ActiveForm(), &p.f()) << "the hot key's window took the activation";
  EXPECT_TRUE(p.ui().PressHotKey('W'));
  EXPECT_FALSE(p.w().Visible());
  for (const std::string& e : p.LogEntries()) EXPECT_EQ(e.find("Hot Key"), std::string::npos) << e;

  OverlayProgram held;
  held.ui().HoldHotKey('W');
  held.Start();
  EXPECT_FALSE(held.ui().PressHotKey('W'));
  EXPECT_FALSE(held.w().Visible());
  int lines = 0;
  for (const std::string& e : held.LogEntries())
    if (e == "Hot Key Ctrl+Alt+W is held by another program: not used ") ++lines;
  EXPECT_EQ(lines, 1);
}

TEST(WageOverlayWindowTest, WageTextHoldsTheLinesOnlyWhenAskedFor) {
  WageSession s;
  s.Reading(50, 1000, 5000000);
  s.After(600);
  s.Reading(50, 7000, 5421500);
  EXPECT_FALSE(s.t.fs().FileExists("C:\\Ratewright\\Wage.txt"));
  FormWage& w = Forms(s.prog).form_wage;
  w.menuWageTextFile.Click();
  EXPECT_EQ(s.t.ReadFile("C:\\Ratewright\\Wage.txt"),
            "Exp 36 k/h\r\nMoney 2,529 k/h\r\nSince 03:15: Exp 36 k/h, Money 2,529 k/h\r\n"
            "Lv 51 in 19 h 32 min\r\n10 min: Exp +6,000, Money +421,500\r\n");
  s.After(600);
  s.Reading(50, 13000, 5843000);
  EXPECT_EQ(s.t.ReadFile("C:\\Ratewright\\Wage.txt"),
            "Exp 36 k/h\r\nMoney 2,529 k/h\r\nSince 03:15: Exp 36 k/h, Money 2,529 k/h\r\n"
            "Lv 51 in 19 h 22 min\r\n20 min: Exp +12,000, Money +843,000\r\n");
  w.menuWageCompact.Click();
  EXPECT_EQ(s.t.ReadFile("C:\\Ratewright\\Wage.txt"),
            "Exp 36 k/h \xC2\xB7 Money 2,529 k/h \xC2\xB7 Lv 51 in 19 h 22 min\r\n");
}

}  // namespace
}  // namespace rw
