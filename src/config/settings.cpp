#include "config/settings.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "config/debug_log.h"
#include "config/setting_table.h"
#include "core/program.h"
#include "platform/error.h"
#include "toolkit/utf.h"

namespace rw {

void ApplyGeneralDefaults(SettingRecord& s, const std::string& program_folder) {
  for (const SettingRow& row : SettingRows()) {
    if (row.default_from == DefaultFrom::kAreaTable) continue;
    for (int i = 0; i < row.count; ++i) {
      switch (row.type) {
        case SettingType::kNumber:
          row.number(s, i) = row.default_number;
          break;
        case SettingType::kFlag:
          row.flag(s, i) = row.default_flag;
          break;
        case SettingType::kText:
          row.text(s, i) =
              row.default_from == DefaultFrom::kProgramFolder ? program_folder : row.default_text;
          break;
      }
    }
  }
}

void ApplyAreaDefaults(SettingRecord& s, ScreenMode mode) {
  for (int a = 0; a < kAreaCount; ++a) {
    const AreaRow& row = Area(a);
    // A windowed game sits below the title bar and right of the frame.
    s.CaptureArea[a] = mode == ScreenMode::kWindow ? row.window : row.full_screen;
    s.BinaryThreshold[a] = row.threshold;
    s.BinaryMask[a] = row.mask;
    s.PatternSize[a] = row.glyph;
    for (int glyph = 0; glyph < kGlyphCount; ++glyph) s.PatternCode[a][glyph] = row.patterns[glyph];
  }
}

std::string SaveFileProblem(const std::string& name) {
  bool refused = name.find("..") != std::string::npos;
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 ||
        std::string_view("\\/:<>\"|?*").find(c) != std::string_view::npos)
      refused = true;
  }
  if (refused) return "A file name cannot hold \\ / : .. < > \" | ? * or control characters.";
  if (Utf16Length(name) > kSaveFileLimit)
    return "A file name can be at most " + std::to_string(kSaveFileLimit) + " characters long.";
  return {};
}

namespace {

// The most cells the buffer may have (256 MB): three areas of 4,700 x 4,700 pixels, far more
// than the number strips of any screen. Areas claiming more come from a damaged or hand-edited
// configuration; they are refused like memory running out instead of taking gigabytes.
constexpr int64_t kMaxPixelCells = int64_t{1} << 26;

}  // namespace

void SecurePixels(Program& prog) {
  ErrorTrap trap(prog, "SecurePixels");
  trap.Run([&prog] {
    int64_t max_ex = std::numeric_limits<int64_t>::min();
    int64_t max_ey = std::numeric_limits<int64_t>::min();
    for (const CaptureRect& r : prog.SettingData.CaptureArea) {
      max_ex = std::max<int64_t>(max_ex, r.ex);
      max_ey = std::max<int64_t>(max_ey, r.ey);
    }
    // One cell more than the widest and tallest area need, as the buffer always had.
    if (max_ex >= std::numeric_limits<int>::max() || max_ey >= std::numeric_limits<int>::max())
      Raise(kErrOutOfMemory);
    if (max_ex >= 0 && max_ey >= 0 && (max_ex + 1) > kMaxPixelCells / kAreaCount / (max_ey + 1))
      Raise(kErrOutOfMemory);
    prog.capture.CapturePixels.Shape(kAreaCount, static_cast<int>(max_ex + 1),
                                     static_cast<int>(max_ey + 1));
  });
}

}  // namespace rw
