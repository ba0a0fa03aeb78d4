// Reading one capture: the three default areas binarised into column codes, recognised and
// converted into the readings, on a screen painted with the game's glyphs.
#include <benchmark/benchmark.h>

#include <string>

#include "config/settings.h"
#include "core/program.h"
#include "core/services.h"
#include "measure/column_codes.h"
#include "measure/glyph_painter.h"
#include "measure/pixels_from_image.h"
#include "measure/recognition.h"
#include "toolkit/headless/headless_platform.h"

namespace rw {
namespace {

struct Bench {
  explicit Bench(const std::string& level, const std::string& exp, const std::string& money)
      : prog(MakeServices(platform)), screen(1024, 768, 0x203040) {
    ApplyAreaDefaults(prog.SettingData, ScreenMode::kFullScreen);
    SecurePixels(prog);
    if (!level.empty()) PaintNumber(screen, prog.SettingData, 0, level);
    if (!exp.empty()) PaintNumber(screen, prog.SettingData, 1, exp);
    if (!money.empty()) PaintNumber(screen, prog.SettingData, 2, money);
    FillAreaPixels(prog, screen);
  }
  static Services MakeServices(HeadlessPlatform& p) {
    Services s;
    s.clock = &p.clock;
    s.fs = &p.fs;
    s.ui = &p.ui;
    return s;
  }
  // One reading as the capture cycle takes it.
  void Read() {
    const SettingRecord& s = prog.SettingData;
    for (int a = 0; a < kAreaCount; ++a) {
      const auto i = static_cast<size_t>(a);
      MakeAreaCode(prog, a, s.CaptureArea[i], s.BinaryThreshold[i], s.BinaryMask[i]);
    }
    prog.measure.RecognizedLv = ReadLevel(RecognizeArea(prog, 0));
    prog.measure.RecognizedExp = ReadAmount(RecognizeArea(prog, 1));
    prog.measure.RecognizedMoney = ReadAmount(RecognizeArea(prog, 2));
  }

  HeadlessPlatform platform;
  Program prog;
  Image screen;
};

void CheckReading(benchmark::State& state, const Bench& b, int32_t lv, int64_t exp, int64_t money) {
  if (b.prog.measure.RecognizedLv != lv || b.prog.measure.RecognizedExp != Fixed::FromInt64(exp) ||
      b.prog.measure.RecognizedMoney != Fixed::FromInt64(money))
    state.SkipWithError("the painted numbers did not read back");
}

// The usual screen: level, experience and money all on show.
void BM_ReadCapture(benchmark::State& state) {
  Bench b("185", "6024300", "2147483647");
  for (auto _ : state) {
    b.Read();
    benchmark::DoNotOptimize(b.prog.measure.RecognizedMoney);
  }
  CheckReading(state, b, 185, 6024300, 2147483647);
}
BENCHMARK(BM_ReadCapture);

// Nothing on show (game window covered): every area is searched to its end.
void BM_ReadCaptureBlank(benchmark::State& state) {
  Bench b("", "", "");
  for (auto _ : state) {
    b.Read();
    benchmark::DoNotOptimize(b.prog.measure.RecognizedMoney);
  }
  CheckReading(state, b, -1, -1, -1);
}
BENCHMARK(BM_ReadCaptureBlank);

// The binarisation alone, the larger part of a reading.
void BM_MakeAreaCodes(benchmark::State& state) {
  Bench b("185", "6024300", "2147483647");
  const SettingRecord& s = b.prog.SettingData;
  for (auto _ : state) {
    for (int a = 0; a < kAreaCount; ++a) {
      const auto i = static_cast<size_t>(a);
      MakeAreaCode(b.prog, a, s.CaptureArea[i], s.BinaryThreshold[i], s.BinaryMask[i]);
    }
    benchmark::DoNotOptimize(b.prog.capture.AreaCode);
  }
}
BENCHMARK(BM_MakeAreaCodes);

// Filling the pixel buffer from the screen image (the step before the reading).
void BM_FillAreaPixels(benchmark::State& state) {
  Bench b("185", "6024300", "2147483647");
  for (auto _ : state) {
    FillAreaPixels(b.prog, b.screen);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillAreaPixels);

}  // namespace
}  // namespace rw
