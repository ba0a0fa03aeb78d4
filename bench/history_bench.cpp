// Reading the record files back, timed: 100,000 rows (70 days of logging at one a minute, in
// the month files the program writes, TXT) read, grouped by session and by day and summed, by
// ratewright-history as a whole process; beside it pandas, as a whole process too, reading the
// same rows from a CSV file and grouping them by day; and the reading and grouping alone, in
// memory.
//
//   build/native-release/bench/history_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "measure/history.h"
#include "measure/history_table.h"
#include "measure/wage_record.h"
#include "platform/fixed.h"

extern char** environ;

namespace rw {
namespace {

namespace fs = std::filesystem;

constexpr int kRows = 100000;

// The record folder (and the same rows as one tidy CSV for pandas), made once.
const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path dir = fs::temp_directory_path() / "rw-history-bench";
    fs::remove_all(dir);
    fs::create_directories(dir / "log");
    std::vector<RecordFileBytes> files;
    std::string file;
    int file_month = 0, file_year = 0;
    const HistoryMinute first = MinuteOf(2026, 11, 1, 0, 0);
    const auto flush = [&]() {
      if (file.empty()) return;
      char name[64];
      std::snprintf(name, sizeof name, "PayAdvice%04d%02d.txt", file_year, file_month);
      std::ofstream(dir / "log" / name, std::ios::binary) << file;
      file.clear();
    };
    for (int i = 0; i < kRows; ++i) {
      const HistoryMinute t = first + i + (i / 1000) * 30;  // a pause every 1,000 rows
      const CivilDate d = DateOfDay(DayOfMinute(t));
      if (d.month != file_month) {
        flush();
        file_month = d.month;
        file_year = d.year;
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
      w.money = Fixed::FromInt64(50000000 + 4000 * i);
      w.exp_gain = Fixed::FromInt64(90000 + i % 977);
      w.money_gain = Fixed::FromInt64(4000 - i % 13);
      w.exp_minutes = Fixed(1);
      w.exp_wage = Fixed::FromInt64(5400);
      w.money_minutes = Fixed(1);
      w.money_wage = Fixed::FromInt64(240);
      file += WageRecordRow(w, false) + "\r\n";
    }
    flush();
    // The same rows as the tidy CSV, for pandas.
    for (const auto& e : fs::directory_iterator(dir / "log")) {
      std::ifstream in(e.path(), std::ios::binary);
      files.push_back(
          {e.path().filename().string(), std::string(std::istreambuf_iterator<char>(in), {})});
    }
    const History h = ReadHistory(files);
    std::ofstream(dir / "rows.csv", std::ios::binary)
        << HistoryTableText(h, {}, {}, HistoryTable::kRows, kTidyCsv);
    std::ofstream(dir / "days.py") << "import pandas as pd\n"
                                      "r = pd.read_csv('" +
                                          (dir / "rows.csv").string() +
                                          "', parse_dates=['time'])\n"
                                          "d = r.groupby(r['time'].dt.date)[['exp_gained', "
                                          "'money_gained', 'exp_minutes', 'money_minutes']].sum()\n"
                                          "print(len(r), len(d))\n";
    return dir;
  }();
  return folder;
}

// Runs a program to its end, its output to /dev/null.
void RunToEnd(benchmark::State& state, std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    state.SkipWithError("cannot start the program");
  } else {
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the program failed");
  }
  posix_spawn_file_actions_destroy(&actions);
}

void BM_RatewrightHistoryProcess(benchmark::State& state) {
  const std::string log = (Folder() / "log").string();
  for (auto _ : state) RunToEnd(state, {RW_HISTORY_PROGRAM, "--folder", log, "--days"});
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RatewrightHistoryProcess)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PandasProcess(benchmark::State& state) {
  const std::string script = (Folder() / "days.py").string();
  for (auto _ : state) RunToEnd(state, {"/usr/bin/python3", script});
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PandasProcess)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Reading (the files' bytes in memory already), sessions, days and totals.
void BM_ReadAndGroupInMemory(benchmark::State& state) {
  std::vector<RecordFileBytes> files;
  for (const auto& e : fs::directory_iterator(Folder() / "log")) {
    std::ifstream in(e.path(), std::ios::binary);
    files.push_back(
        {e.path().filename().string(), std::string(std::istreambuf_iterator<char>(in), {})});
  }
  for (auto _ : state) {
    const History h = ReadHistory(files);
    const auto sessions = GroupSessions(h.rows);
    const auto days = GroupDays(h.rows);
    const HistoryTotals totals = TotalsAt(h.rows, days.back().day);
    benchmark::DoNotOptimize(sessions.data());
    benchmark::DoNotOptimize(totals.all.exp_gained);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ReadAndGroupInMemory)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rw
