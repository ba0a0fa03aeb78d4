// The area finder on any picture: ratewright-read --find and the options' area search hand it
// a screenshot, which may show anything. The input is a small picture and the settings' areas:
//   bytes 0, 1   width and height (1..256 and 1..128; no more rows than the pixels given fill)
//   byte 2       the areas: bit 0 the compact layout of the seeds or the full-screen defaults;
//                bits 1..7 move the level area's setting by that many columns
//   then         the pixels, three bytes each (blue, green, red), rows top-down; pixels of the
//                last row past the input's end are black
// What the finder says it found lies inside the picture, keeps the area's size, and reads the
// digits it names when the area is read from the picture as a capture reads it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "config/settings.h"
#include "fuzz_check.h"
#include "fuzz_program.h"
#include "measure/area_finder.h"
#include "measure/column_codes.h"
#include "measure/pixels_from_image.h"
#include "measure/recognition.h"
#include "platform/error.h"
#include "platform/image.h"

namespace rw::fuzz {
namespace {

// The digits a capture of the area reads from the picture; "" when it reads none.
std::string ReadBack(FuzzProgram& f, const Image& picture, int area) {
  Program& prog = f.prog;
  const CaptureRect& r = prog.SettingData.CaptureArea[static_cast<size_t>(area)];
  SecurePixels(prog);
  FillAreaPixels(prog, picture, area);
  MakeAreaCode(prog, area, r, prog.SettingData.BinaryThreshold[static_cast<size_t>(area)],
               prog.SettingData.BinaryMask[static_cast<size_t>(area)]);
  return RecognizeArea(prog, area);
}

}  // namespace
}  // namespace rw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rw;
  using namespace rw::fuzz;
  if (size < 3) return 0;
  static FuzzProgram& f = *new FuzzProgram;
  // No taller than the pixels given fill (the finder's work grows with the picture).
  const int width = 1 + data[0];
  const int given_rows = static_cast<int>((size - 3) / 3 / static_cast<size_t>(width));
  const int height = std::max(1, std::min(1 + data[1] / 2, given_rows));
  SettingRecord& s = f.prog.SettingData;
  if ((data[2] & 1) != 0) {
    UseCompactAreas(s);
  } else {
    ApplyAreaDefaults(s, ScreenMode::kFullScreen);
  }
  s.CaptureArea[0].sx += data[2] >> 1;
  Image picture(width, height, 0);
  size_t at = 3;
  for (uint32_t& p : picture.pixels) {
    if (at + 3 > size) break;
    p = static_cast<uint32_t>(data[at]) | (static_cast<uint32_t>(data[at + 1]) << 8) |
        (static_cast<uint32_t>(data[at + 2]) << 16);
    at += 3;
  }

  const auto settings = std::make_unique<SettingRecord>(s);
  const FoundAreas found = FindCaptureAreas(picture, *settings);
  for (int a = 0; a < kAreaCount; ++a) {
    const FoundArea& fa = found.areas[static_cast<size_t>(a)];
    const CaptureRect& before = settings->CaptureArea[static_cast<size_t>(a)];
    if (!fa.found) {
      RW_FUZZ_CHECK(fa.area == before && fa.digits.empty(), "an area not found was changed");
      continue;
    }
    RW_FUZZ_CHECK(fa.area.ex == before.ex && fa.area.ey == before.ey, "a found area's size");
    RW_FUZZ_CHECK(fa.area.sx >= 0 && fa.area.sy >= 0 &&
                      int64_t{fa.area.sx} + fa.area.ex <= picture.width &&
                      int64_t{fa.area.sy} + fa.area.ey <= picture.height,
                  "a found area outside the picture");
    RW_FUZZ_CHECK(!fa.digits.empty(), "an area found without digits");
    s = *settings;
    s.CaptureArea[static_cast<size_t>(a)] = fa.area;
    std::string read;
    try {
      read = ReadBack(f, picture, a);
    } catch (const RwError&) {
      RW_FUZZ_CHECK(false, "a found area cannot be read");
    }
    RW_FUZZ_CHECK(read == fa.digits, "a found area reads other digits than the finder's");
  }
  return 0;
}
