// What keeping the wage window above an always-on-top game costs, on this machine's real
// desktop: the wage window's tick (KeepWageWindowAbove, once a second while it is shown),
// timed with the performance counter, side by side in one run:
//  - quiet: the wage window already lies above the game (the look only: the stacking order
//    between the two read; the game window is looked up by its title every 15th tick);
//  - risen: the game made itself topmost again just before the tick (the look and the wage
//    window put back on top, without the activation).
// One tick a second, so a tick's time is the cost per second; the budget is 0.1 ms a second.
//
//   keep_above_time.exe [REPETITIONS]     default 500 ticks of each kind
//
// A console program: the table goes to standard output (under Wine too).
#include "platform/win32/windows_headers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/win32/win32_platform.h"
#include "core/program.h"
#include "toolkit/event_loop.h"
#include "ui/forms/windows.h"
#include "ui/wage_window.h"

namespace rw {
namespace {

constexpr double kBudgetUs = 100.0;
constexpr wchar_t kGameClass[] = L"RatewrightKeepAboveGame";

double Micros(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER freq) {
  return 1e6 * static_cast<double>(to.QuadPart - from.QuadPart) /
         static_cast<double>(freq.QuadPart);
}

struct Stats {
  double median = 0, mean = 0, worst = 0;
};

Stats Of(std::vector<double> t) {
  Stats s;
  if (t.empty()) return s;
  std::sort(t.begin(), t.end());
  s.median = t[t.size() / 2];
  for (double v : t) s.mean += v;
  s.mean /= static_cast<double>(t.size());
  s.worst = t.back();
  return s;
}

bool Above(HWND upper, HWND lower) {
  for (HWND h = GetTopWindow(nullptr); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
    if (h == upper) return true;
    if (h == lower) return false;
  }
  return false;
}

int Run(int repetitions) {
  Win32Platform platform;
  Program prog(platform.services());
  prog.WindowName = "Ratewright keep-above bench game " + std::to_string(GetCurrentProcessId());

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
  wc.lpszClassName = kGameClass;
  RegisterClassExW(&wc);
  const std::wstring title(prog.WindowName.begin(), prog.WindowName.end());
  HWND game = CreateWindowExW(WS_EX_TOPMOST, kGameClass, title.c_str(), WS_POPUP | WS_VISIBLE, 0,
                              0, 800, 600, nullptr, nullptr, wc.hInstance, nullptr);
  if (game == nullptr) {
    std::fprintf(stderr, "no game window\n");
    return 1;
  }
  WireWageWindow(prog);
  ShowWageWindow(prog);
  DoEvents(platform.ui);
  HWND wage = reinterpret_cast<HWND>(Forms(prog).form_wage.NativeWindow());
  // The timer stays off: the bench calls the tick itself.
  Forms(prog).form_wage.timKeepAbove.SetEnabled(false);

  KeepAbove state;
  LARGE_INTEGER freq, a, b;
  QueryPerformanceFrequency(&freq);
  std::vector<double> quiet, risen;
  int raised_ok = 0;
  for (int i = 0; i < repetitions; ++i) {
    KeepWageWindowAbove(prog, state);  // above the game before the quiet tick
    QueryPerformanceCounter(&a);
    KeepWageWindowAbove(prog, state);
    QueryPerformanceCounter(&b);
    quiet.push_back(Micros(a, b, freq));

    // The game rises as a topmost game does.
    SetWindowPos(game, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(game, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    QueryPerformanceCounter(&a);
    KeepWageWindowAbove(prog, state);
    QueryPerformanceCounter(&b);
    risen.push_back(Micros(a, b, freq));
    raised_ok += Above(wage, game);
    if (i % 50 == 0) DoEvents(platform.ui);
  }

  const Stats q = Of(quiet), r = Of(risen);
  std::printf("wage window tick (once a second), %d ticks of each kind\n", repetitions);
  std::printf("%-8s %10s %10s %10s %14s\n", "tick", "median us", "mean us", "worst us",
              "mean / budget");
  std::printf("%-8s %10.1f %10.1f %10.1f %14.3f\n", "quiet", q.median, q.mean, q.worst,
              q.mean / kBudgetUs);
  std::printf("%-8s %10.1f %10.1f %10.1f %14.3f\n", "risen", r.median, r.mean, r.worst,
              r.mean / kBudgetUs);
  std::printf("risen ticks that put the wage window back on top: %d of %d\n", raised_ok,
              repetitions);
  std::printf("summary quiet_mean_us=%.1f risen_mean_us=%.1f budget_us=%.0f\n", q.mean, r.mean,
              kBudgetUs);
  prog.ProgramClosing = true;
  Forms(prog).form_wage.Unload();
  DestroyWindow(game);
  return raised_ok == repetitions ? 0 : 1;
}

}  // namespace
}  // namespace rw

int wmain(int argc, wchar_t** argv) {
  const int repetitions = argc > 1 ? std::max(1, _wtoi(argv[1])) : 500;
  return rw::Run(repetitions);
}
