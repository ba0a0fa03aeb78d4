#pragma once
// A measuring program on the headless backend in front of a simulated game: a small screen
// that the game window covers, the three capture areas packed into it (their default sizes,
// thresholds and patterns), the other settings at their defaults, and the capture cycle, the
// screenshot watch and the graph wired as the main window's load leaves them.
//
//   GameRig rig;
//   rig.game = {125, 1234567, 5000000};
//   rig.StartLogging();                 // the first capture 15 s on
//   rig.ui().RunFor(6 * 60 * 1000);     // one interval
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/program.h"
#include "platform/headless/headless_desktop.h"
#include "platform/headless/headless_image_files.h"
#include "platform/headless/headless_sound.h"
#include "toolkit/headless/headless_platform.h"
#include "ui/forms/windows.h"

namespace rw {

// What the game shows; a negative value shows an empty area.
struct GameView {
  int32_t level = 0;
  int64_t exp = 0;
  int64_t money = 0;
};

struct GameRig {
  static constexpr int kScreenWidth = 160;
  // Room for every area, 12 rows apart.
  static constexpr int kScreenHeight = 4 + 12 * kAreaCount;
  static constexpr uint32_t kBackground = 0x203040;

  GameRig();

  HeadlessClock& clock() { return platform.clock; }
  HeadlessUi& ui() { return platform.ui; }
  HeadlessFileSystem& fs() { return platform.fs; }

  // Starts logging with the menu, as the user does; returns after the start delay.
  void StartLogging();
  // Puts another window in front of the game, or the game back in front.
  void GameInFront(bool in_front);

  // The record file of the running measurement.
  std::string RecordPath();
  // Its bytes; "" when there is none.
  std::string Record();
  // The rows of the record file (its lines after the header).
  std::vector<std::string> RecordRows();
  std::string DebugText();
  // The debug log's entries without their time stamps (a continuation line belongs to the
  // entry above it).
  std::vector<std::string> DebugEntries();
  const std::string& LogText() const { return Forms(prog).form_main.txtLog.Text(); }
  int LogLineCount() const;

  // What the screen shows at every grab. Painted just before each grab, so tests change it
  // between (or, through before_grab, during) runs.
  GameView game;
  // Runs before each grab, before the game is painted (a test's game model).
  std::function<void()> before_grab;

  // Declared first: the platform must outlive the program.
  HeadlessPlatform platform;
  HeadlessDesktop desktop;
  HeadlessSound sound{&platform.clock};
  HeadlessImageFiles images{platform.fs};
  Program prog;
  WindowHandle game_window = 0;
  WindowHandle other_window = 0;

 private:
  void Paint();
};

// Splits a text into its CR LF lines (a last line without CR LF counts too).
std::vector<std::string> Lines(const std::string& text);

}  // namespace rw
