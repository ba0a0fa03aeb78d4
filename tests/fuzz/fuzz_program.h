#pragma once
// What the fuzz targets and their seed maker share: a Program on the headless backend whose
// message boxes are all answered with their first button (so any file can be read to its end
// without a script), the compact screen layout the bitmap seeds are painted in, and the input
// format of the recogniser target.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "config/settings.h"
#include "core/program.h"
#include "toolkit/headless/headless_platform.h"
#include "toolkit/headless/headless_ui.h"

namespace rw::fuzz {

// Answers every message box with its first button (OK, Yes, Abort, Retry) and records it.
// Anything else the headless backend finds wrong (an unexpected modal form) still aborts, so
// the fuzzer reports it.
class FirstButtonUi : public HeadlessUi {
 public:
  using HeadlessUi::HeadlessUi;
  MsgResult MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                   const std::string& caption) override;
};

// A fresh sandbox, clock, file system and Program; the sandbox goes with the object.
struct FuzzProgram {
  FuzzProgram();

  std::string InProgramFolder(const std::string& name);
  // Another Program on the same sandbox, clock and answers (a later run of the program).
  std::unique_ptr<Program> Another();

  HeadlessPlatform platform;  // its own forms backend stays unused
  FirstButtonUi ui{platform.clock};
  Program prog;
};

// The three capture areas at their default sizes, packed into the top-left corner of a small
// screen (kCompactWidth x kCompactHeight), so that a painted capture file stays a few
// kilobytes. Threshold, mask and patterns stay the defaults.
inline constexpr int kCompactWidth = 152;
inline constexpr int kCompactHeight = 36;
void UseCompactAreas(SettingRecord& s);

// The recogniser target's input:
//   byte 0       area (taken modulo 3)
//   byte 1       bit 0: debug mode
//   bytes 2..5   PatternSize Width, little-endian signed
//   bytes 6..9   PatternSize Height, little-endian signed
//   byte 10      signed difference of the area's ex from the code's column count
//   then         the column code, and after it up to eleven patterns (digits 0..9, the
//                delimiter), each line ended by '\n'; patterns not given keep the built-in ones
inline constexpr size_t kRecognizeHeaderSize = 11;
struct RecognizeCase {
  int area = 0;
  bool debug = false;
  int32_t width = 0;
  int32_t height = 0;
  int ex_delta = 0;
  std::string code;
  int pattern_count = 0;  // how many patterns the input gives
  std::string patterns[kGlyphCount];
};
// False when the input is shorter than the header.
bool DecodeRecognizeCase(std::string_view input, RecognizeCase& c);
std::string EncodeRecognizeCase(const RecognizeCase& c);

}  // namespace rw::fuzz
