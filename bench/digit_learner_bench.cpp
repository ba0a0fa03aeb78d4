// Learning the digits from a picture of the game: an 800 x 600 screen with the numbers in a
// digit set of our own at the current areas, and a 1920 x 1080 one with them elsewhere, so that
// the whole picture is searched, among noise and a line of other glyphs.
#include <benchmark/benchmark.h>

#include <optional>
#include <random>
#include <string>

#include "config/settings.h"
#include "measure/digit_learner.h"
#include "measure/digit_sets.h"

namespace rw {
namespace {

using Numbers = std::array<std::optional<std::string>, kAreaCount>;

void PaintSet(Image& screen, const DigitSet& set, const std::string& digits, int x, int y) {
  PaintDigitSet(screen, set, x - 3, y - 2, (static_cast<int>(digits.size()) + 6) * set.cell_width,
                set.cell_height + 4, x, y, digits);
}

struct Screen {
  Screen(int width, int height, bool moved) : image(width, height, 0x203040) {
    ApplyAreaDefaults(settings, ScreenMode::kFullScreen);
    const DigitSet& set = *FindDigitSet("tall");
    std::mt19937 rng(3);
    // Noise in a band, a chat line of other digits, and the three numbers.
    for (int y = 100; y < 180; ++y)
      for (int x = 0; x < width / 2; ++x) image.Set(x, y, rng() & 0x3F3F3F);
    PaintSet(image, set, "12 34 56", 200, 300);
    const int dx = moved ? 700 : 0, dy = moved ? 300 : 0;
    for (int a = 0; a < kAreaCount; ++a) {
      const CaptureRect& r = settings.CaptureArea[static_cast<size_t>(a)];
      PaintSet(image, set, *numbers[static_cast<size_t>(a)], r.sx + 4 + dx, r.sy + 1 + dy);
    }
  }
  SettingRecord settings;
  Numbers numbers{"87", "1234567890", "5550001"};
  Image image;
};

void BM_LearnAtCurrentAreas800x600(benchmark::State& state) {
  const Screen screen(800, 600, false);
  for (auto _ : state) {
    const LearnOutcome out = LearnDigits(screen.image, screen.settings, screen.numbers);
    if (!out.AllLearned()) state.SkipWithError("not learned");
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_LearnAtCurrentAreas800x600)->Unit(benchmark::kMillisecond);

void BM_LearnBySearch1920x1080(benchmark::State& state) {
  const Screen screen(1920, 1080, true);
  for (auto _ : state) {
    const LearnOutcome out = LearnDigits(screen.image, screen.settings, screen.numbers);
    if (!out.AllLearned()) state.SkipWithError("not learned");
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_LearnBySearch1920x1080)->Unit(benchmark::kMillisecond);

// The worst case: numbers that are nowhere on the screen, so that every threshold is tried on
// the whole picture.
void BM_NotOnScreen1920x1080(benchmark::State& state) {
  const Screen screen(1920, 1080, true);
  const Numbers absent{"199", "404040404", "31415926"};
  for (auto _ : state) {
    const LearnOutcome out = LearnDigits(screen.image, screen.settings, absent);
    if (out.areas[0].learned || out.areas[1].learned || out.areas[2].learned)
      state.SkipWithError("learned a number that is not there");
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_NotOnScreen1920x1080)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rw
