// The real wage window under Wine, driven as a player does: the Tool menu's command opens it
// above the game window without taking the front from the game, it is an always-on-top tool
// window without a task-bar button, the mouse drags it by any point (its texts, its background,
// its title bar) while the game stays in front, its close box hides it, and two captures of a
// game window fill it. The main window opens beside a game window at an offset. The program's
// clock is a virtual one; windows, input, timers, the screen grab and the files are real.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/lifecycle.h"
#include "config/paths.h"
#include "config/settings.h"
#include "config/view_file.h"
#include "core/program.h"
#include "measure/column_codes.h"
#include "toolkit/event_loop.h"
#include "toolkit/win32/form_window.h"
#include "toolkit/win32/ui_context.h"
#include "ui/forms/windows.h"
#include "ui/wage_window.h"
#include "win32/capture_test_window.h"
#include "win32/game_capture.h"
#include "win32/practice_target.h"
#include "win32/program_on_real_windows.h"
#include "win32/system_input.h"
#include "win32/test_folder.h"
#include "win32/window_probe.h"

namespace rw {
namespace {

RECT ScreenRectOf(HWND h) {
  RECT r;
  GetWindowRect(h, &r);
  return r;
}

// Whether `upper` lies above `lower` in the z-order of the top-level windows.
bool Above(HWND upper, HWND lower) {
  for (HWND h = GetTopWindow(nullptr); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h == upper) return true;
    if (h == lower) return false;
  }
  return false;
}

// A small game picture: a dark field the capture areas of the tests lie in.
Image EmptyGameScreen(int width, int height) { return Image(width, height, 0x203040); }

class RealWageWindow : public ::testing::Test, protected ProgramOnRealWindows {
 protected:
  RealWageWindow() : ProgramOnRealWindows("wage-window", "wage-window game") {}
  ~RealWageWindow() override {
    FormMain& f = Forms(*prog).form_main;
    // The closing sequence would end the program's main loop; the windows simply go.
    f.on_query_unload = nullptr;
    f.on_unload = nullptr;
    prog->ProgramClosing = true;
    Forms(*prog).form_wage.Unload();
    f.Unload();
    prog.reset();
    DoEvents(platform.ui);
  }

  void Start() {
    LoadMainWindow(*prog);
    DoEvents(platform.ui);
    main = WindowOf(Forms(*prog).form_main);
    ASSERT_NE(main, nullptr);
  }
  HWND Wage() { return WindowOf(Forms(*prog).form_wage); }

  // The command of the Tool menu's "Wage Window", as its click sends it, and its state.
  UINT WageCommand(UINT* state = nullptr) {
    HMENU bar = GetMenu(main);
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
      wchar_t text[64] = {};
      GetMenuStringW(bar, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
      if (win32::Narrow(text) != "Tool") continue;
      HMENU tool = GetSubMenu(bar, i);
      GetMenuStringW(tool, 0, text, 64, MF_BYPOSITION);
      if (win32::Narrow(text) != "Wage Window") return 0;
      if (state != nullptr) *state = GetMenuState(tool, 0, MF_BYPOSITION);
      return GetMenuItemID(tool, 0);
    }
    return 0;
  }
  void ChooseWageWindow() {
    const UINT id = WageCommand();
    ASSERT_NE(id, 0u);
    PostMessageW(main, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    WaitMs(platform.ui, 200);
  }
  bool WageChecked() {
    UINT state = 0;
    WageCommand(&state);
    return (state & MF_CHECKED) != 0;
  }

  // Presses the left button at `from`, moves to `to` in steps and lets go, handling the
  // program's events meanwhile (as its message loop does).
  void Drag(POINT from, POINT to) {
    SendMoveTo(from);
    // A press where the last one was, this soon after it, would be a double click.
    WaitMs(platform.ui, GetDoubleClickTime() + 100);
    SendButtons({MOUSEEVENTF_LEFTDOWN});
    WaitMs(platform.ui, 60);
    constexpr int kSteps = 6;
    for (int i = 1; i <= kSteps; ++i) {
      SendMoveTo({from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps});
      WaitMs(platform.ui, 40);
    }
    SendButtons({MOUSEEVENTF_LEFTUP});
    WaitMs(platform.ui, 150);
  }

  // One capture of a game window at the origin that shows these numbers at the full-screen
  // areas, brought in front until the capture found it there.
  bool CaptureGame(const std::string& lv, const std::string& exp, const std::string& money) {
    CaptureTestWindow game(prog->WindowName, 0, 0, GameScreen(prog->SettingData, lv, exp, money));
    if (!CaptureInFront(*prog, [&] { game.EnsureInFront(); })) return false;
    last_game_above_wage = Above(game.hwnd(), Wage());
    return true;
  }

  HWND main = nullptr;
  bool last_game_above_wage = true;
};

// The capture areas inside a 240 x 200 game.
void SmallAreas(SettingRecord& s) {
  s.CaptureArea = {CaptureRect{10, 150, 50, 9}, CaptureRect{10, 170, 90, 9},
                   CaptureRect{10, 185, 146, 9}};
}

TEST_F(RealWageWindow, MainWindowOpensBesideTheGameAndTheWageWindowAtItsCorner) {
  SmallAreas(prog->SettingData);
  ForegroundLock lock;
  CaptureTestWindow game(prog->WindowName, 100, 60, EmptyGameScreen(240, 200));
  ASSERT_TRUE(game.EnsureInFront());
  ASSERT_NO_FATAL_FAILURE(Start());
  // The main window right of the game, its top level with the game's.
  const RECT m = ScreenRectOf(main);
  EXPECT_EQ(m.left, 340);
  EXPECT_EQ(m.top, 60);
  RECT overlap;
  const RECT g = ScreenRectOf(game.hwnd());
  EXPECT_FALSE(IntersectRect(&overlap, &m, &g));

  ASSERT_TRUE(game.EnsureInFront());
  EXPECT_EQ(Wage(), nullptr);
  EXPECT_FALSE(WageChecked());
  ASSERT_NO_FATAL_FAILURE(ChooseWageWindow());
  HWND wage = Wage();
  ASSERT_NE(wage, nullptr);
  EXPECT_TRUE(IsWindowVisible(wage));
  EXPECT_TRUE(WageChecked());
  EXPECT_EQ(TextOf(wage), "Wage");
  // Its top-right corner at the game's.
  const RECT w = ScreenRectOf(wage);
  EXPECT_EQ(w.right, 340);
  EXPECT_EQ(w.top, 60);
  // Always on top, a tool window without a task-bar button, and never activated: the game is
  // still the window in front.
  const DWORD ex = static_cast<DWORD>(GetWindowLongPtrW(wage, GWL_EXSTYLE));
  EXPECT_NE(ex & WS_EX_TOPMOST, 0u);
  EXPECT_NE(ex & WS_EX_TOOLWINDOW, 0u);
  EXPECT_NE(ex & WS_EX_NOACTIVATE, 0u);
  EXPECT_EQ(ex & WS_EX_APPWINDOW, 0u);
  EXPECT_NE(GetWindow(wage, GW_OWNER), nullptr);
  EXPECT_NE(GetWindow(wage, GW_OWNER), main) << "owned by the main window, it would go with it";
  EXPECT_EQ(GetForegroundWindow(), game.hwnd());
  EXPECT_TRUE(Above(wage, game.hwnd()));
  // Its three texts.
  for (const char* text : {"Exp - k/h", "Money - k/h", "Not measuring"})
    EXPECT_NE(FindChild(wage, "Static", text), nullptr) << text;

  // Chosen again: hidden, unchecked, and the file says so.
  ASSERT_NO_FATAL_FAILURE(ChooseWageWindow());
  EXPECT_FALSE(IsWindowVisible(wage));
  EXPECT_FALSE(WageChecked());
  EXPECT_EQ(ReadViewFile(*prog).wage_window, false);
}

TEST_F(RealWageWindow, WithoutAGameBothWindowsOpenWhereTheSystemAndTheMainWindowSay) {
  ASSERT_NO_FATAL_FAILURE(Start());
  // Where the system made the main window, and the model knows it.
  const RECT m = ScreenRectOf(main);
  EXPECT_EQ(Forms(*prog).form_main.Left(), m.left);
  EXPECT_EQ(Forms(*prog).form_main.Top(), m.top);
  ASSERT_NO_FATAL_FAILURE(ChooseWageWindow());
  ASSERT_NE(Wage(), nullptr);
  const RECT w = ScreenRectOf(Wage());
  EXPECT_EQ(w.left, m.right);
  EXPECT_EQ(w.top, m.top);
}

TEST_F(RealWageWindow, TheMouseDragsItByAnyPointWhileTheGameStaysInFront) {
  SmallAreas(prog->SettingData);
  ForegroundLock lock;
  CaptureTestWindow game(prog->WindowName, 100, 60, EmptyGameScreen(240, 200));
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(ChooseWageWindow());
  HWND wage = Wage();
  ASSERT_NE(wage, nullptr);
  HWND exp_label = FindChild(wage, "Static", "Exp - k/h");
  ASSERT_NE(exp_label, nullptr);

  enum class Where { kText, kBackground, kTitleBar };
  struct Case {
    const char* what;
    Where where;
    int dx, dy;
  };
  const Case cases[] = {{"its Exp text", Where::kText, 150, 300},
                        {"its background", Where::kBackground, -60, 40},
                        {"its title bar", Where::kTitleBar, 90, -80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(game.EnsureInFront());
    // The test's game raises itself above every window; a new wage brings the wage window up
    // again, as here.
    Forms(*prog).form_wage.ZOrder();
    DoEvents(platform.ui);
    const RECT before = ScreenRectOf(wage);
    RECT client;
    GetClientRect(wage, &client);
    POINT from{};
    if (c.where == Where::kText) {
      const RECT l = ScreenRectOf(exp_label);
      from = {(l.left + l.right) / 2, (l.top + l.bottom) / 2};
    } else if (c.where == Where::kBackground) {
      POINT corner{client.right - 3, client.bottom - 3};  // below and right of every text
      ClientToScreen(wage, &corner);
      from = corner;
    } else {
      POINT origin{0, 0};
      ClientToScreen(wage, &origin);
      from = {(before.left + before.right) / 2, (before.top + origin.y) / 2};
      ASSERT_EQ(SendMessageW(wage, WM_NCHITTEST, 0, MAKELPARAM(from.x, from.y)), HTCAPTION);
    }
    ASSERT_EQ(GetAncestor(WindowFromPoint(from), GA_ROOT), wage);
    Drag(from, {from.x + c.dx, from.y + c.dy});
    const RECT after = ScreenRectOf(wage);
    EXPECT_EQ(after.left - before.left, c.dx);
    EXPECT_EQ(after.top - before.top, c.dy);
    EXPECT_EQ(GetForegroundWindow(), game.hwnd()) << "the drag took the front from the game";
    // The model knows where it is, and so does the file: its top-right corner.
    EXPECT_EQ(Forms(*prog).form_wage.Left(), after.left);
    EXPECT_EQ(Forms(*prog).form_wage.Top(), after.top);
    const ViewSettings v = ReadViewFile(*prog);
    EXPECT_TRUE(v.wage_window);
    EXPECT_TRUE(v.wage_placed);
    EXPECT_EQ(v.wage_right, after.right);
    EXPECT_EQ(v.wage_top, after.top);
  }
}

TEST_F(RealWageWindow, ItsCloseBoxHidesIt) {
  ForegroundLock lock;
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(ChooseWageWindow());
  HWND wage = Wage();
  ASSERT_NE(wage, nullptr);
  // The close box: the point of the title bar, from the right, where the window says it is.
  const RECT r = ScreenRectOf(wage);
  POINT origin{0, 0};
  ClientToScreen(wage, &origin);
  const int y = (r.top + origin.y) / 2;
  POINT box{-1, -1};
  for (int x = r.right - 1; x > r.left; --x) {
    if (SendMessageW(wage, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
      box = {x - 3, y};
      break;
    }
  }
  ASSERT_NE(box.x, -1) << "no close box";
  SendMoveTo(box);
  WaitMs(platform.ui, 100);
  // The system follows the pressed close box in a loop of its own that reads only the mouse
  // until the button goes up: another thread lets go of it.
  SendButtons({MOUSEEVENTF_LEFTDOWN});
  std::thread release([] {
    Sleep(200);
    SendButtons({MOUSEEVENTF_LEFTUP});
  });
  WaitMs(platform.ui, 500);
  release.join();
  EXPECT_FALSE(IsWindowVisible(wage));
  EXPECT_TRUE(Forms(*prog).form_wage.Loaded());
  EXPECT_FALSE(WageChecked());
  EXPECT_FALSE(ReadViewFile(*prog).wage_window);
}

// The practice target as the game, at (100, 60), 240 x 200, taking the front every
// `front_ms`; topmost (as full-screen and borderless games are) or not.
class RealWageWindowOverTarget : public RealWageWindow {
 protected:
  bool StartTarget(bool topmost, int front_ms) {
    std::wstring args = L"--title \"" + win32::Widen(prog->WindowName) +
                        L"\" --position 100,60 --width 240 --height 200 --interval-ms 3600000 "
                        L"--front-ms " + std::to_wstring(front_ms);
    if (topmost) args += L" --topmost";
    target = std::make_unique<PracticeTarget>(args);
    if (!target->built()) return false;
    HWND found = nullptr;
    WaitForWindow(prog->WindowName, 20000, [](HWND h) { return IsWindowVisible(h) != FALSE; },
                  [this] { WaitMs(platform.ui, 50); }, &found);
    game = found;
    return game != nullptr;
  }

  // Watches for `ms`: the longest stretch during which the game lay above the wage window, how
  // often the game rose above it, and whether the game stayed the window in front.
  struct Watch {
    DWORD longest_below = 0;
    int rises = 0;
    bool game_kept_the_front = true;
    std::string timeline;  // "+t" the game rose above it, "-t" the wage window back on top
  };
  Watch WatchFor(DWORD ms) {
    Watch w;
    const DWORD start = GetTickCount();
    DWORD below_since = 0;
    bool below = false;
    while (GetTickCount() - start < ms) {
      WaitMs(platform.ui, 20);
      const DWORD now = GetTickCount();
      const bool now_below = Above(game, Wage());
      if (now_below && !below) {
        ++w.rises;
        below_since = now;
      }
      if (now_below != below)
        w.timeline += (now_below ? " +" : " -") + std::to_string(now - start);
      if (now_below) w.longest_below = std::max(w.longest_below, now - below_since);
      below = now_below;
      if (GetForegroundWindow() != game) w.game_kept_the_front = false;
    }
    return w;
  }

  std::unique_ptr<PracticeTarget> target;
  HWND game = nullptr;
};

TEST_F(RealWageWindowOverTarget, StaysAboveATopmostGameWithoutTakingTheFront) {
  SmallAreas(prog->SettingData);
  ForegroundLock lock;
  ASSERT_TRUE(StartTarget(true, 2500)) << "no practice target";
  EXPECT_NE(GetWindowLongPtrW(game, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(ChooseWageWindow());
  ASSERT_NE(Wage(), nullptr);
  // The main window took the front at its start; the target takes it back at its next turn.
  for (int i = 0; i < 60 && GetForegroundWindow() != game; ++i) WaitMs(platform.ui, 50);
  ASSERT_EQ(GetForegroundWindow(), game);
  // The target makes itself topmost again every 2.5 s, rising over the wage window each time.
  const Watch w = WatchFor(6000);
  EXPECT_GE(w.rises, 2) << "the game never rose above the wage window: nothing was tested";
  // Back on top within a second of each rise (the tick's second, and a little for the test's
  // own look every 20 ms).
  EXPECT_LE(w.longest_below, 1200u) << w.timeline;
  EXPECT_TRUE(w.game_kept_the_front) << "the wage window took the front from the game";
  EXPECT_TRUE(Above(Wage(), game)) << w.timeline;
}

TEST_F(RealWageWindowOverTarget, APlainTargetTakesTheFrontButNotTheTop) {
  SmallAreas(prog->SettingData);
  ForegroundLock lock;
  ASSERT_TRUE(StartTarget(false, 500)) << "no practice target";
  EXPECT_EQ(GetWindowLongPtrW(game, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  ASSERT_NO_FATAL_FAILURE(Start());
  // The main window over the game, as a click on it would put it: the target takes the front
  // back within its half second.
  SetForegroundWindow(main);
  ASSERT_NO_FATAL_FAILURE(ChooseWageWindow());
  ASSERT_NE(Wage(), nullptr);
  WaitMs(platform.ui, 800);
  EXPECT_EQ(GetForegroundWindow(), game);
  EXPECT_TRUE(Above(game, main));
  // Not always on top: the always-on-top wage window stays above it all along.
  const Watch w = WatchFor(2000);
  EXPECT_EQ(w.rises, 0);
  EXPECT_TRUE(w.game_kept_the_front);
}

TEST_F(RealWageWindow, TwoCapturesFillItAndBringItAboveTheGame) {
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(ChooseWageWindow());
  HWND wage = Wage();
  ASSERT_NE(wage, nullptr);
  ForegroundLock lock;
  ASSERT_TRUE(CaptureGame("30", "23925", "5000000"));
  EXPECT_NE(FindChild(wage, "Static", "Since 03:15: Exp - k/h, Money - k/h"), nullptr);
  // 10 minutes 30 seconds later, one level up: 98,895 and 421,500 gained.
  clock.Advance((10 * 60 + 30) * 1000);
  ASSERT_TRUE(CaptureGame("31", "27120", "5421500"));
  EXPECT_FALSE(last_game_above_wage) << "the game, raised for the capture, hides the new wage";
  const char* texts[] = {"Exp 565 k/h", "Money 2,408 k/h",
                         "Since 03:15: Exp 565 k/h, Money 2,408 k/h"};
  RECT client;
  GetClientRect(wage, &client);
  const Image shown = ShownClient(wage);
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    HWND label = FindChild(wage, "Static", text);
    ASSERT_NE(label, nullptr);
    // Whole inside the window, and drawn: dark text pixels on the light background.
    RECT l = RectInParent(label);
    EXPECT_GE(l.left, 0);
    EXPECT_LE(l.right, client.right);
    EXPECT_LE(l.bottom, client.bottom);
    HDC dc = GetDC(label);
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE needs{};
    const std::wstring wide = win32::Widen(text);
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &needs);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    EXPECT_LE(needs.cx, l.right - l.left);
    int dark = 0;
    for (int y = l.top; y < l.bottom; ++y)
      for (int x = l.left; x < l.right; ++x) {
        const uint32_t p = shown.At(x, y);
        dark += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 0x60;
      }
    EXPECT_GT(dark, 10);
  }
}

// The layered alpha of a window (255 for one that is not layered).
int AlphaOf(HWND h) {
  const DWORD ex = static_cast<DWORD>(GetWindowLongPtrW(h, GWL_EXSTYLE));
  if ((ex & WS_EX_LAYERED) == 0) return 255;
  BYTE alpha = 0;
  DWORD flags = 0;
  if (!GetLayeredWindowAttributes(h, nullptr, &alpha, &flags) || (flags & LWA_ALPHA) == 0)
    return -1;
  return alpha;
}

POINT CentreOf(HWND h) {
  const RECT r = ScreenRectOf(h);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Keys pressed once a context menu is open (another thread: the menu's own loop holds ours).
std::thread KeysIntoTheMenu(std::vector<WORD> keys) {
  return std::thread([keys] {
    for (int i = 0; i < 150 && FindWindowW(L"#32768", nullptr) == nullptr; ++i) Sleep(20);
    Sleep(150);
    for (WORD k : keys) {
      PressKeys({k});
      Sleep(60);
    }
  });
}

TEST_F(RealWageWindow, ItsContextMenuOpensOnARightClickAndSetsItsOpacity) {
  ForegroundLock lock;
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(ChooseWageWindow());
  HWND wage = Wage();
  ASSERT_NE(wage, nullptr);
  EXPECT_EQ(AlphaOf(wage), 255);
  Forms(*prog).form_wage.ZOrder();
  DoEvents(platform.ui);
  SendMoveTo(CentreOf(wage));
  WaitMs(platform.ui, GetDoubleClickTime() + 100);
  // Opacity > 60 %: the first item, its submenu, its third entry.
  std::thread keys = KeysIntoTheMenu({VK_DOWN, VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN});
  SendButtons({MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
  WaitMs(platform.ui, 2000);
  keys.join();
  EXPECT_EQ(Forms(*prog).form_wage.Opacity(), 60);
  EXPECT_EQ(AlphaOf(wage), 153);
  EXPECT_EQ(ReadViewFile(*prog).wage_opacity, 60);
  // Each opacity of the menu, as the window's alpha.
  FormWage& w = Forms(*prog).form_wage;
  const int alphas[] = {255, 204, 153, 102};
  for (size_t i = 0; i < w.menuWageOpacityLevel.size(); ++i) {
    w.menuWageOpacityLevel[i].Click();
    DoEvents(platform.ui);
    EXPECT_EQ(AlphaOf(wage), alphas[i]) << w.menuWageOpacityLevel[i].Caption();
  }
}

TEST_F(RealWageWindow, ClickThroughLetsARealClickReachTheGameBelow) {
  SmallAreas(prog->SettingData);
  ForegroundLock lock;
  CaptureTestWindow game(prog->WindowName, 100, 60, EmptyGameScreen(240, 200));
  ASSERT_NO_FATAL_FAILURE(Start());
  ASSERT_NO_FATAL_FAILURE(ChooseWageWindow());
  HWND wage = Wage();
  ASSERT_NE(wage, nullptr);
  FormWage& w = Forms(*prog).form_wage;
  // Over the game's corner, in front of it.
  const POINT at = CentreOf(wage);
  const RECT g = ScreenRectOf(game.hwnd());
  ASSERT_TRUE(at.x > g.left && at.x < g.right && at.y > g.top && at.y < g.bottom);

  // A click where the wage window is, with the main window in front.
  auto click_on_the_wage_window = [&] {
    SetForegroundWindow(main);
    WaitMs(platform.ui, 200);
    w.ZOrder();
    DoEvents(platform.ui);
    ClickAt(at);
    WaitMs(platform.ui, 300);
  };
  click_on_the_wage_window();
  EXPECT_NE(GetForegroundWindow(), game.hwnd()) << "the wage window let the click through";

  w.menuWageClickThrough.Click();
  DoEvents(platform.ui);
  const DWORD ex = static_cast<DWORD>(GetWindowLongPtrW(wage, GWL_EXSTYLE));
  EXPECT_NE(ex & WS_EX_TRANSPARENT, 0u);
  EXPECT_NE(ex & WS_EX_LAYERED, 0u);
  EXPECT_EQ(AlphaOf(wage), 255);
  click_on_the_wage_window();
  EXPECT_EQ(GetForegroundWindow(), game.hwnd()) << "the click did not reach the game";
  EXPECT_TRUE(IsWindowVisible(wage));

  // The Tool menu's item turns it off again.
  Forms(*prog).form_main.menuWageClickThrough.Click();
  DoEvents(platform.ui);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrW(wage, GWL_EXSTYLE)) & WS_EX_TRANSPARENT, 0u);
  click_on_the_wage_window();
  EXPECT_NE(GetForegroundWindow(), game.hwnd());
}

TEST_F(RealWageWindow, CtrlAltWShowsAndHidesItWhileTheGameHasTheKeyboard) {
  ForegroundLock lock;
  CaptureTestWindow game(prog->WindowName, 100, 60, EmptyGameScreen(240, 200));
  ASSERT_NO_FATAL_FAILURE(Start());
  auto hot_key = [&] {
    ASSERT_TRUE(game.EnsureInFront());
    PressKeysHeld({VK_CONTROL, VK_MENU}, 'W');
    WaitMs(platform.ui, 400);
  };
  ASSERT_NO_FATAL_FAILURE(hot_key());
  HWND wage = Wage();
  ASSERT_NE(wage, nullptr);
  EXPECT_TRUE(IsWindowVisible(wage));
  EXPECT_TRUE(WageChecked());
  EXPECT_EQ(GetForegroundWindow(), game.hwnd());
  ASSERT_NO_FATAL_FAILURE(hot_key());
  EXPECT_FALSE(IsWindowVisible(wage));
  EXPECT_FALSE(WageChecked());
}

// Wage.txt replaced at every update while a reader polls it (as a streaming program's text
// source does): every read finds one whole version of the file, never a mix or a part.
TEST_F(RealWageWindow, AReaderPollingWageTxtNeverSeesHalfAFile) {
  ASSERT_NO_FATAL_FAILURE(Start());
  Forms(*prog).form_wage.menuWageTextFile.Click();
  const std::string path = JoinPath(prog->fs().ProgramFolder(), "Wage.txt");
  std::vector<std::string> versions;
  std::vector<WageLines> updates;
  for (int i = 0; i < 60; ++i) {
    WageLines l;
    l.exp = "Exp " + std::string(static_cast<size_t>(1 + i % 7) * 3, '5') + " k/h";
    l.money = "Money " + std::to_string(i) + " k/h";
    l.average = "Since 03:15: Exp " + std::string(static_cast<size_t>(i % 11), '7') + " k/h";
    l.level = "Lv 51 in " + std::to_string(i) + " min";
    l.session = std::to_string(i) + " min: Exp +" + std::to_string(i * 1000) + ", Money -";
    updates.push_back(l);
    versions.push_back(l.exp + "\r\n" + l.money + "\r\n" + l.average + "\r\n" + l.level + "\r\n" +
                       l.session + "\r\n");
  }
  std::atomic<bool> done{false};
  std::atomic<int> reads{0}, torn{0};
  std::string bad;
  std::set<std::string> seen;
  std::thread reader([&] {
    const std::wstring wide = win32::Widen(path);
    while (!done) {
      HANDLE f = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (f == INVALID_HANDLE_VALUE) continue;
      // Held open without sharing its deletion, as a plain reader does: a replace that falls
      // in that moment is refused, and the update after it puts the file in place.
      char buffer[4096];
      DWORD got = 0;
      std::string text;
      while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
      CloseHandle(f);
      ++reads;
      if (std::find(versions.begin(), versions.end(), text) == versions.end() &&
          text != "Exp - k/h\r\nMoney - k/h\r\nNot measuring\r\nLv -\r\nNot measuring\r\n") {
        if (torn++ == 0) bad = text;
      } else {
        seen.insert(text);
      }
      Sleep(2);
    }
  });
  for (const WageLines& l : updates) {
    ShowWageLines(*prog, l, false);
    Sleep(3);
  }
  done = true;
  reader.join();
  EXPECT_GT(reads.load(), 20);
  EXPECT_EQ(torn.load(), 0) << "a read found: " << bad;
  EXPECT_GT(seen.size(), 5u) << "the updates did not reach the reader";
  ShowWageLines(*prog, updates.back(), false);
  EXPECT_EQ(prog->fs().ReadBytes(path), versions.back());
}

}  // namespace
}  // namespace rw
