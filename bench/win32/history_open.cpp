// history_open.exe: the History window opened on 100,000 record rows (about 70 days of
// round-the-clock logging at one a minute, in TXT month files), timed and weighed under Wine on
// the real windows: the menu's click until the window is drawn, the first time and again (the
// files are read again at every opening), and what the process's working set grew by.
//
//   build/windows/wine-emulator.sh build/windows/bench/history_open.exe [ROWS]
// A console program, so that its lines reach the terminal; not a test.
#include "platform/win32/windows_headers.h"

#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/paths.h"
#include "config/settings.h"
#include "core/program.h"
#include "measure/history.h"
#include "measure/wage_record.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_file_system.h"
#include "toolkit/event_loop.h"
#include "toolkit/win32/win32_ui.h"
#include "ui/forms/form_history.h"
#include "ui/forms/windows.h"
#include "ui/history_window.h"

namespace rw {
namespace {

double NowMs() {
  LARGE_INTEGER f, c;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&c);
  return 1000.0 * static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

PROCESS_MEMORY_COUNTERS Memory() {
  PROCESS_MEMORY_COUNTERS m{};
  m.cb = sizeof m;
  GetProcessMemoryInfo(GetCurrentProcess(), &m, sizeof m);
  return m;
}

// The record folder below `save_folder`: `rows` rows a minute apart from 2026-11-01 on, a pause
// of half an hour every 1,000 rows, in the month files of the rows' months.
void WriteRecords(FileSystem& fs, const std::string& save_folder, int rows) {
  const std::string log = JoinPath(save_folder, "log");
  if (!fs.FolderExists(save_folder)) fs.CreateFolder(save_folder);
  if (!fs.FolderExists(log)) fs.CreateFolder(log);
  std::string file;
  int file_year = 0, file_month = 0;
  const auto flush = [&]() {
    if (file.empty()) return;
    char name[32];
    std::snprintf(name, sizeof name, "PayAdvice%04d%02d.txt", file_year, file_month);
    fs.WriteBytes(JoinPath(log, name), file, false);
    file.clear();
  };
  const HistoryMinute first = MinuteOf(2026, 11, 1, 0, 0);
  for (int i = 0; i < rows; ++i) {
    const HistoryMinute t = first + i + (i / 1000) * 30;
    const CivilDate d = DateOfDay(DayOfMinute(t));
    if (d.month != file_month) {
      flush();
      file_year = d.year;
      file_month = d.month;
      file = std::string(kWageRecordHeaderTxt) + "\r\n";
    }
    const int64_t in_day = t - DayOfMinute(t) * 1440;
    char time[32];
    std::snprintf(time, sizeof time, "%02d/%02d %02d:%02d", d.month, d.day,
                  static_cast<int>(in_day / 60), static_cast<int>(in_day % 60));
    WageInterval w;
    w.time = time;
    w.level = 120 + i / 20000;
    w.exp = Fixed::FromInt64(1000000 + i);
    w.money = Fixed::FromInt64(50000000 + 4000 * static_cast<int64_t>(i));
    w.exp_gain = Fixed::FromInt64(90000 + i % 977);
    w.money_gain = Fixed::FromInt64(4000 - i % 13);
    w.exp_minutes = Fixed(1);
    w.exp_wage = Fixed::FromInt64(5400);
    w.money_minutes = Fixed(1);
    w.money_wage = Fixed::FromInt64(240);
    file += WageRecordRow(w, false) + "\r\n";
  }
  flush();
}

int Run(int rows) {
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
  wchar_t temp[MAX_PATH + 1] = {};
  GetTempPathW(MAX_PATH + 1, temp);
  std::string folder;
  for (const wchar_t* c = temp; *c != L'\0'; ++c) folder.push_back(static_cast<char>(*c));
  folder += "rw-history-open";
  prog.SettingData.SaveFolder = folder;
  WriteRecords(fs, folder, rows);

  const PROCESS_MEMORY_COUNTERS before = Memory();
  double first_ms = 0, again_ms = 0;
  for (int round = 0; round < 2; ++round) {
    const double start = NowMs();
    MenuHistoryClick(prog);
    FormHistory& f = *ExistingHistoryWindow(prog);
    HWND window = reinterpret_cast<HWND>(f.NativeWindow());
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    DoEvents(ui);
    (round == 0 ? first_ms : again_ms) = NowMs() - start;
    if (round == 0) f.Hide();
  }
  const PROCESS_MEMORY_COUNTERS after = Memory();
  std::printf(
      "History window, %d rows: opened in %.0f ms, again in %.0f ms; working set "
      "%llu MB before, %llu MB after (+%llu MB), peak %llu MB (+%llu MB)\n",
      rows, first_ms, again_ms, static_cast<unsigned long long>(before.WorkingSetSize >> 20),
      static_cast<unsigned long long>(after.WorkingSetSize >> 20),
      static_cast<unsigned long long>((after.WorkingSetSize - before.WorkingSetSize) >> 20),
      static_cast<unsigned long long>(after.PeakWorkingSetSize >> 20),
      static_cast<unsigned long long>((after.PeakWorkingSetSize - before.WorkingSetSize) >> 20));
  std::fflush(stdout);
  ExistingHistoryWindow(prog)->Unload();
  return 0;
}

}  // namespace
}  // namespace rw

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
  if (rows <= 0) {
    std::fprintf(stderr, "usage: history_open.exe [ROWS]\n");
    return 2;
  }
  return rw::Run(rows);
}
