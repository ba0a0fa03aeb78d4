/*
 * Builds a program on headless services and plays the game in front of it. The constructor applies
 * default settings, packs the areas into a small screen, wires the capture cycle, screenshots and
 * watch timer, and hooks the desktop's grab. From then on a test only changes the game values or
 * the front window and lets virtual time run; the hook paints the current numbers into the areas
 * for the program to read back. Results are read from the in-memory record and debug files, split
 * into rows and entries.
 */
#include "game_rig.h"

#include "app/form_main_wiring.h"
#include "capture/capture_cycle.h"
#include "capture/screenshot.h"
#include "capture/watch.h"
#include "config/paths.h"
#include "config/settings.h"
#include "measure/column_codes.h"
#include "measure/glyph_painter.h"
#include "measure/wage_record.h"
#include "ui/forms/windows.h"
#include "ui/graph_display.h"

namespace rw {

namespace {

// Called while the program member is being initialised, so it may touch only members declared
// before it. The pointers lead into the rig, which must therefore stay where it was built.
Services RigServices(GameRig& rig) {
  Services s;
  s.clock = &rig.platform.clock;
  s.fs = &rig.platform.fs;
  s.ui = &rig.platform.ui;
  s.desktop = &rig.desktop;
  s.sound = &rig.sound;
  s.images = &rig.images;
  return s;
}

std::string Digits(int64_t value) { return value < 0 ? std::string() : std::to_string(value); }

}  // namespace

// For "a\r\nb" the first pass stores "a" and moves to 3; the second finds no line end, stores "b"
// and steps past the size, ending the loop.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

GameRig::GameRig() : prog(RigServices(*this)) {
  platform.ui.SetFailureHook([](const std::string& message) { ADD_FAILURE() << message; });
  desktop.screen = Image(kScreenWidth, kScreenHeight, kBackground);
  SettingRecord& s = prog.SettingData;
  ApplyGeneralDefaults(s, platform.fs.ProgramFolder());
  ApplyAreaDefaults(s, ScreenMode::kFullScreen);
  // The areas one below the other at the screen's left, each as wide as its default.
  for (int a = 0; a < kAreaCount; ++a)
    s.CaptureArea[static_cast<size_t>(a)] = {2, 2 + 12 * a, Area(a).full_screen.ex, 9};
  // Must follow the area layout above, since the pixel buffer is sized from the capture areas.
  SecurePixels(prog);
  prog.graph.GraphBuffer = CreateGraphBuffer(prog);
  WireCaptureCycle(prog);
  WireScreenshots(prog);
  SetUpWatchTimer(prog);
  Forms(prog).form_main.Show();
  game_window = desktop.AddWindow("MapleStory", {0, 0, kScreenWidth, kScreenHeight});
  other_window = desktop.AddWindow("Browser", {0, 0, kScreenWidth / 2, kScreenHeight});
  desktop.SetForeground(game_window);
  desktop.before_screen_grab = [this](int) {
    if (before_grab) before_grab();
    Paint();
  };
}

void GameRig::Paint() {
  const SettingRecord& s = prog.SettingData;
  for (int a = 0; a < kAreaCount; ++a) {
    const CaptureRect& r = s.CaptureArea[static_cast<size_t>(a)];
    // Clearing the whole area first keeps digits of a longer, earlier number from showing beside a
    // shorter one.
    for (int y = r.sy; y < r.sy + r.ey; ++y)
      for (int x = r.sx; x < r.sx + r.ex; ++x) desktop.screen.Set(x, y, kBackground);
    const std::string digits = Area(a).number == AreaNumber::kLevel        ? Digits(game.level)
                               : Area(a).number == AreaNumber::kExperience ? Digits(game.exp)
                                                                           : Digits(game.money);
    if (!digits.empty()) PaintNumber(desktop.screen, s, a, digits);
  }
}

void GameRig::StartLogging() { Forms(prog).form_main.menuRun.Click(); }

void GameRig::GameInFront(bool in_front) {
  desktop.SetForeground(in_front ? game_window : other_window);
}

std::string GameRig::RecordPath() { return WageRecordPath(prog); }

std::string GameRig::Record() { return platform.fs.FileBytes(RecordPath()).value_or(""); }

std::vector<std::string> GameRig::RecordRows() {
  std::vector<std::string> rows = Lines(Record());
  if (!rows.empty()) rows.erase(rows.begin());
  return rows;
}

std::string GameRig::DebugText() {
  return platform.fs.FileBytes(JoinPath(platform.fs.ProgramFolder(), "debug.txt")).value_or("");
}

std::vector<std::string> GameRig::DebugEntries() {
  std::vector<std::string> out;
  for (const std::string& line : Lines(DebugText())) {
    // "yyyy/mm/dd hh:mm:ss " is 20 characters.
    const bool stamped = line.size() >= 20 && line[4] == '/' && line[7] == '/' && line[13] == ':' &&
                         line[16] == ':' && line[19] == ' ';
    // An unstamped first line becomes its own entry, because there is none above to append it to.
    if (stamped || out.empty()) {
      out.push_back(stamped ? line.substr(20) : line);
    } else {
      out.back() += "\r\n" + line;
    }
  }
  return out;
}

int GameRig::LogLineCount() const { return static_cast<int>(Lines(LogText()).size()); }

}  // namespace rw
