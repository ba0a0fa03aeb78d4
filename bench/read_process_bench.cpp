// ratewright-read as a whole process on a 1024 x 768 screenshot (a 24-bit BMP on disk), from its
// start to its end, beside what bounds it: an empty process (a C program that does nothing,
// linked as the compiler links one by default), ratewright-read --help (everything but the
// picture), the program as it was before it read bitmaps in place (bench/read_process/: the
// file read whole, the whole picture decoded, the shared C++ library) and the program of now.
//
//   build/native-release/bench/read_process_bench
//
// Each of the four runs on its own, and then all four in turn, one after the other in every
// round (each round beginning with the next), so that what else the machine does weighs on each
// alike: that benchmark's counters are the medians of the single runs (µs) and their ratios.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "read_shot.h"

extern char** environ;

namespace rw {
namespace {

namespace fs = std::filesystem;

const std::string& ShotPath() {
  static const std::string path = WriteReadBenchShot("rw-read-process-bench.bmp");
  return path;
}

enum Program { kEmpty, kHelp, kBefore, kNow, kProgramCount };

std::vector<std::string> CommandOf(Program p) {
  if (p == kEmpty) return {RW_EMPTY_PROGRAM};
  if (p == kHelp) return {RW_READ_PROGRAM, "--help"};
  if (p == kBefore) return {RW_READ_BEFORE_PROGRAM, ShotPath()};
  return {RW_READ_PROGRAM, ShotPath()};
}

// Runs a program to its end, its output to `out`; false when it could not start or did not
// end with 0.
bool RunToEnd(std::vector<std::string> args, const char* out = "/dev/null") {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  bool ok = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  if (ok) {
    int status = 0;
    waitpid(pid, &status, 0);
    ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  posix_spawn_file_actions_destroy(&actions);
  return ok;
}

// One run's time in µs, or a negative time when it failed.
double TimedRun(Program p) {
  const auto start = std::chrono::steady_clock::now();
  const bool ok = RunToEnd(CommandOf(p));
  const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
  return ok ? took.count() : -1;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The old program and the new print the same readings of the shot.
bool SameReadings() {
  const fs::path dir = fs::temp_directory_path();
  const std::string before = (dir / "rw-read-process-before.txt").string();
  const std::string now = (dir / "rw-read-process-now.txt").string();
  if (!RunToEnd(CommandOf(kBefore), before.c_str()) || !RunToEnd(CommandOf(kNow), now.c_str()))
    return false;
  const auto slurp = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string a = slurp(before);
  return !a.empty() && a == slurp(now);
}

void RunAlone(benchmark::State& state, Program p) {
  ShotPath();
  if (!SameReadings()) state.SkipWithError("the programs read the shot differently");
  std::vector<double> times;
  for (auto _ : state) {
    const double t = TimedRun(p);
    if (t < 0) {
      state.SkipWithError("the program failed");
      break;
    }
    times.push_back(t);
  }
  state.counters["median_us"] = Median(times);
}

void BM_EmptyProcess(benchmark::State& state) { RunAlone(state, kEmpty); }
void BM_ReadHelpProcess(benchmark::State& state) { RunAlone(state, kHelp); }
void BM_ReadShotProcessBefore(benchmark::State& state) { RunAlone(state, kBefore); }
void BM_ReadShotProcessNow(benchmark::State& state) { RunAlone(state, kNow); }
BENCHMARK(BM_EmptyProcess)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_ReadHelpProcess)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_ReadShotProcessBefore)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_ReadShotProcessNow)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();

// All four in turn, every round: the medians and the ratios of the new read to the others.
void BM_ReadProcessesSideBySide(benchmark::State& state) {
  ShotPath();
  if (!SameReadings()) state.SkipWithError("the programs read the shot differently");
  std::array<std::vector<double>, kProgramCount> times;
  int round = 0;
  for (auto _ : state) {
    // Each round begins with the next program, so that none always follows the same one.
    for (int i = 0; i < kProgramCount; ++i) {
      const int p = (round + i) % kProgramCount;
      const double t = TimedRun(static_cast<Program>(p));
      if (t < 0) state.SkipWithError("a program failed");
      times[static_cast<size_t>(p)].push_back(t);
    }
    ++round;
  }
  const double empty = Median(times[kEmpty]);
  const double help = Median(times[kHelp]);
  const double before = Median(times[kBefore]);
  const double now = Median(times[kNow]);
  state.counters["empty_us"] = empty;
  state.counters["help_us"] = help;
  state.counters["before_us"] = before;
  state.counters["now_us"] = now;
  if (empty > 0 && help > 0 && now > 0) {
    state.counters["now_per_empty"] = now / empty;
    state.counters["now_per_help"] = now / help;
    state.counters["before_per_now"] = before / now;
  }
}
BENCHMARK(BM_ReadProcessesSideBySide)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
}  // namespace rw
