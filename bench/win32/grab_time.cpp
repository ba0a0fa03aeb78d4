// How long a look at the screen takes on this machine's real desktop, side by side in one run:
//  - the whole-screen capture the program used to make: the whole virtual screen grabbed (with
//    CAPTUREBLT), written to Capture.bmp as a 24-bit bitmap, read back into the pixel buffer for
//    the three default full-screen areas;
//  - the capture the capture cycle makes now: the game window's frame grabbed straight into the
//    file's layout (FindGameFrame, Desktop::GrabScreenRectBmp24), written and read back the
//    same way (CaptureGameWindow, as GetPictForClip runs it once its lag wait is over);
//  - the screenshot watch's look: the experience area alone, no file (LookAtArea, as
//    GetPictForArea runs it once its lag wait is over).
// The three take turns in short blocks, timed with the performance counter. Meanwhile a stand-in
// for the game, an 800 x 600 window with level, experience and money in the game's glyphs at the
// default areas, lies at the screen origin (where the whole-screen capture could read it), and
// the pixel buffer of each kind's last round is checked against that picture.
//
//   grab_time.exe [REPETITIONS]                 the table (at least 50 timed captures of each
//                                               kind by default, in turns of 5 back to back)
//   grab_time.exe --memory KIND [REPETITIONS]   only captures of KIND (whole-screen, window or
//                                               look): the process's working set before the
//                                               first and its peak after the last
//
// A console program: the table goes to standard output, so it shows in the terminal that ran
// it, under Wine too. The last line of each run ("summary ..." or "memory ...") is for
// scripts/bench-wine.sh. Capture.bmp is written beside the program, as the program writes it.
#include "platform/win32/windows_headers.h"

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "capture/capture_file.h"
#include "capture/game_window.h"
#include "capture/screen_capture.h"
#include "config/settings.h"
#include "core/program.h"
#include "measure/column_codes.h"
#include "measure/glyph_painter.h"
#include "measure/pixels_from_image.h"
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
constexpr int kExpArea = 1;
// Captures of one kind back to back (after one untimed), before the next kind's turn.
constexpr int kBlockRounds = 5;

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
  if (ms.empty()) return {};
  std::sort(ms.begin(), ms.end());
  const size_t n = ms.size();
  const double median = n % 2 == 1 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
  return {median, ms.front(), ms.back()};
}

void PrintRow(const char* stage, const std::vector<double>& ms) {
  const Summary s = Summarise(ms);
  std::printf("  %-40s %9.3f %9.3f %9.3f\n", stage, s.median, s.min, s.max);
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

// Whether the buffer holds, for the areas first..last, blue + 2 x green + red of the game's
// picture (the window at the screen's origin, so both ways of measuring agree).
bool BufferMatchesPicture(const Program& prog, const Image& picture, int first, int last) {
  for (int a = first; a <= last; ++a) {
    const CaptureRect& r = prog.SettingData.CaptureArea[static_cast<size_t>(a)];
    for (int y = 0; y < r.ey; ++y)
      for (int x = 0; x < r.ex; ++x)
        if (prog.capture.CapturePixels.At(a, x, y) !=
            PixelBrightness(picture.At(r.sx + x, r.sy + y)))
          return false;
  }
  return true;
}

// The stages of one kind of capture, in milliseconds, one entry per round.
struct Stages {
  std::vector<double> grab, write, read, total;
};

// Thrown when a capture does not come out as it must; the message says what happened.
struct BenchFailure {
  std::string what;
};

// The whole-screen capture as the program used to make it.
void WholeScreenRound(Program& prog, Win32Desktop& desktop, const std::string& path,
                      const Stopwatch& watch, Stages* out) {
  const int64_t t0 = watch.Now();
  const Image picture = desktop.GrabScreen();
  const int64_t t1 = watch.Now();
  if (picture.empty()) throw BenchFailure{"the desktop gave no picture of the screen"};
  prog.fs().WriteBytes(path, EncodeBmp24(picture), false);
  const int64_t t2 = watch.Now();
  if (LoadCaptureFile(prog, path, -1) != 0) throw BenchFailure{path + " was refused"};
  const int64_t t3 = watch.Now();
  if (out == nullptr) return;
  out->grab.push_back(watch.Ms(t0, t1));
  out->write.push_back(watch.Ms(t1, t2));
  out->read.push_back(watch.Ms(t2, t3));
  out->total.push_back(watch.Ms(t0, t3));
}

// The capture cycle's capture of the game window: the whole of it as the program runs it, then
// its stages one by one.
void WindowRound(Program& prog, const std::string& path, const Stopwatch& watch, Stages* out,
                 std::vector<double>* as_run) {
  const int64_t t0 = watch.Now();
  if (CaptureGameWindow(prog, -1) != kCaptureDone) throw BenchFailure{"CaptureGameWindow failed"};
  const int64_t t1 = watch.Now();
  const std::optional<ScreenRect> frame = FindGameFrame(prog);
  const std::string bitmap = frame ? prog.sys.desktop->GrabScreenRectBmp24(*frame) : std::string();
  const int64_t t2 = watch.Now();
  if (bitmap.empty()) throw BenchFailure{"the game window gave no picture"};
  prog.fs().WriteBytes(path, bitmap, false);
  const int64_t t3 = watch.Now();
  if (LoadCaptureFile(prog, path, -1) != 0) throw BenchFailure{path + " was refused"};
  const int64_t t4 = watch.Now();
  if (out == nullptr) return;
  as_run->push_back(watch.Ms(t0, t1));
  out->grab.push_back(watch.Ms(t1, t2));
  out->write.push_back(watch.Ms(t2, t3));
  out->read.push_back(watch.Ms(t3, t4));
  out->total.push_back(watch.Ms(t1, t4));
}

void LookRound(Program& prog, const Stopwatch& watch, std::vector<double>* out) {
  const int64_t t0 = watch.Now();
  if (LookAtArea(prog, kExpArea) != kCaptureDone) throw BenchFailure{"LookAtArea failed"};
  const int64_t t1 = watch.Now();
  if (out != nullptr) out->push_back(watch.Ms(t0, t1));
}

struct Options {
  int repetitions = kDefaultRepetitions;
  std::string memory_kind;  // empty: the side-by-side table
};

int Run(const Options& options) {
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
  prog.WindowName = "Ratewright grab_time " + std::to_string(GetCurrentProcessId());
  SecurePixels(prog);
  const std::string path = CaptureFilePath(prog);

  Image game(800, 600, 0x203040);
  PaintNumber(game, prog.SettingData, 0, "125");
  PaintNumber(game, prog.SettingData, 1, "1234567");
  PaintNumber(game, prog.SettingData, 2, "5000000");
  CaptureTestWindow window(prog.WindowName, 0, 0, game);
  const ScreenRect screen = desktop.VirtualScreen();
  Stopwatch watch;

  try {
    if (!options.memory_kind.empty()) {
      // One kind only: the working set the captures add to a program that has made none.
      PROCESS_MEMORY_COUNTERS before{};
      before.cb = sizeof before;
      GetProcessMemoryInfo(GetCurrentProcess(), &before, sizeof before);
      for (int round = 0; round < kWarmUpRounds + options.repetitions; ++round) {
        if (options.memory_kind == "whole-screen")
          WholeScreenRound(prog, desktop, path, watch, nullptr);
        else if (options.memory_kind == "window")
          WindowRound(prog, path, watch, nullptr, nullptr);
        else
          LookRound(prog, watch, nullptr);
      }
      PROCESS_MEMORY_COUNTERS after{};
      after.cb = sizeof after;
      GetProcessMemoryInfo(GetCurrentProcess(), &after, sizeof after);
      std::printf("memory kind=%s screen=%dx%d before_kb=%llu peak_kb=%llu\n",
                  options.memory_kind.c_str(), screen.Width(), screen.Height(),
                  static_cast<unsigned long long>(before.WorkingSetSize / 1024),
                  static_cast<unsigned long long>(after.PeakWorkingSetSize / 1024));
      std::fflush(stdout);
      DoEvents(ui);
      return 0;
    }

    Stages whole, win;
    std::vector<double> as_run, look;
    bool whole_matches = false, window_matches = false, look_matches = false;
    uint64_t whole_file = 0, window_file = 0;
    // Short blocks of back-to-back captures of one kind, the kinds taking turns: each is timed
    // as it runs again and again, and a slow spell of the machine falls on all three alike.
    // The first capture of a block is not timed (it pays for the large grabs of the kind
    // before it).
    for (int block = -1; static_cast<int>(look.size()) < options.repetitions; ++block) {
      for (int i = 0; i <= kBlockRounds; ++i) {
        const bool timed = block >= 0 && i > 0;
        SecurePixels(prog);
        WholeScreenRound(prog, desktop, path, watch, timed ? &whole : nullptr);
        whole_matches = BufferMatchesPicture(prog, game, 0, kAreaCount - 1);
      }
      whole_file = fs.FileSize(path);
      for (int i = 0; i <= kBlockRounds; ++i) {
        const bool timed = block >= 0 && i > 0;
        SecurePixels(prog);
        WindowRound(prog, path, watch, timed ? &win : nullptr, &as_run);
        window_matches = BufferMatchesPicture(prog, game, 0, kAreaCount - 1);
      }
      window_file = fs.FileSize(path);
      for (int i = 0; i <= kBlockRounds; ++i) {
        const bool timed = block >= 0 && i > 0;
        SecurePixels(prog);
        LookRound(prog, watch, timed ? &look : nullptr);
        look_matches = BufferMatchesPicture(prog, game, kExpArea, kExpArea);
      }
    }

    const double old_ms = Summarise(whole.total).median;
    const double window_ms = Summarise(as_run).median;
    const double look_ms = Summarise(look).median;
    std::printf("A look at the screen, three ways (%s)\n", SystemName().c_str());
    std::printf("  screen            %d x %d (virtual screen from %d, %d)\n", screen.Width(),
                screen.Height(), screen.left, screen.top);
    std::printf("  game window       800 x 600 at (0, 0)\n");
    std::printf("  capture file      %s: %llu bytes (whole screen), %llu bytes (window)\n",
                path.c_str(), static_cast<unsigned long long>(whole_file),
                static_cast<unsigned long long>(window_file));
    std::printf("  repetitions       %d of each, in turns of %d, after a turn of warm-up\n",
                static_cast<int>(look.size()), kBlockRounds);
    std::printf("  pixel buffer      %s\n\n",
                whole_matches && window_matches && look_matches
                    ? "matches the game's picture after each kind"
                    : "DOES NOT match the game's picture after each kind");
    std::printf("  %-40s %9s %9s %9s\n", "stage (ms)", "median", "min", "max");
    std::printf("  the whole-screen capture (as it was)\n");
    PrintRow("  grab (whole virtual screen)", whole.grab);
    PrintRow("  write file (encode + write)", whole.write);
    PrintRow("  read back + fill (3 areas)", whole.read);
    PrintRow("  total", whole.total);
    std::printf("  the capture cycle's capture of the game window\n");
    PrintRow("  grab (game window)", win.grab);
    PrintRow("  write file", win.write);
    PrintRow("  read back + fill (3 areas)", win.read);
    PrintRow("  total", win.total);
    PrintRow("  CaptureGameWindow (as the program runs)", as_run);
    std::printf("  the screenshot watch's look\n");
    PrintRow("  LookAtArea (experience area, no file)", look);
    std::printf("\n  window capture / whole-screen capture   %.3f\n", window_ms / old_ms);
    std::printf("summary screen=%dx%d whole_ms=%.3f window_ms=%.3f look_ms=%.3f\n", screen.Width(),
                screen.Height(), old_ms, window_ms, look_ms);
    std::fflush(stdout);
    DoEvents(ui);
    return whole_matches && window_matches && look_matches ? 0 : 1;
  } catch (const BenchFailure& f) {
    std::fprintf(stderr, "grab_time: %s\n", f.what.c_str());
    return 1;
  }
}

bool ParseCount(const char* text, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < 1 || v > 100000) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace
}  // namespace rw

int main(int argc, char** argv) {
  rw::Options options;
  bool ok = true;
  int at = 1;
  if (at < argc && std::strcmp(argv[at], "--memory") == 0) {
    ok = at + 1 < argc;
    if (ok) options.memory_kind = argv[at + 1];
    ok = ok && (options.memory_kind == "whole-screen" || options.memory_kind == "window" ||
                options.memory_kind == "look");
    at += 2;
  }
  if (ok && at < argc) ok = rw::ParseCount(argv[at++], options.repetitions);
  if (!ok || at < argc) {
    std::fprintf(stderr,
                 "usage: grab_time.exe [REPETITIONS]   (1 to 100000, default %d)\n"
                 "       grab_time.exe --memory whole-screen|window|look [REPETITIONS]\n",
                 rw::kDefaultRepetitions);
    return 2;
  }
  try {
    return rw::Run(options);
  } catch (const rw::RwError& e) {
    std::fprintf(stderr, "grab_time: error %d: %s\n", e.code(), e.description().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "grab_time: %s\n", e.what());
  }
  return 1;
}
