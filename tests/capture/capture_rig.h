#pragma once
// A program on the headless backend with a simulated desktop and sound: an 800 x 600 screen,
// the default settings with the full-screen capture areas, the capture cycle wired and the
// main window shown.
//
//   CaptureRig rig;
//   rig.AddGame();
//   rig.PaintReadings("125", "1234567", "5000000");
//   CaptureImage(rig.prog);
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/program.h"
#include "platform/headless/headless_desktop.h"
#include "platform/headless/headless_sound.h"
#include "toolkit/headless/headless_platform.h"
#include "ui/forms/windows.h"

namespace rw {

// A wait of ms ends on the clock's first sample past its deadline, so virtual waits take a
// millisecond more per wait than asked: `actual` lies in expected .. expected + 5.
inline ::testing::AssertionResult WaitedAbout(uint64_t actual, uint64_t expected) {
  if (actual >= expected && actual <= expected + 5) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " ms, expected about " << expected;
}

struct CaptureRig {
  static constexpr int kScreenWidth = 800;
  static constexpr int kScreenHeight = 600;
  static constexpr uint32_t kBackground = 0x203040;

  CaptureRig();

  HeadlessClock& clock() { return platform.clock; }
  HeadlessUi& ui() { return platform.ui; }
  HeadlessFileSystem& fs() { return platform.fs; }

  // The game window "MapleStory" covering the screen, in front unless told otherwise.
  WindowHandle AddGame(bool in_front = true);
  // The game window at `rect` (screen coordinates), its visible frame `frame` when that differs
  // (invisible resize borders), in front unless told otherwise. The readings are painted from
  // the frame's corner from now on.
  WindowHandle AddGameAt(const ScreenRect& rect, std::optional<ScreenRect> frame = std::nullopt,
                         bool in_front = true);
  // Paints level, experience and money in the game's glyphs at their capture areas, measured
  // from the game window's corner (game_left, game_top); an empty text leaves that area showing
  // only the background.
  void PaintReadings(const std::string& lv, const std::string& exp, const std::string& money);
  // Paints one area: the digits, or the bare background for "".
  void PaintArea(int area, const std::string& digits);
  // The debug log so far, and its entries without the time stamps.
  std::string DebugText();
  std::vector<std::string> DebugMessages();
  const std::string& LogText() const { return Forms(prog).form_main.txtLog.Text(); }
  // Virtual milliseconds since the rig was made.
  uint64_t Elapsed() const { return platform.clock.Elapsed(); }

  // Where the areas are painted from, in screen coordinates: the last game window's corner.
  int32_t game_left = 0;
  int32_t game_top = 0;

  // Declared first: the platform must outlive the program and its forms.
  HeadlessPlatform platform;
  HeadlessDesktop desktop;
  HeadlessSound sound{&platform.clock};
  Program prog;
};

}  // namespace rw
