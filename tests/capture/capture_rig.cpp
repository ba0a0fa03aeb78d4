/*
 * Builds a complete program on simulated devices and lets tests place a game window, paint
 * readings on the screen and look at the debug log. The constructor fills in settings, buffers,
 * wiring and the main window in that order. Placing a window records its corner, and later
 * painting is measured from there, so a window has to be added before its readings are painted.
 */
#include "capture_rig.h"

#include <gtest/gtest.h>

#include "app/form_main_wiring.h"
#include "capture/capture_cycle.h"
#include "config/paths.h"
#include "config/settings.h"
#include "measure/column_codes.h"
#include "measure/glyph_painter.h"
#include "ui/forms/windows.h"
#include "ui/graph_display.h"

namespace rw {

namespace {

// Hands out plain pointers to the rig's own members, which must therefore outlive the program.
Services RigServices(HeadlessPlatform& p, HeadlessDesktop& desktop, HeadlessSound& sound) {
  Services s;
  s.clock = &p.clock;
  s.fs = &p.fs;
  s.ui = &p.ui;
  s.desktop = &desktop;
  s.sound = &sound;
  return s;
}

}  // namespace

CaptureRig::CaptureRig() : prog(RigServices(platform, desktop, sound)) {
  // A failure reported by the headless interface becomes a failure of the running test.
  platform.ui.SetFailureHook([](const std::string& message) { ADD_FAILURE() << message; });
  desktop.screen = Image(kScreenWidth, kScreenHeight, kBackground);
  ApplyGeneralDefaults(prog.SettingData, platform.fs.ProgramFolder());
  ApplyAreaDefaults(prog.SettingData, ScreenMode::kFullScreen);
  SecurePixels(prog);
  prog.graph.GraphBuffer = CreateGraphBuffer(prog);
  WireCaptureCycle(prog);
  Forms(prog).form_main.Show();
}

WindowHandle CaptureRig::AddGame(bool in_front) {
  const WindowHandle game = desktop.AddWindow("MapleStory", {0, 0, kScreenWidth, kScreenHeight});
  game_left = 0;
  game_top = 0;
  if (in_front) desktop.SetForeground(game);
  return game;
}

WindowHandle CaptureRig::AddGameAt(const ScreenRect& rect, std::optional<ScreenRect> frame,
                                   bool in_front) {
  const WindowHandle game = desktop.AddWindow("MapleStory", rect);
  desktop.Edit(game)->frame = frame;
  // The visible frame wins over the window rectangle when both are given.
  game_left = frame.value_or(rect).left;
  game_top = frame.value_or(rect).top;
  if (in_front) desktop.SetForeground(game);
  return game;
}

void CaptureRig::PaintArea(int area, const std::string& digits) {
  // The areas as they lie in the screen image.
  SettingRecord shifted = prog.SettingData;
  // Moves the areas from window to image coordinates: with the game at 100 and the screen starting
  // at -200, sx grows by 300.
  for (CaptureRect& r : shifted.CaptureArea) {
    r.sx += game_left - desktop.screen_left;
    r.sy += game_top - desktop.screen_top;
  }
  if (digits.empty()) {
    const CaptureRect& r = shifted.CaptureArea[static_cast<size_t>(area)];
    // Pixels outside the screen image are skipped.
    for (int y = r.sy; y < r.sy + r.ey; ++y)
      for (int x = r.sx; x < r.sx + r.ex; ++x)
        if (desktop.screen.Contains(x, y)) desktop.screen.Set(x, y, kBackground);
    return;
  }
  PaintNumber(desktop.screen, shifted, area, digits);
}

void CaptureRig::PaintReadings(const std::string& lv, const std::string& exp,
                               const std::string& money) {
  PaintArea(0, lv);
  PaintArea(1, exp);
  PaintArea(2, money);
}

// A log not yet written reads as empty.
std::string CaptureRig::DebugText() {
  return platform.fs.FileBytes(JoinPath(platform.fs.ProgramFolder(), "debug.txt")).value_or("");
}

std::vector<std::string> CaptureRig::DebugMessages() {
  std::vector<std::string> out;
  const std::string text = DebugText();
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    // A last line without a line end still counts.
    if (end == std::string::npos) end = text.size();
    // "yyyy/mm/dd hh:mm:ss " is 20 characters.
    const std::string line = text.substr(at, end - at);
    out.push_back(line.size() >= 20 ? line.substr(20) : line);
    at = end + 2;
  }
  return out;
}

}  // namespace rw
