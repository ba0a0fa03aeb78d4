// What an overlay window asks of a form: opacity, click-through, a context menu of its own,
// and a system-wide hot key.
#include <gtest/gtest.h>

#include "toolkit/controls.h"
#include "toolkit/headless/headless_platform.h"

namespace rw {
namespace {

struct OverlayForm : Form {
  explicit OverlayForm(UiBackend& ui) : Form(ui, "OverlayForm") {
    menu.Add(item);
  }
  Menu menu{"menuContext"}, item{"menuItem", "Item"};
};

TEST(OverlayFormTest, OpacityStaysWithinItsRange) {
  HeadlessPlatform p;
  OverlayForm f(p.ui);
  EXPECT_EQ(f.Opacity(), 100);
  for (const auto& [set, want] : {std::pair{80, 80}, {40, 40}, {0, 10}, {-5, 10}, {150, 100}}) {
    f.SetOpacity(set);
    EXPECT_EQ(f.Opacity(), want) << set;
  }
}

TEST(OverlayFormTest, RightClickOpensTheContextMenuUnlessTheMouseGoesThrough) {
  HeadlessPlatform p;
  OverlayForm f(p.ui);
  int asked = 0;
  f.on_context_menu = [&] {
    ++asked;
    f.ShowContextMenu(f.menu);
  };
  // Not loaded: there is no window to show a menu on.
  f.ShowContextMenu(f.menu);
  EXPECT_TRUE(p.ui.context_menus.empty());
  f.Show();
  f.ContextMenuRequested();
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(p.ui.context_menus.size(), 1u);
  EXPECT_EQ(p.ui.context_menus[0], &f.menu);
  // Click-through: the press belongs to the window below.
  f.SetClickThrough(true);
  f.ContextMenuRequested();
  EXPECT_EQ(asked, 1);
  f.SetClickThrough(false);
  f.ContextMenuRequested();
  EXPECT_EQ(asked, 2);
}

TEST(OverlayFormTest, AHotKeyIsTakenOnceAndGoesWithTheWindow) {
  HeadlessPlatform p;
  OverlayForm a(p.ui), b(p.ui);
  int pressed_a = 0, pressed_b = 0;
  a.on_hot_key = [&] { ++pressed_a; };
  b.on_hot_key = [&] { ++pressed_b; };
  EXPECT_FALSE(a.RegisterHotKey('W'));  // not loaded
  a.Load();
  b.Load();
  EXPECT_TRUE(a.RegisterHotKey('W'));
  EXPECT_FALSE(b.RegisterHotKey('W'));  // ours already
  EXPECT_TRUE(p.ui.PressHotKey('W'));
  EXPECT_EQ(pressed_a, 1);
  EXPECT_EQ(pressed_b, 0);
  p.ui.HoldHotKey('Q');  // another program's
  EXPECT_FALSE(b.RegisterHotKey('Q'));
  EXPECT_FALSE(p.ui.PressHotKey('Q'));
  a.Unload();
  EXPECT_FALSE(p.ui.PressHotKey('W'));
  EXPECT_TRUE(b.RegisterHotKey('W'));
}

}  // namespace
}  // namespace rw
