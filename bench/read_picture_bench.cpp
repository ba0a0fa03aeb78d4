// ratewright-read on a 1024 x 768 screenshot (a 24-bit BMP on disk), the whole run from the file
// to the three readings, with the file read as the native program did before (a character at a
// time through a stream iterator) and as it does now (its length from stat, one fread), and the
// run without a picture (--help) for the cost of everything but the picture.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "read_shot.h"
#include "read_tool.h"

namespace rw {
namespace {

const std::string& ShotPath() {
  static const std::string path = WriteReadBenchShot("rw-read-bench.bmp");
  return path;
}

std::string CharAtATime(const std::string& path, uint64_t limit) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() > limit) bytes.resize(static_cast<size_t>(limit));
  return bytes;
}

std::string OneBlock(const std::string& path, uint64_t limit) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return {};
  std::string bytes(
      static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(st.st_size), limit)), '\0');
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  return bytes;
}

void Run(benchmark::State& state, bool one_block, const std::vector<std::string>& args) {
  ReadToolHost host;
  if (one_block) {
    host.read_file = OneBlock;
    host.file_size = [](const std::string& path) -> std::optional<uint64_t> {
      struct stat st {};
      if (::stat(path.c_str(), &st) != 0) return std::nullopt;
      return static_cast<uint64_t>(st.st_size);
    };
  } else {
    host.read_file = CharAtATime;
  }
  for (auto _ : state) {
    const ReadToolResult r = RunReadTool(args, host);
    if (r.exit_code != kReadAllRead) state.SkipWithError("not read");
    benchmark::DoNotOptimize(r.out.data());
  }
}

void BM_ReadShot_CharAtATime(benchmark::State& state) { Run(state, false, {ShotPath()}); }
void BM_ReadShot_OneBlock(benchmark::State& state) { Run(state, true, {ShotPath()}); }
void BM_Help(benchmark::State& state) { Run(state, true, {"--help"}); }

BENCHMARK(BM_ReadShot_CharAtATime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadShot_OneBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Help)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rw
