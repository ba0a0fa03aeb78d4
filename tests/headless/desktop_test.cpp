// The simulated desktop: a screen whose corner may lie at negative coordinates, windows that
// move and minimise, work areas, and rectangle grabs that are black outside the screen.
#include "platform/headless/headless_desktop.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

// A 300 x 200 screen whose pixel (x, y) holds x + 1000 * y, with its corner at (-100, -50):
// a monitor left of and above the primary one.
HeadlessDesktop NumberedScreen() {
  HeadlessDesktop desk;
  desk.screen = Image(300, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) desk.screen.Set(x, y, static_cast<uint32_t>(x + 1000 * y));
  desk.screen_left = -100;
  desk.screen_top = -50;
  return desk;
}

TEST(HeadlessDesktop, RectangleGrabsUseScreenCoordinatesAndAreBlackOutside) {
  HeadlessDesktop desk = NumberedScreen();
  EXPECT_EQ(desk.VirtualScreen(), (ScreenRect{-100, -50, 200, 150}));

  const Image inside = desk.GrabScreenRect({-90, -40, -80, -30});
  ASSERT_EQ(inside.width, 10);
  EXPECT_EQ(inside.At(0, 0), 10u + 1000u * 10u);
  EXPECT_EQ(inside.At(9, 9), 19u + 1000u * 19u);

  // Hanging over the top-left corner: the part outside is black.
  const Image corner = desk.GrabScreenRect({-105, -52, -95, -48});
  EXPECT_EQ(corner.At(4, 1), 0u);
  EXPECT_EQ(corner.At(5, 2), 0u);  // screen pixel (0, 0) holds 0 too
  EXPECT_EQ(corner.At(6, 3), 1u + 1000u);
  EXPECT_EQ(desk.rect_grabs.size(), 2u);
  EXPECT_EQ(desk.screen_grabs, 2);

  EXPECT_TRUE(desk.GrabScreenRect({0, 0, 0, 5}).empty());
  desk.screen_unavailable = true;
  EXPECT_TRUE(desk.GrabScreenRect({0, 0, 5, 5}).empty());
}

TEST(HeadlessDesktop, WindowsMoveMinimiseAndReportTheirVisibleFrame) {
  HeadlessDesktop desk = NumberedScreen();
  const WindowHandle w = desk.AddWindow("game", {0, 0, 100, 80}, ScreenRect{4, 20, 96, 76});
  EXPECT_EQ(desk.VisibleFrame(w), (ScreenRect{0, 0, 100, 80}));
  desk.Edit(w)->frame = ScreenRect{2, 0, 98, 78};
  desk.MoveWindow(w, -60, -30);
  EXPECT_EQ(desk.WindowRect(w), (ScreenRect{-60, -30, 40, 50}));
  EXPECT_EQ(desk.ClientRect(w), (ScreenRect{-56, -10, 36, 46}));
  EXPECT_EQ(desk.VisibleFrame(w), (ScreenRect{-58, -30, 38, 48}));
  // A client grab starts at the client's corner, in screen coordinates.
  EXPECT_EQ(desk.GrabWindow(w, true, 0, 0, 1, 1).At(0, 0), 44u + 1000u * 40u);

  EXPECT_FALSE(desk.IsMinimized(w));
  desk.SetMinimized(w, true);
  EXPECT_TRUE(desk.IsMinimized(w));
  EXPECT_FALSE(desk.VisibleFrame(0x1).has_value());
  EXPECT_FALSE(desk.IsMinimized(0x1));
}

TEST(HeadlessDesktop, WorkAreaIsTheMonitorHoldingMostOfTheRectangleElseTheNearest) {
  HeadlessDesktop desk;
  desk.screen = Image(3000, 1000);
  EXPECT_EQ(desk.WorkArea({10, 10, 20, 20}), (ScreenRect{0, 0, 3000, 1000}));
  const ScreenRect left{0, 0, 1000, 960};
  const ScreenRect right{1000, 0, 3000, 1000};
  desk.work_areas = {left, right};
  EXPECT_EQ(desk.WorkArea({900, 10, 1200, 20}), right);
  EXPECT_EQ(desk.WorkArea({800, 10, 1050, 20}), left);
  EXPECT_EQ(desk.WorkArea({-500, 10, -400, 20}), left);
  EXPECT_EQ(desk.WorkArea({3500, 10, 3600, 20}), right);
}

}  // namespace
}  // namespace rw
