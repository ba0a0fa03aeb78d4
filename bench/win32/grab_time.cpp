// How long one capture takes on this machine's real desktop: the whole-screen grab, the capture
// file Capture.bmp written as a 24-bit bitmap, and the file read back into the pixel buffer for
// the three default full-screen areas. Each stage runs the code the capture cycle runs
// (CreatePictForClip, EncodeBmp24 + FileSystem::WriteBytes, LoadCaptureFile) on the Win32
// services, timed with the performance counter. The Lag wait is not part of it. Meanwhile a
// stand-in for the game, an 800 x 600 window with level, experience and money in the game's
// glyphs at the default areas, lies at the screen origin, and the pixel buffer of the last round
// is checked against the picture.
//
//   grab_time.exe [REPETITIONS]     (default 50, after a few untimed warm-up rounds)
//
// A console program: the table goes to standard output, so it shows in the terminal that ran
// it, under Wine too. Capture.bmp is written beside the program, as the program writes it.
#include "platform/win32/windows_headers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "capture/capture_file.h"
#include "capture/screen_capture.h"
#include "config/settings.h"
#include "core/program.h"
#include "measure/column_codes.h"
#include "measure/glyph_painter.h"
#include "platform/bitmap_file.h"
#include "platform/error.h"
#include "platform/image.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_file_system.h"
#include "toolkit/event_loop.h"
#include "toolkit/win32/win32_ui.h"
#include "win32/capture_test_window.h"

namespace rw {
namespace {

constexpr int kDefaultRepetitions = 50;
constexpr int kWarmUpRounds = 5;

// Milliseconds between two performance counter readings.
class Stopwatch {
 public:
  Stopwatch() { QueryPerformanceFrequency(&frequency_); }
  int64_t Now() const {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
  }
  double Ms(int64_t from, int64_t to) const {
    return static_cast<double>(to - from) * 1000.0 / static_cast<double>(frequency_.QuadPart);
  }

 private:
  LARGE_INTEGER frequency_{};
};

struct Summary {
  double median = 0;
  double min = 0;
  double max = 0;
};

Summary Summarise(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  const size_t n = ms.size();
  const double median = n % 2 == 1 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
  return {median, ms.front(), ms.back()};
}

void PrintRow(const char* stage, const std::vector<double>& ms) {
  const Summary s = Summarise(ms);
  std::printf("  %-34s %9.3f %9.3f %9.3f\n", stage, s.median, s.min, s.max);
}

// "Wine 9.0" when running under Wine (its ntdll exports wine_get_version), else "Windows".
std::string SystemName() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  FARPROC proc = ntdll != nullptr ? GetProcAddress(ntdll, "wine_get_version") : nullptr;
  if (proc == nullptr) return "Windows";
  using WineVersion = const char* (*)();
  const auto version = reinterpret_cast<WineVersion>(reinterpret_cast<void (*)()>(proc));
  return std::string("Wine ") + version();
}

// Whether the buffer holds, for every area, blue + 2 x green + red of the grabbed pixels.
bool BufferMatchesPicture(const Program& prog, const Image& picture) {
  for (int a = 0; a < kAreaCount; ++a) {
    const CaptureRect& r = prog.SettingData.CaptureArea[static_cast<size_t>(a)];
    for (int y = 0; y < r.ey; ++y) {
      for (int x = 0; x < r.ex; ++x) {
        const uint32_t p = picture.At(r.sx + x, r.sy + y);
        const int32_t expected =
            static_cast<int32_t>((p & 0xFF) + 2 * ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF));
        if (prog.CapturePixels.At(a, x, y) != expected) return false;
      }
    }
  }
  return true;
}

int Run(int repetitions) {
  Win32Clock clock;
  Win32FileSystem fs;
  // The program's forms backend: among other things it makes the process DPI aware, so the grab
  // covers the screen in physical pixels as the program's does.
  Win32Ui ui{clock};
  Win32Desktop desktop;
  Services services;
  services.clock = &clock;
  services.fs = &fs;
  services.ui = &ui;
  services.desktop = &desktop;
  Program prog(services);
  ApplyGeneralDefaults(prog.SettingData, fs.ProgramFolder());
  ApplyAreaDefaults(prog.SettingData, ScreenMode::kFullScreen);
  SecurePixels(prog);
  const std::string path = CaptureFilePath(prog);
  const auto& areas = prog.SettingData.CaptureArea;

  Image game(800, 600, 0x203040);
  PaintNumber(game, prog.SettingData, 0, "125");
  PaintNumber(game, prog.SettingData, 1, "1234567");
  PaintNumber(game, prog.SettingData, 2, "5000000");
  CaptureTestWindow window("Ratewright grab_time", 0, 0, game);

  std::vector<double> grab, write, read, total, whole;
  Stopwatch watch;
  Image last;
  for (int round = -kWarmUpRounds; round < repetitions; ++round) {
    const int64_t t0 = watch.Now();
    const std::optional<Image> picture = CreatePictForClip(prog);
    const int64_t t1 = watch.Now();
    if (!picture) {
      std::fprintf(stderr, "grab_time: the desktop gave no picture\n");
      return 1;
    }
    prog.fs().WriteBytes(path, EncodeBmp24(*picture), false);
    const int64_t t2 = watch.Now();
    if (LoadCaptureFile(prog, path, -1) != 0) {
      std::fprintf(stderr, "grab_time: %s was refused when read back\n", path.c_str());
      return 1;
    }
    const int64_t t3 = watch.Now();
    // For comparison: the whole file read and parsed, then the same conversion.
    BitmapFileHeader file_header;
    BitmapInfoHeader info_header;
    BitmapRows rows;
    if (ReadBitmapFile(prog, path, file_header, info_header, rows) != kBitmapRead) {
      std::fprintf(stderr, "grab_time: %s was refused when read whole\n", path.c_str());
      return 1;
    }
    for (int a = 0; a < kAreaCount; ++a)
      BitmapToPixels(prog.CapturePixels, a, areas[static_cast<size_t>(a)], rows, info_header);
    const int64_t t4 = watch.Now();
    if (round < 0) continue;
    grab.push_back(watch.Ms(t0, t1));
    write.push_back(watch.Ms(t1, t2));
    read.push_back(watch.Ms(t2, t3));
    total.push_back(watch.Ms(t0, t3));
    whole.push_back(watch.Ms(t3, t4));
    if (round == repetitions - 1) last = *picture;
  }
  const bool matches = BufferMatchesPicture(prog, last);
  // Another window may lie in front on a real desktop: said, not failed.
  bool game_seen = last.width >= game.width && last.height >= game.height;
  for (int y = 0; game_seen && y < game.height; ++y)
    for (int x = 0; game_seen && x < game.width; ++x) game_seen = last.At(x, y) == game.At(x, y);

  std::printf("Screen grab and capture file round trip (%s)\n", SystemName().c_str());
  std::printf("  screen            %d x %d (virtual screen from %d, %d)\n", last.width, last.height,
              GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN));
  std::printf("  capture file      %s (%llu bytes)\n", path.c_str(),
              static_cast<unsigned long long>(fs.FileSize(path)));
  std::printf("  repetitions       %d, after %d warm-up rounds\n", repetitions, kWarmUpRounds);
  std::printf("  game window       %s\n", game_seen ? "800 x 600 at (0, 0), seen in the grab"
                                                    : "not (wholly) seen in the grab");
  std::printf("  pixel buffer      %s\n\n",
              matches ? "matches the grabbed picture" : "DOES NOT match the grabbed picture");
  std::printf("  %-34s %9s %9s %9s\n", "stage (ms)", "median", "min", "max");
  PrintRow("grab (whole screen)", grab);
  PrintRow("write file (encode + write)", write);
  PrintRow("read back + fill (3 areas)", read);
  PrintRow("total", total);
  std::printf("\n  for comparison, as the file's reader without ranged reads:\n");
  PrintRow("read whole file + fill (3 areas)", whole);
  std::fflush(stdout);
  DoEvents(ui);
  return matches ? 0 : 1;
}

}  // namespace
}  // namespace rw

int main(int argc, char** argv) {
  long repetitions = rw::kDefaultRepetitions;
  if (argc == 2) {
    char* end = nullptr;
    repetitions = std::strtol(argv[1], &end, 10);
    if (end == argv[1] || *end != '\0') repetitions = 0;
  }
  if (argc > 2 || repetitions < 1 || repetitions > 100000) {
    std::fprintf(stderr, "usage: grab_time.exe [REPETITIONS]   (1 to 100000, default %d)\n",
                 rw::kDefaultRepetitions);
    return 2;
  }
  try {
    return rw::Run(static_cast<int>(repetitions));
  } catch (const rw::RwError& e) {
    std::fprintf(stderr, "grab_time: error %d: %s\n", e.code(), e.description().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "grab_time: %s\n", e.what());
  }
  return 1;
}
