// What one input of the configuration fuzz target costs, the way it was checked before and the
// way it is checked now, side by side on the same file (the program's own, with edited values):
//   ThroughTheProgram  ConfigFile 16 on the headless file system, the write (temporary file,
//                      replace), a second program reading and writing it again, as a start does
//   InMemory           the reader and the writer on the text: read, write, read again
// and the reader alone. The ratio of the first two is what the fuzzer gains in executions.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "config/config_file.h"
#include "config/settings.h"
#include "core/program.h"
#include "core/services.h"
#include "toolkit/headless/headless_platform.h"

namespace rw {
namespace {

Services ServicesOf(HeadlessPlatform& p) {
  Services s;
  s.clock = &p.clock;
  s.fs = &p.fs;
  s.ui = &p.ui;
  return s;
}

// Settings with texts that need quotes and values away from the defaults.
std::unique_ptr<SettingRecord> Edited() {
  auto s = std::make_unique<SettingRecord>();
  ApplyGeneralDefaults(*s, "C:\\Ratewright");
  ApplyAreaDefaults(*s, ScreenMode::kWindow);
  s->SaveFile = "Wage, night";
  s->StartUpPath = {"C:\\Games\\Maple\\Launcher.exe", "C:\\Tools\\x,y.exe"};
  s->CaptureInterval = 60;
  s->Lag = 60000;
  s->BinaryMask = {-2147483647 - 1, 2147483647, 0};
  return s;
}

std::string EditedText() {
  return ConfigText(*Edited(), BuildProgramTitle("MapleStory", "Ver.2.20 I"), "MapleStory") +
         "\r\n";
}

void BM_ConfigInputThroughTheProgram(benchmark::State& state) {
  const std::string text = EditedText();
  HeadlessPlatform platform;
  const std::string path = "C:\\Ratewright\\RW2MConfig.ini";
  for (auto _ : state) {
    platform.fs.PutFile(path, text);
    Program first(ServicesOf(platform));
    ConfigFile(first, ConfigMode::kRead);
    ConfigFile(first, ConfigMode::kWrite);
    Program second(ServicesOf(platform));
    ConfigFile(second, ConfigMode::kRead);
    ConfigFile(second, ConfigMode::kWrite);
    benchmark::DoNotOptimize(second.SettingData.Lag);
  }
}
BENCHMARK(BM_ConfigInputThroughTheProgram)->Unit(benchmark::kMicrosecond);

void BM_ConfigInputInMemory(benchmark::State& state) {
  const std::string text = EditedText();
  const std::unique_ptr<SettingRecord> defaults = Edited();
  const std::string title = BuildProgramTitle("MapleStory", "Ver.2.20 I");
  for (auto _ : state) {
    SettingRecord first = *defaults;
    const std::string window = ReadConfigText(text, first);
    const std::string written = ConfigText(first, title, window) + "\r\n";
    SettingRecord second = *defaults;
    benchmark::DoNotOptimize(ReadConfigText(written, second));
    benchmark::DoNotOptimize(second.Lag);
  }
}
BENCHMARK(BM_ConfigInputInMemory)->Unit(benchmark::kMicrosecond);

void BM_ConfigReadOnly(benchmark::State& state) {
  const std::string text = EditedText();
  const std::unique_ptr<SettingRecord> defaults = Edited();
  for (auto _ : state) {
    SettingRecord s = *defaults;
    benchmark::DoNotOptimize(ReadConfigText(text, s));
  }
}
BENCHMARK(BM_ConfigReadOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rw
