// Finding the three capture areas on a picture of the game window: an 800 x 600 game screen
// (and a 1920 x 1080 one) with the numbers away from the default areas and decoys about them:
// the experience font's per-cent after the "[", bracketed digits of a chat line, level digits
// without their block, a partly covered copy of the money, and noise.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "config/settings.h"
#include "measure/area_finder.h"
#include "measure/glyph_painter.h"

namespace rw {
namespace {

// The ink of column codes drawn from (x, y) in an area's ink colour.
void Draw(Image& screen, const SettingRecord& s, int area, const std::string& code, int x, int y) {
  const auto a = static_cast<size_t>(area);
  const uint32_t ink = ChooseGlyphColours(s.BinaryThreshold[a], s.BinaryMask[a])->ink;
  for (size_t c = 0; c * 4 < code.size(); ++c) {
    const int bits = std::stoi(code.substr(c * 4, 4), nullptr, 16);
    for (int row = 0; row < 16; ++row) {
      const int px = x + static_cast<int>(c), py = y + row;
      if ((bits >> row) & 1 && screen.Contains(px, py)) screen.Set(px, py, ink);
    }
  }
}

void Paint(Image& screen, const SettingRecord& s, int area, const std::string& digits, int x,
           int y) {
  SettingRecord at = s;
  at.CaptureArea[static_cast<size_t>(area)] = {
      x, y, PaintedColumns(s, area, static_cast<int>(digits.size())), 9};
  PaintNumber(screen, at, area, digits);
}

std::string Glyphs(const SettingRecord& s, int area, const std::string& text) {
  std::string code;
  for (const char c : text)
    code += s.PatternCode[static_cast<size_t>(area)]
                         [static_cast<size_t>(c == '[' ? kDelimiterGlyph : c - '0')];
  return code;
}

struct GameScreen {
  GameScreen(int width, int height) : screen(width, height, 0x203040) {
    ApplyAreaDefaults(settings, ScreenMode::kFullScreen);
    const std::string point = "000001000000", percent = "0106008601600186010600000000",
                      close = "0000010101FF0000";
    std::mt19937 rng(15);
    // Noise over a band of the screen, the level's rows among them.
    for (int y = 400; y < 440; ++y)
      for (int x = 0; x < 300; ++x) screen.Set(x, y, rng() & 0xFFFFFF);
    Paint(screen, settings, 0, "87", 150, 420);
    Paint(screen, settings, 1, "3456789", 250, 440);
    Draw(screen, settings, 1,
         Glyphs(settings, 1, "12") + point + Glyphs(settings, 1, "34") + percent + close, 290, 440);
    Paint(screen, settings, 2, "500000", 500, 60);
    // Decoys on and about the default areas.
    Draw(screen, settings, 1,
         Glyphs(settings, 1, "[42") + point + Glyphs(settings, 1, "1") + percent + close, 470, 570);
    Draw(screen, settings, 1, Glyphs(settings, 1, "[7") + close, 470, 585);
    Draw(screen, settings, 0, Glyphs(settings, 0, "120"), 40, 578);
    Draw(screen, settings, 0, Glyphs(settings, 0, "64"), 600, 300);
    Draw(screen, settings, 2, Glyphs(settings, 2, "777"), 5, 269);
    Paint(screen, settings, 2, "999999", 10, 280);
    for (int y = 280; y < 285; ++y)
      for (int x = 24; x < 28; ++x) screen.Set(x, y, 0xFFFFFF);
  }
  SettingRecord settings;
  Image screen;
};

void BM_FindCaptureAreas(benchmark::State& state) {
  const GameScreen game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    FoundAreas found = FindCaptureAreas(game.screen, game.settings);
    benchmark::DoNotOptimize(found);
    if (found.areas[0].digits != "87" || found.areas[1].digits != "3456789" ||
        found.areas[2].digits != "500000") {
      state.SkipWithError("the finder did not find the painted numbers");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(BM_FindCaptureAreas)->Args({800, 600})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// Nothing to find: every band of every area is searched to the end.
void BM_FindNothing(benchmark::State& state) {
  SettingRecord settings;
  ApplyAreaDefaults(settings, ScreenMode::kFullScreen);
  Image screen(800, 600);
  std::mt19937 rng(15);
  for (uint32_t& p : screen.pixels) p = rng() & 0xFFFFFF;
  for (auto _ : state) {
    FoundAreas found = FindCaptureAreas(screen, settings);
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_FindNothing)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rw
