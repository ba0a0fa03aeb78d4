// The digit recogniser on any column code and any glyph table: the input gives the area, the
// debug mode, the pattern size, the code and up to eleven patterns (see fuzz_program.h). The
// area's width ex follows the code (4 characters a column) within a small difference, as the
// capture makes it. The recogniser must end, give decimal digits only, and show a caption.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/paths.h"
#include "config/settings.h"
#include "fuzz_check.h"
#include "fuzz_program.h"
#include "measure/recognition.h"
#include "ui/forms/windows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rw;
  using namespace rw::fuzz;
  RecognizeCase c;
  if (!DecodeRecognizeCase(std::string_view(reinterpret_cast<const char*>(data), size), c))
    return 0;
  // One program for the whole run (every input sets all the recogniser reads); a fresh one
  // per input would cost more than the recognition.
  static FuzzProgram& f = *new FuzzProgram;
  Program& prog = f.prog;
  SettingRecord& s = prog.SettingData;
  ApplyAreaDefaults(s, ScreenMode::kFullScreen);
  const auto a = static_cast<size_t>(c.area);
  prog.DebugMode = c.debug;
  s.PatternSize[a] = PatternDim{c.width, c.height};
  for (int g = 0; g < c.pattern_count; ++g)
    s.PatternCode[a][static_cast<size_t>(g)] = c.patterns[g];
  s.CaptureArea[a].ex = static_cast<int32_t>((c.code.size() + 3) / 4) + c.ex_delta;
  prog.capture.AreaCode[a] = c.code;

  const std::string text = RecognizeArea(prog, c.area);
  for (const char ch : text)
    RW_FUZZ_CHECK(ch >= '0' && ch <= '9', "a recognised text holds a non-digit");
  const std::string& caption = Forms(prog).form_main.lblCapture[a].Caption();
  RW_FUZZ_CHECK(!caption.empty(), "no outcome shown");
  if (!text.empty()) RW_FUZZ_CHECK(caption == text, "the caption is not the text read");
  // Whatever was read converts or is refused, never fails.
  static_cast<void>(ReadLevel(text));
  static_cast<void>(ReadAmount(text));
  if (c.debug) {
    const std::string log_path = JoinPath(f.platform.fs.ProgramFolder(), "debug.txt");
    const auto log = f.platform.fs.FileBytes(log_path);
    RW_FUZZ_CHECK(log && log->size() >= 2 && log->compare(log->size() - 2, 2, "\r\n") == 0,
                  "the trace is not one complete debug-log entry");
    f.platform.fs.DeleteFile(log_path);
  }
  return 0;
}
