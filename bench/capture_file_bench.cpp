// The capture file round trip of one capture on a 1920 x 1080 screen: the picture written as
// Capture.bmp, read back and converted into the pixel buffer for the three default areas.
// The grab itself and the Lag wait are not part of it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "capture/capture_file.h"
#include "capture/screen_capture.h"
#include "config/settings.h"
#include "core/program.h"
#include "core/services.h"
#include "measure/column_codes.h"
#include "measure/glyph_painter.h"
#include "platform/bitmap_file.h"
#include "platform/file_system.h"
#include "toolkit/headless/headless_platform.h"

namespace rw {
namespace {

struct Bench {
  Bench() : prog(MakeServices(platform)), screen(1920, 1080, 0x203040) {
    ApplyAreaDefaults(prog.SettingData, ScreenMode::kFullScreen);
    SecurePixels(prog);
    PaintNumber(screen, prog.SettingData, 0, "125");
    PaintNumber(screen, prog.SettingData, 1, "1234567");
    PaintNumber(screen, prog.SettingData, 2, "5000000");
  }
  static Services MakeServices(HeadlessPlatform& p) {
    Services s;
    s.clock = &p.clock;
    s.fs = &p.fs;
    s.ui = &p.ui;
    return s;
  }
  HeadlessPlatform platform;
  Program prog;
  Image screen;
};

void BM_CaptureFileRoundTrip(benchmark::State& state) {
  Bench b;
  const std::string path = CaptureFilePath(b.prog);
  for (auto _ : state) {
    b.prog.fs().WriteBytes(path, EncodeBmp24(b.screen), false);
    benchmark::DoNotOptimize(LoadCaptureFile(b.prog, path, -1));
  }
}
BENCHMARK(BM_CaptureFileRoundTrip)->Unit(benchmark::kMillisecond);

// For comparison, the plain way on the host's files: the file emptied and written anew, read
// back whole and parsed whole. Emptying a file drops its cached pages (and ext4 pushes a file
// emptied and rewritten to disk when it is closed), which is what the file systems' in-place
// rewrite avoids; the ranged read skips the 6 MB read back.
void BM_CaptureFileRoundTripWholeFile(benchmark::State& state) {
  Bench b;
  const std::string host = (b.platform.sandbox / "Capture.bmp").string();
  const auto& areas = b.prog.SettingData.CaptureArea;
  for (auto _ : state) {
    const std::string written = EncodeBmp24(b.screen);
    {
      std::ofstream out(host, std::ios::binary | std::ios::trunc);
      out.write(written.data(), static_cast<std::streamsize>(written.size()));
    }
    std::string bytes;
    {
      std::ifstream in(host, std::ios::binary | std::ios::ate);
      bytes.resize(static_cast<size_t>(in.tellg()));
      in.seekg(0);
      in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    BitmapFileHeader fh;
    BitmapInfoHeader ih;
    BitmapRows rows;
    benchmark::DoNotOptimize(ReadBitmapBytes(std::move(bytes), fh, ih, rows));
    for (int a = 0; a < kAreaCount; ++a)
      BitmapToPixels(b.prog.capture.CapturePixels, a, areas[static_cast<size_t>(a)], rows, ih);
  }
}
BENCHMARK(BM_CaptureFileRoundTripWholeFile)->Unit(benchmark::kMillisecond);

// The parts of the round trip: the encoder, the write, and the ranged read with the conversion.
void BM_EncodeBmp24(benchmark::State& state) {
  Bench b;
  for (auto _ : state) benchmark::DoNotOptimize(EncodeBmp24(b.screen));
}
BENCHMARK(BM_EncodeBmp24)->Unit(benchmark::kMillisecond);

void BM_WriteCaptureFile(benchmark::State& state) {
  Bench b;
  const std::string path = CaptureFilePath(b.prog);
  const std::string bytes = EncodeBmp24(b.screen);
  for (auto _ : state) b.prog.fs().WriteBytes(path, bytes, false);
}
BENCHMARK(BM_WriteCaptureFile)->Unit(benchmark::kMillisecond);

void BM_LoadCaptureFile(benchmark::State& state) {
  Bench b;
  const std::string path = CaptureFilePath(b.prog);
  b.prog.fs().WriteBytes(path, EncodeBmp24(b.screen), false);
  for (auto _ : state) benchmark::DoNotOptimize(LoadCaptureFile(b.prog, path, -1));
}
BENCHMARK(BM_LoadCaptureFile)->Unit(benchmark::kMillisecond);

// The whole-file parse and conversion from bytes in memory.

void BM_ReadAndConvert(benchmark::State& state) {
  Bench b;
  const std::string bytes = EncodeBmp24(b.screen);
  const auto& areas = b.prog.SettingData.CaptureArea;
  for (auto _ : state) {
    BitmapFileHeader fh;
    BitmapInfoHeader ih;
    BitmapRows rows;
    benchmark::DoNotOptimize(ReadBitmapBytes(bytes, fh, ih, rows));
    for (int a = 0; a < kAreaCount; ++a)
      BitmapToPixels(b.prog.capture.CapturePixels, a, areas[static_cast<size_t>(a)], rows, ih);
  }
}
BENCHMARK(BM_ReadAndConvert)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rw
