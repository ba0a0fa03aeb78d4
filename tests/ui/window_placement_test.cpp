// Where the main window and the options dialog open: beside the game window when the work area
// has room, never over the game's capture areas, else where it covers the least of the game.
#include "ui/window_placement.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/lifecycle.h"
#include "config/settings.h"
#include "core/program.h"
#include "lifecycle/lifecycle_fixture.h"
#include "platform/headless/headless_desktop.h"
#include "ui/forms/form_option.h"
#include "ui/forms/windows.h"

namespace rw {
namespace {

using Areas = std::array<CaptureRect, kAreaCount>;
// Areas well inside every game window of the cases.
const Areas kInside = {CaptureRect{35, 300, 50, 9}, CaptureRect{200, 300, 90, 9},
                       CaptureRect{0, 150, 146, 9}};
// The full-screen defaults (level and experience near the bottom of an 800 x 600 screen, the
// money at its left edge).
const Areas kDefaults = {CaptureRect{35, 578, 50, 9}, CaptureRect{463, 570, 90, 9},
                         CaptureRect{0, 269, 146, 9}};

struct ScreenProgram : LifeProgram {
  ScreenProgram() {
    screen.screen = Image(1920, 1080, 0);
    screen.work_areas = {{0, 0, 1920, 1040}};
    t.prog.sys.desktop = &screen;
    ui().SetWorkArea({0, 0, 1920, 1040});
    ApplyGeneralDefaults(prog().SettingData, fs().ProgramFolder());
    prog().SettingData.AutoStart = false;
  }
  ~ScreenProgram() { t.prog.sys.desktop = nullptr; }
  FormMain& f() { return Forms(prog()).form_main; }
  HeadlessDesktop screen;
};

TEST(MainWindowPlacementTest, BesideTheGameWhenThereIsRoomNeverOverItsCaptureAreas) {
  struct Case {
    const char* what;
    bool game;
    ScreenRect frame;
    bool minimized;
    Areas areas;
    Spot system;  // where the system makes a new window
    Spot want;
  };
  // The main window is 913 x 450 (897 x 392 inside a sizable frame with its menu bar).
  const Case cases[] = {
      {"right of a game at the origin", true, {0, 0, 800, 600}, false, kInside, {0, 0}, {800, 0}},
      {"right of a windowed game", true, {100, 50, 908, 679}, false, kInside, {0, 0}, {908, 50}},
      {"right, its top kept on the screen",
       true,
       {100, -20, 900, 580},
       false,
       kInside,
       {0, 0},
       {900, 0}},
      {"no room on the right: below",
       true,
       {1000, 0, 1800, 500},
       false,
       kInside,
       {0, 0},
       {1000, 500}},
      {"below, kept inside at the right edge",
       true,
       {1500, 0, 1900, 500},
       false,
       kInside,
       {0, 0},
       {1920 - 913, 500}},
      {"no room beside it: where the system put it",
       true,
       {0, 0, 1920, 1040},
       false,
       kDefaults,
       {600, 30},
       {600, 30}},
      // At (40, 30) it would cover the money area (0..146, 269..278): the first free corner.
      {"where the system put it covers a capture area: the top-right corner",
       true,
       {0, 0, 1920, 1040},
       false,
       kDefaults,
       {40, 30},
       {1920 - 913, 0}},
      // Right of it and below it there is no room; where the system put it would cover
      // 913 x 450 of it, left of it 313 x 450, the bottom-left corner 313 x 310.
      {"no room beside or below: the place that covers the least of the game",
       true,
       {600, 0, 1920, 900},
       false,
       kInside,
       {700, 100},
       {0, 1040 - 450}},
      {"no room beside or below, but where the system put it is off the game: there",
       true,
       {1000, 600, 1920, 1040},
       false,
       kInside,
       {40, 30},
       {40, 30}},
      // Where the system put it would cover 913 x 250 of it, left of it 613 x 450; above it
      // none.
      {"no room beside or below: above it",
       true,
       {300, 500, 1920, 1040},
       false,
       kInside,
       {1007, 300},
       {300, 50}},
      // The practice target at (300, 150) on a 1920 x 1080 screen, as at a first start: right
      // of it and below it there is no room; the bottom-right corner covers 93 x 160 of it,
      // less than any other place.
      {"a game at (300, 150): the bottom-right corner",
       true,
       {300, 150, 1100, 750},
       false,
       kInside,
       {260, 130},
       {1920 - 913, 1040 - 450}},
      {"every place covers one: where the system put it",
       true,
       {0, 0, 1920, 1040},
       false,
       {CaptureRect{0, 40, 1920, 5}, CaptureRect{0, 1000, 1920, 5}, CaptureRect{}},
       {40, 30},
       {40, 30}},
      // Below would cover the level area, which lies below this short window.
      {"below would cover a capture area",
       true,
       {1000, 0, 1800, 500},
       false,
       kDefaults,
       {40, 30},
       {40, 30}},
      {"a minimised game: where the system put it",
       true,
       {0, 0, 800, 600},
       true,
       kInside,
       {40, 30},
       {40, 30}},
      {"no game: where the system put it", false, {}, false, kInside, {40, 30}, {40, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenProgram p;
    p.prog().SettingData.CaptureArea = c.areas;
    p.ui().SetDefaultPosition(c.system.left, c.system.top);
    if (c.game) {
      const WindowHandle game = p.screen.AddWindow(p.prog().WindowName, c.frame);
      p.screen.SetMinimized(game, c.minimized);
    }
    LoadMainWindow(p.prog());
    ASSERT_TRUE(p.f().Visible());
    ASSERT_EQ(p.f().Width(), 913);
    ASSERT_EQ(p.f().Height(), 450);
    EXPECT_EQ((Spot{p.f().Left(), p.f().Top()}), c.want);
  }
}

TEST(MainWindowPlacementTest, OnAnotherMonitorAndMeasuredFromTheVisibleFrame) {
  ScreenProgram p;
  // A monitor left of the primary one; the game there, its visible frame inside its window
  // rectangle (the invisible resize borders of current Windows).
  p.screen.screen = Image(3840, 1080, 0);
  p.screen.screen_left = -1920;
  p.screen.work_areas = {{-1920, 0, 0, 1080}, {0, 0, 1920, 1040}};
  const WindowHandle game = p.screen.AddWindow(p.prog().WindowName, {-1927, 0, -1113, 607});
  p.screen.Edit(game)->frame = ScreenRect{-1920, 0, -1120, 600};
  p.prog().SettingData.CaptureArea = kInside;
  LoadMainWindow(p.prog());
  EXPECT_EQ((Spot{p.f().Left(), p.f().Top()}), (Spot{-1120, 0}));
}

TEST(MainWindowPlacementTest, CoversAnyCountsTouchingEdgesAsFree) {
  const std::vector<ScreenArea> areas = {{100, 100, 10, 10}};
  EXPECT_TRUE(CoversAny({95, 95}, 10, 10, areas));
  EXPECT_FALSE(CoversAny({90, 100}, 10, 10, areas)) << "ends where the area starts";
  EXPECT_FALSE(CoversAny({110, 100}, 10, 10, areas)) << "starts where the area ends";
  EXPECT_FALSE(CoversAny({0, 0}, 1000, 1000, {{100, 100, 0, 9}})) << "an empty area";
}

TEST(OptionsDialogPlacementTest, OpensCentredOnTheMainWindow) {
  ScreenProgram p;
  p.prog().SettingData.CaptureArea = kInside;
  p.screen.AddWindow(p.prog().WindowName, {0, 0, 800, 600});
  LoadMainWindow(p.prog());
  ASSERT_EQ(p.f().Left(), 800);
  p.f().menuOption.Click();
  FormOption& o = *Forms(p.prog()).form_option;
  ASSERT_TRUE(o.Visible());
  EXPECT_EQ(o.Owner(), &p.f());
  EXPECT_EQ(o.Left(), 800 + (913 - o.Width()) / 2);
  EXPECT_EQ(o.Top(), (450 - o.Height()) / 2);
}

}  // namespace
}  // namespace rw
