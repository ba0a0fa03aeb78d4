// The capture file as anything may have left it: its bytes are read as ReadBitmapFile reads
// Capture.bmp, and BitmapToPixels takes the capture areas from it, as the capture does, in two
// layouts (the compact one of the seeds, and by the file's length the default full-screen or
// window areas or areas at the image's own edges); the areas read go on through MakeAreaCode and
// RecognizeArea.
// A file is either refused (-4) or every row it claims lies inside its bytes; an area either
// fills its cells with brightness 0..1020 or stops with error 9.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "capture/capture_file.h"
#include "config/settings.h"
#include "fuzz_check.h"
#include "fuzz_program.h"
#include "measure/column_codes.h"
#include "measure/recognition.h"
#include "platform/bitmap_file.h"
#include "platform/error.h"

namespace rw::fuzz {
namespace {

using Layout = std::array<CaptureRect, kAreaCount>;

// s is scratch space (a local SettingRecord trips clang 14's constant evaluator).
std::vector<Layout> Layouts(SettingRecord& s, const BitmapInfoHeader& info) {
  std::vector<Layout> layouts;
  UseCompactAreas(s);
  layouts.push_back(s.CaptureArea);
  ApplyAreaDefaults(s, ScreenMode::kFullScreen);
  layouts.push_back(s.CaptureArea);
  ApplyAreaDefaults(s, ScreenMode::kWindow);
  layouts.push_back(s.CaptureArea);
  // The whole image, its last pixel, and one column more than it has.
  const int32_t w = info.width;
  const int32_t h = info.height == INT32_MIN ? INT32_MAX
                    : info.height < 0        ? -info.height
                                             : info.height;
  layouts.push_back({CaptureRect{0, 0, w, h}, CaptureRect{w - 1, h - 1, 1, 1},
                     CaptureRect{0, 0, w == INT32_MAX ? w : w + 1, 1}});
  return layouts;
}

void ReadAreas(FuzzProgram& f, const Layout& layout, const BitmapRows& rows,
               const BitmapInfoHeader& info) {
  Program& prog = f.prog;
  prog.SettingData.CaptureArea = layout;
  SecurePixels(prog);
  for (int a = 0; a < kAreaCount; ++a) {
    const CaptureRect& r = layout[static_cast<size_t>(a)];
    try {
      BitmapToPixels(prog.capture.CapturePixels, a, r, rows, info);
    } catch (const RwError& e) {
      RW_FUZZ_CHECK(e.code() == kErrSubscript, "an area outside the image fails otherwise than 9");
      continue;
    }
    for (int x = 0; x < r.ex; ++x) {
      const int32_t* column = prog.capture.CapturePixels.Column(a, x, r.ey);
      for (int y = 0; y < r.ey; ++y)
        RW_FUZZ_CHECK(column[y] >= 0 && column[y] <= 1020, "brightness out of range");
    }
    MakeAreaCode(prog, a, r, prog.SettingData.BinaryThreshold[static_cast<size_t>(a)],
                 prog.SettingData.BinaryMask[static_cast<size_t>(a)]);
    RW_FUZZ_CHECK(prog.capture.AreaCode[static_cast<size_t>(a)].size() ==
                      4 * static_cast<size_t>(r.ex > 0 ? r.ex : 0),
                  "column code length");
    RecognizeArea(prog, a);
  }
}

}  // namespace
}  // namespace rw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rw;
  using namespace rw::fuzz;
  // One program for the whole run: every input sets the areas and reshapes the buffer.
  static FuzzProgram& f = *new FuzzProgram;
  ApplyAreaDefaults(f.prog.SettingData, ScreenMode::kFullScreen);

  // The reader of the file's bytes, in memory: ReadBitmapFile hands it the bytes the file
  // system read, and a round trip through a file for every input would cost more than all
  // that follows.
  BitmapFileHeader file_header;
  BitmapInfoHeader info_header;
  BitmapRows rows;
  const int result = ReadBitmapBytes(std::string(reinterpret_cast<const char*>(data), size),
                                     file_header, info_header, rows);
  if (result != kBitmapRead) {
    RW_FUZZ_CHECK(result == kBitmapBadFile, "a refused file gives another result than -4");
    return 0;
  }
  RW_FUZZ_CHECK(rows.row_count() > 0 && rows.row_length() > 0, "an accepted file has no rows");
  // The last byte of the last row the header claims must be in the file.
  static_cast<void>(rows.At(rows.row_count() - 1, rows.row_length() - 1));
  // The compact layout of the seeds for every file, and one of the others chosen by the file's
  // length: each file still meets every layout as the fuzzer changes its length, at half the
  // cost of reading all four every time.
  const auto scratch = std::make_unique<SettingRecord>();
  const std::vector<Layout> layouts = Layouts(*scratch, info_header);
  ReadAreas(f, layouts[0], rows, info_header);
  ReadAreas(f, layouts[1 + size % (layouts.size() - 1)], rows, info_header);
  return 0;
}
