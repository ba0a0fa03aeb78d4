// What one update of the wage window costs on the real windows: the measurement's new lines put
// on the shown window (five labels, each measured for the window's width, the window fitted),
// timed with the performance counter, with Wage.txt off (and then nothing may touch the disk)
// and on (the file written whole and put in place).
//
//   wage_update.exe [UPDATES]     the median and the slowest update of each kind (200 updates
//                                 by default)
//
// A console program: the table goes to standard output, so it shows in the terminal that ran
// it, under Wine too.
#include "platform/win32/windows_headers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/data_folder.h"
#include "config/paths.h"
#include "config/settings.h"
#include "core/program.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_file_system.h"
#include "toolkit/event_loop.h"
#include "toolkit/win32/win32_ui.h"
#include "ui/forms/windows.h"
#include "ui/wage_window.h"

namespace rw {
namespace {

double Now() {
  LARGE_INTEGER c, f;
  QueryPerformanceCounter(&c);
  QueryPerformanceFrequency(&f);
  return static_cast<double>(c.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

// The lines of update i: numbers of changing width, as a measurement's are.
WageLines LinesOf(int i) {
  WageLines l;
  const std::string n = std::to_string(1000 + i * 7919 % 90000);
  l.exp = "Exp " + n + " k/h";
  l.money = "Money " + std::to_string(i * 131 % 20000) + " k/h";
  l.average = "Since 03:15: Exp " + n + " k/h, Money " + std::to_string(i) + " k/h";
  l.level = "Lv 51 in " + std::to_string(i % 24) + " h " + std::to_string(10 + i % 50) + " min";
  l.session = std::to_string(i) + " min: Exp +" + n + ", Money +" + std::to_string(i * 1000);
  l.compact = l.exp + " \xC2\xB7 " + l.money + " \xC2\xB7 " + l.level;
  return l;
}

struct Timing {
  double median = 0, slowest = 0;
};

Timing TimeUpdates(Program& prog, UiBackend& ui, int updates, int offset) {
  std::vector<double> ms;
  for (int i = 0; i < updates; ++i) {
    const WageLines lines = LinesOf(offset + i);
    const double start = Now();
    ShowWageLines(prog, lines, false);
    ms.push_back(Now() - start);
    // What the message loop does between two captures: the window paints.
    DoEvents(ui);
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.back()};
}

int Run(int updates) {
  Win32Clock clock;
  Win32FileSystem fs;
  Win32Ui ui{clock};
  Win32Desktop desktop;
  Services services;
  services.clock = &clock;
  services.fs = &fs;
  services.ui = &ui;
  services.desktop = &desktop;
  Program prog(services);
  ApplyGeneralDefaults(prog.SettingData, fs.ProgramFolder());
  WireWageWindow(prog);
  ShowWageWindow(prog);
  DoEvents(ui);
  const std::string text_file = JoinPath(DataFolder(prog), "Wage.txt");
  if (fs.FileExists(text_file)) fs.DeleteFile(text_file);

  TimeUpdates(prog, ui, 20, 0);  // warm-up
  const Timing off = TimeUpdates(prog, ui, updates, 100);
  const bool wrote_off = fs.FileExists(text_file);
  Forms(prog).form_wage.menuWageTextFile.Click();
  const Timing on = TimeUpdates(prog, ui, updates, 100 + updates);
  Forms(prog).form_wage.menuWageTextFile.Click();
  std::printf("wage window update (%d updates of five lines)   median    slowest\n", updates);
  std::printf("  Wage.txt off                                  %6.3f ms %6.3f ms%s\n", off.median,
              off.slowest, wrote_off ? "  (Wage.txt was written!)" : "  (nothing written)");
  std::printf("  Wage.txt on                                   %6.3f ms %6.3f ms\n", on.median,
              on.slowest);
  // The close box would only hide it: the program's end unloads it.
  prog.ProgramClosing = true;
  Forms(prog).form_wage.Unload();
  return wrote_off ? 1 : 0;
}

}  // namespace
}  // namespace rw

int main(int argc, char** argv) {
  const int updates = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
  return rw::Run(updates);
}
