// Learning the digits on any small picture and any typed number. The input gives the picture's
// size, a palette of up to four colours, the area, its current rectangle, the number and then
// two bits per pixel (the palette entry; pixels past the input's end take entry 0):
//   byte 0 width - 8 (mod 33), byte 1 height - 4 (mod 17), byte 2 palette size - 2 (mod 3),
//   3 bytes per colour, byte area (mod 3), bytes sx, sy, ex, ey of the rectangle, byte the
//   number's length - 1 (mod 8), its characters, then the pixels.
// Learning must end; an area learned must read its number back through the capture (pixel
// buffer, column codes, recogniser) with the new settings, with glyphs of at most 16 rows in a
// rectangle inside the picture; an area not learned keeps its settings.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "config/settings.h"
#include "fuzz_check.h"
#include "fuzz_program.h"
#include "measure/column_codes.h"
#include "measure/digit_learner.h"
#include "measure/pixels_from_image.h"
#include "measure/recognition.h"
#include "platform/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rw;
  size_t at = 0;
  auto next = [&]() -> int { return at < size ? data[at++] : 0; };
  // Pictures up to 40 x 20: room for six glyphs of a few columns, and for glyphs taller than
  // the 16 rows a column code holds.
  const int width = 8 + next() % 33, height = 4 + next() % 17;
  const int colours = 2 + next() % 3;
  std::array<uint32_t, 4> palette{};
  for (int i = 0; i < colours; ++i) {
    const int r = next(), g = next(), b = next();
    palette[static_cast<size_t>(i)] = static_cast<uint32_t>((r << 16) | (g << 8) | b);
  }
  const int area = next() % kAreaCount;
  const auto a = static_cast<size_t>(area);
  // A copy of a program's settings: clang 14 cannot compile a SettingRecord made here.
  static fuzz::FuzzProgram& f = *new fuzz::FuzzProgram;
  static const SettingRecord& defaults = *[] {
    auto* s = new SettingRecord(f.prog.SettingData);
    ApplyAreaDefaults(*s, ScreenMode::kFullScreen);
    return s;
  }();
  SettingRecord settings = defaults;
  settings.CaptureArea[a] = {next() % width, next() % height, next() % 80, next() % 20};
  const int length = 1 + next() % 8;
  std::string number;
  for (int i = 0; i < length; ++i) number += static_cast<char>(next());
  Image picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; x += 4) {
      const int bits = next();
      for (int i = 0; i < 4 && x + i < width; ++i)
        picture.Set(x + i, y, palette[static_cast<size_t>(((bits >> (2 * i)) & 3) % colours)]);
    }
  }

  std::array<std::optional<std::string>, kAreaCount> numbers;
  numbers[a] = number;
  const LearnOutcome out = LearnDigits(picture, settings, numbers);
  const LearnedArea& learned = out.areas[a];
  RW_FUZZ_CHECK(learned.asked, "the area asked for is not reported");
  for (size_t other = 0; other < kAreaCount; ++other) {
    if (other == a) continue;
    RW_FUZZ_CHECK(out.settings.CaptureArea[other] == settings.CaptureArea[other] &&
                      out.settings.PatternCode[other] == settings.PatternCode[other],
                  "an area not asked for changed");
  }
  if (!learned.learned) {
    RW_FUZZ_CHECK(!learned.problem.empty(), "an area not learned has no reason");
    RW_FUZZ_CHECK(out.settings == settings, "an area not learned changed the settings");
    return 0;
  }
  const CaptureRect& r = out.settings.CaptureArea[a];
  const PatternDim& size_learned = out.settings.PatternSize[a];
  RW_FUZZ_CHECK(size_learned.Height >= 1 && size_learned.Height <= kMaxLearnedRows &&
                    size_learned.Width >= 1,
                "a glyph size no column code holds");
  RW_FUZZ_CHECK(r.sx >= 0 && r.sy >= 0 && r.ex > 0 && r.ey > 0 && r.sx + r.ex <= width &&
                    r.sy + r.ey <= height,
                "a rectangle outside the picture");

  Program& prog = f.prog;
  prog.DebugMode = false;
  prog.SettingData = out.settings;
  SecurePixels(prog);
  FillAreaPixels(prog, picture, area);
  MakeAreaCode(prog, area, r, out.settings.BinaryThreshold[a], out.settings.BinaryMask[a]);
  RW_FUZZ_CHECK(RecognizeArea(prog, area) == number, "the learned glyphs do not read the number");
  return 0;
}
