// The area page's "Find": the game window is grabbed as a capture grabs it, the areas are
// found on it and go into the settings and the fields at once, the previews show them, and
// nothing is saved until "Save". Also: how long it waits for the game to come to the front, and
// what it says when there is no game or nothing to find.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "capture/capture_cycle.h"
#include "capture/screen_capture.h"
#include "config/settings.h"
#include "measure/area_finder.h"
#include "measure/glyph_painter.h"
#include "options_rig.h"

namespace rw {
namespace {

constexpr char kNotFound[] = "The game window is not found.";
constexpr char kNothingFound[] =
    "The capture areas could not be found.\r\nShow the game with its level, experience and "
    "money on screen, then try again.";
constexpr char kConfigPath[] = "C:\\Ratewright\\RW2MConfig.ini";

// Where a number's first digit and the glyphs' top row lie, in the game window.
struct Spot {
  int x = 0;
  int y = 0;
};

// The numbers the game shows, and where: away from the full-screen default areas.
struct Shown {
  std::array<std::string, kAreaCount> digits{"87", "4321", "7654321"};
  std::array<Spot, kAreaCount> at{Spot{120, 500}, Spot{400, 540}, Spot{60, 200}};
};

// What the four fields of an area show for it.
std::array<std::string, 4> Texts(const CaptureRect& r) {
  return {std::to_string(r.sx), std::to_string(r.sy), std::to_string(r.ex), std::to_string(r.ey)};
}

// What a capture read.
struct Reading {
  int32_t level;
  Fixed exp, money;
};

// The options rig with a game window on its desktop, and what "Find" did.
struct FindRig {
  FindRig() {
    rig.t.SetNow(2024, 3, 5, 7, 8, 9);
    rig.desktop.before_screen_grab = [this](int) { grabs_at.push_back(rig.t.clock().Elapsed()); };
  }

  // The game window at `frame` on the screen, in front or not, showing `shown` (numbers left
  // out where their text is empty).
  WindowHandle ShowGame(const ScreenRect& frame, const Shown& shown, bool in_front = true) {
    Image game(frame.Width(), frame.Height(), 0x203040);
    for (int a = 0; a < kAreaCount; ++a) {
      const auto i = static_cast<size_t>(a);
      if (shown.digits[i].empty()) continue;
      SettingRecord painted = rig.settings();
      painted.CaptureArea[i] = {
          shown.at[i].x, shown.at[i].y,
          PaintedColumns(painted, a, static_cast<int>(shown.digits[i].size())), 9};
      PaintNumber(game, painted, a, shown.digits[i]);
    }
    Image& screen = rig.desktop.screen;
    for (int y = 0; y < game.height; ++y)
      for (int x = 0; x < game.width; ++x) {
        const int sx = frame.left - rig.desktop.screen_left + x;
        const int sy = frame.top - rig.desktop.screen_top + y;
        if (screen.Contains(sx, sy)) screen.Set(sx, sy, game.At(x, y));
      }
    const WindowHandle handle = rig.desktop.AddWindow("MapleStory", frame);
    if (in_front) rig.desktop.SetForeground(handle);
    return handle;
  }

  // The area the finder puts over a number shown at `at`: its top row, one glyph's width to
  // the left of its first digit, the size kept.
  CaptureRect AreaOver(int area, Spot at) {
    const CaptureRect& now = rig.settings().CaptureArea[static_cast<size_t>(area)];
    return {at.x - FinderLeadColumns(rig.settings(), area), at.y, now.ex, now.ey};
  }

  // What the four fields of an area show.
  std::array<std::string, 4> Fields(FormOption& f, size_t i) {
    return {f.lblCapture_sx[i].Caption(), f.lblCapture_sy[i].Caption(),
            f.lblCapture_ex[i].Caption(), f.lblCapture_ey[i].Caption()};
  }

  // Each preview shows the screen below its area, measured from the game window's corner, at
  // its top-left corner; the rest of it is clear.
  void ExpectPreviews(FormOption& f, const ScreenRect& frame) {
    for (size_t i = 0; i < kAreaCount; ++i) {
      SCOPED_TRACE(i);
      const CaptureRect& r = rig.settings().CaptureArea[i];
      const PictureBox& pic = f.picCapture[i];
      const Image& shown = pic.drawing();
      const uint32_t back = PixelOf(ResolveColor(pic.BackColor()));
      ASSERT_EQ(shown.width, 185);
      for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
          const uint32_t want =
              x < r.ex && y < r.ey
                  ? rig.desktop.screen.At(frame.left - rig.desktop.screen_left + r.sx + x,
                                          frame.top - rig.desktop.screen_top + r.sy + y)
                  : back;
          ASSERT_EQ(shown.At(x, y), want) << x << "," << y;
        }
      }
    }
  }

  // A capture with the settings as they are now: what it reads.
  Reading Capture() {
    CaptureImage(rig.prog());
    return {rig.prog().measure.RecognizedLv, rig.prog().measure.RecognizedExp,
            rig.prog().measure.RecognizedMoney};
  }

  OptionRig rig;
  // When each grab of the screen happened (virtual ms).
  std::vector<uint64_t> grabs_at;
};

// Wherever the game window sits, the found areas are measured from its corner, go into the
// settings and the fields, the previews show the numbers, and the next capture reads them.
TEST(OptionFindTest, PutsTheAreasOverTheNumbersAndACaptureThenReadsThem) {
  struct Case {
    const char* what;
    int32_t screen_left, screen_top;
    ScreenRect frame;
  } const cases[] = {
      {"the game at the screen's origin", 0, 0, {0, 0, 800, 600}},
      {"the game moved", 0, 0, {200, 120, 1000, 720}},
      {"the game on a monitor left of the primary", -300, 0, {-250, 10, 550, 610}},
      {"a smaller game window", 0, 0, {40, 30, 680, 630}},
  };
  const Shown shown;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FindRig r;
    OptionRig& rig = r.rig;
    rig.desktop.screen = Image(1280, 1024, 0x101010);
    rig.desktop.screen_left = c.screen_left;
    rig.desktop.screen_top = c.screen_top;
    r.ShowGame(c.frame, shown);
    FormOption& f = rig.Open();
    f.tabOption.UserSelect(3);
    const std::array<CaptureRect, kAreaCount> before = rig.settings().CaptureArea;

    f.cmdFindArea.Click();

    ASSERT_EQ(rig.desktop.rect_grabs.size(), 1u);
    EXPECT_EQ(rig.desktop.rect_grabs[0], c.frame);
    for (int a = 0; a < kAreaCount; ++a) {
      const auto i = static_cast<size_t>(a);
      const CaptureRect want = r.AreaOver(a, shown.at[i]);
      EXPECT_EQ(rig.settings().CaptureArea[i], want) << a;
      EXPECT_NE(rig.settings().CaptureArea[i], before[i]) << a;
      EXPECT_EQ(r.Fields(f, i), Texts(want)) << a;
    }
    r.ExpectPreviews(f, c.frame);
    EXPECT_TRUE(rig.ui().msg_boxes.empty());
    const std::vector<std::string> log = rig.LogEntries();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "Click : Find Area ");
    EXPECT_EQ(log.back(), "Find Area ･･･ End ");
    // The previews are not saved as "Test" saves them; nothing reaches the settings file.
    EXPECT_TRUE(rig.images.saved.empty());
    EXPECT_FALSE(rig.fs().FileExists(kConfigPath));

    const Reading read = r.Capture();
    EXPECT_EQ(read.level, 87);
    EXPECT_EQ(read.exp, Fixed(4321));
    EXPECT_EQ(read.money, Fixed(7654321));
  }
}

// The player has just clicked the dialog: the game is grabbed as soon as it is in front (after
// the capture's Lag), or after ten seconds wherever it is. The dialog works meanwhile, and the
// button is off.
TEST(OptionFindTest, WaitsUpToTenSecondsForTheGameToComeToTheFront) {
  struct Case {
    const char* what;
    std::optional<uint64_t> to_front_after;  // ms after the click
    int32_t lag;
    uint64_t grab_after;  // ms after the click
  } const cases[] = {
      {"already in front", 0, 500, 500},
      {"in front after 3 seconds", 3000, 500, 3500},
      {"in front after 3 seconds, no lag", 3000, 0, 3001},
      {"in front after 9.95 seconds", 9950, 100, 10100},
      {"never in front", std::nullopt, 500, 10500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FindRig r;
    OptionRig& rig = r.rig;
    rig.settings().Lag = c.lag;
    const WindowHandle game = r.ShowGame({0, 0, 800, 600}, Shown{}, c.to_front_after == 0u);
    FormOption& f = rig.Open();
    bool off_meanwhile = false, dialog_works = false;
    if (c.to_front_after.value_or(0) > 0)
      rig.ui().PostAfter(*c.to_front_after, [&] { rig.desktop.SetForeground(game); });
    rig.ui().PostAfter(50, [&] {
      off_meanwhile = !f.cmdFindArea.Enabled();
      f.chkMoneyScan.UserToggle();
      dialog_works = rig.settings().MoneyScan;
    });
    const uint64_t start = rig.t.clock().Elapsed();
    f.cmdFindArea.Click();
    ASSERT_EQ(r.grabs_at.size(), 1u);
    EXPECT_GE(r.grabs_at[0] - start, c.grab_after);
    // Looked at every tenth of a second.
    EXPECT_LE(r.grabs_at[0] - start, c.grab_after + 100);
    EXPECT_TRUE(off_meanwhile);
    EXPECT_TRUE(dialog_works);
    EXPECT_TRUE(f.cmdFindArea.Enabled());
    EXPECT_EQ(rig.settings().CaptureArea[1], r.AreaOver(1, Shown{}.at[1]));
  }
}

// No game window: a message, no grab, no wait, nothing changed. A game that is closed during
// the wait: the same. A minimised game, a screen that cannot be read, or a game that shows none
// of the numbers: there is nothing to find on, which the message says.
TEST(OptionFindTest, WithoutAGameOrNumbersItSaysSoAndChangesNothing) {
  struct Case {
    const char* what;
    bool game, close_in_wait, minimised, unreadable, numbers;
    const char* message;
    bool grabbed, ends;
  } const cases[] = {
      {"no game window", false, false, false, false, true, kNotFound, false, false},
      {"the game closed in the wait", true, true, false, false, true, kNotFound, false, false},
      {"the game minimised", true, false, true, false, true, kNothingFound, false, true},
      {"the screen cannot be read", true, false, false, true, true, kNothingFound, true, true},
      {"no numbers on the game", true, false, false, false, false, kNothingFound, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FindRig r;
    OptionRig& rig = r.rig;
    Shown shown;
    if (!c.numbers) shown.digits = {"", "", ""};
    WindowHandle game = 0;
    if (c.game) game = r.ShowGame({0, 0, 800, 600}, shown, !c.close_in_wait);
    if (c.minimised) rig.desktop.SetMinimized(game, true);
    rig.desktop.screen_unavailable = c.unreadable;
    if (c.close_in_wait) rig.ui().PostAfter(2000, [&] { rig.desktop.RemoveWindow(game); });
    FormOption& f = rig.Open();
    const std::array<CaptureRect, kAreaCount> before = rig.settings().CaptureArea;
    const uint64_t start = rig.t.clock().Elapsed();

    rig.ui().ExpectMsgBox(c.message, MsgResult::kOk);
    f.cmdFindArea.Click();

    ASSERT_EQ(rig.ui().msg_boxes.size(), 1u);
    EXPECT_EQ(rig.ui().msg_boxes[0].text, c.message);
    EXPECT_EQ(rig.ui().msg_boxes[0].caption, "Find Area");
    EXPECT_EQ(rig.ui().msg_boxes[0].buttons, MsgButtons::kOk);
    EXPECT_EQ(rig.desktop.screen_grabs > 0, c.grabbed);
    if (!c.game) {
      EXPECT_EQ(rig.t.clock().Elapsed(), start);
    }
    EXPECT_EQ(rig.settings().CaptureArea, before);
    for (size_t i = 0; i < kAreaCount; ++i) EXPECT_EQ(r.Fields(f, i), Texts(before[i])) << i;
    const std::vector<std::string> log = rig.LogEntries();
    EXPECT_EQ(rig.LogCount("Click : Find Area "), 1);
    EXPECT_EQ(rig.LogCount("Find Area ･･･ End "), c.ends ? 1 : 0);
    if (c.ends) {
      EXPECT_EQ(log.back(), "Find Area ･･･ End ");
    }
    EXPECT_TRUE(f.cmdFindArea.Enabled());
    EXPECT_FALSE(rig.fs().FileExists(kConfigPath));
  }
}

// A number that cannot be seen keeps its area; the others are found, and no message comes.
TEST(OptionFindTest, AnAreaNotFoundKeepsItsSetting) {
  FindRig r;
  OptionRig& rig = r.rig;
  Shown shown;
  shown.digits[2] = "";  // the money hidden
  r.ShowGame({0, 0, 800, 600}, shown);
  FormOption& f = rig.Open();
  const CaptureRect money = rig.settings().CaptureArea[2];
  f.cmdFindArea.Click();
  EXPECT_EQ(rig.settings().CaptureArea[0], r.AreaOver(0, shown.at[0]));
  EXPECT_EQ(rig.settings().CaptureArea[1], r.AreaOver(1, shown.at[1]));
  EXPECT_EQ(rig.settings().CaptureArea[2], money);
  EXPECT_EQ(r.Fields(f, 2), Texts(money));
  EXPECT_TRUE(rig.ui().msg_boxes.empty());
  EXPECT_EQ(rig.LogEntries().back(), "Find Area ･･･ End ");
  const Reading read = r.Capture();
  EXPECT_EQ(read.level, 87);
  EXPECT_EQ(read.exp, Fixed(4321));
}

// The found areas are live settings like typed ones: nothing reaches the file until "Save",
// which writes them, and "Lord" before that brings the saved ones back.
TEST(OptionFindTest, NothingIsSavedUntilSave) {
  FindRig r;
  OptionRig& rig = r.rig;
  r.ShowGame({0, 0, 800, 600}, Shown{});
  FormOption& f = rig.Open();
  f.cmdSave.Click();
  const std::string saved = rig.fs().ReadBytes(kConfigPath);
  const std::array<CaptureRect, kAreaCount> defaults = rig.settings().CaptureArea;

  f.cmdFindArea.Click();
  const std::array<CaptureRect, kAreaCount> found = rig.settings().CaptureArea;
  ASSERT_NE(found, defaults);
  EXPECT_EQ(rig.fs().ReadBytes(kConfigPath), saved);

  // "Lord" reads the file: the areas of before the search come back.
  f.cmdLoad.Click();
  EXPECT_EQ(rig.settings().CaptureArea, defaults);
  for (size_t i = 0; i < kAreaCount; ++i) EXPECT_EQ(r.Fields(f, i), Texts(defaults[i])) << i;

  f.cmdFindArea.Click();
  f.cmdSave.Click();
  EXPECT_NE(rig.fs().ReadBytes(kConfigPath), saved);
  rig.settings().CaptureArea = defaults;
  f.cmdLoad.Click();
  EXPECT_EQ(rig.settings().CaptureArea, found);
  for (size_t i = 0; i < kAreaCount; ++i) EXPECT_EQ(r.Fields(f, i), Texts(found[i])) << i;
}

// A close that begins during the wait ends "Find" there: nothing grabbed, changed or said.
TEST(OptionFindTest, AClosingProgramEndsTheWait) {
  FindRig r;
  OptionRig& rig = r.rig;
  r.ShowGame({0, 0, 800, 600}, Shown{}, false);
  FormOption& f = rig.Open();
  const std::array<CaptureRect, kAreaCount> before = rig.settings().CaptureArea;
  rig.ui().PostAfter(4000, [&] { rig.prog().ProgramClosing = true; });
  const uint64_t start = rig.t.clock().Elapsed();
  f.cmdFindArea.Click();
  EXPECT_LE(rig.t.clock().Elapsed() - start, 4100u);
  EXPECT_EQ(rig.desktop.screen_grabs, 0);
  EXPECT_EQ(rig.settings().CaptureArea, before);
  EXPECT_TRUE(rig.ui().msg_boxes.empty());
  EXPECT_EQ(rig.LogCount("Find Area ･･･ End "), 0);
}

// "Find" sits on the area page above "Test", clear of the previews and the note, with a tool
// tip that says how to use it.
// "Find" and "Learn" side by side above "Test", together as wide as it.
TEST(OptionFindTest, SitsOnTheAreaPageAboveTest) {
  FindRig r;
  OptionRig& rig = r.rig;
  FormOption& f = rig.Open();
  EXPECT_EQ(f.cmdFindArea.Caption(), "Find");
  EXPECT_EQ(f.cmdFindArea.parent(), &f.frmOption[3]);
  EXPECT_EQ(f.cmdLearnArea.Caption(), "Learn");
  EXPECT_EQ(f.cmdLearnArea.parent(), &f.frmOption[3]);
  EXPECT_EQ(f.cmdFindArea.Left(), f.cmdCapture.Left());
  EXPECT_LT(f.cmdFindArea.Left() + f.cmdFindArea.Width(), f.cmdLearnArea.Left());
  EXPECT_EQ(f.cmdLearnArea.Left() + f.cmdLearnArea.Width(),
            f.cmdCapture.Left() + f.cmdCapture.Width());
  EXPECT_EQ(f.cmdLearnArea.Top(), f.cmdFindArea.Top());
  EXPECT_LE(f.cmdFindArea.Top() + f.cmdFindArea.Height(), f.cmdCapture.Top());
  EXPECT_GE(f.cmdFindArea.Left(), f.picCapture[0].Left() + f.picCapture[0].Width());
  EXPECT_EQ(f.cmdFindArea.ToolTipText(),
            " Finds the capture areas on the game window: bring the game to the front within 10 "
            "sec. ");
}

}  // namespace
}  // namespace rw
