#include "config/settings.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "config/debug_log.h"
#include "core/program.h"
#include "platform/error.h"
#include "toolkit/utf.h"

namespace rw {

namespace {

// The game's digit glyphs (0..9) and the delimiter that ends a number (index 10), as column
// codes: one 4-digit hexadecimal code per pixel column, bit j = pixel row j from the top.
// In the money area the digit strokes are the clear bits.
const std::array<std::array<const char*, kGlyphCount>, kAreaCount> kBuiltInPatterns = {{
    {{"007C00FE00820082008200FE007C", "00000000000400FE00FE00000000",
      "00C400E600B200920092009E008C", "004400C600920092009200FE006C",
      "00300038002C002600FE00FE0020", "004E00DE00920092009200F20062",
      "007C00FE00920092009200F60064", "0002000200C200F2003A000E0006",
      "006C00FE00920092009200FE006C", "004C00DE00920092009200FE007C",
      "01FF01FF01FF0000000000000000"}},
    {{"007C008200820082007C", "0000000400FE00000000", "008400C200A20092008C",
      "0044008200920092006C", "00300028002400FE0020", "004E0092009200920062",
      "007C0092009200920064", "0002000200C20022001E", "006C009200920092006C",
      "004C009200920092007C", "000001FF010100000000"}},
    {{"01FF010100FE00FE00FE00FE0101", "01FF01FF00FD00FD000000FF00FF",
      "01FF007D00BE00DE00DE00EE00F1", "01FF017D00FE00EE00EE00EE0111",
      "01FF01CF01D701DB01DD000001DF", "01FF017000F600F600F600F6010E",
      "01FF010300F500F600F600F6010F", "01FF01FE00FE013E01CE01F201FC",
      "01FF011100EE00EE00EE00EE0111", "01FF01E100DE00DE00DE015E0181",
      "01FF01FF01FF01FF01FF00000000"}},
}};

}  // namespace

void ApplyGeneralDefaults(SettingRecord& s, const std::string& program_folder) {
  s.AutoStart = true;
  s.CaptureInterval = 6;
  s.BeepBeep = 0;
  s.SaveFolder = program_folder;
  s.SaveFile = "PayAdvice";
  s.SaveCsv = false;
  s.SaveDistance = true;
  s.Lag = 500;
  s.StartDelay = 15;
  s.StartUp[0] = false;
  s.StartUpPath[0].clear();
  s.StartUp[1] = false;
  s.StartUpPath[1].clear();
  s.StartUpDelay = 15;
  s.DoHLInterval = 1000;
  s.DoHLCheckExec = false;
  s.SaveFormat = ".png";
  s.Gesture = false;
  s.GestureTime = 500;
  s.MoneyScan = false;
  s.MoneyWait = 1500;
  s.Graph = true;
  s.GraphTimeScale = 20;
  s.GraphAveNum = 10;
}

void ApplyAreaDefaults(SettingRecord& s, ScreenMode mode) {
  // A windowed game sits below the title bar and right of the frame.
  const int32_t dx = mode == ScreenMode::kWindow ? 3 : 0;
  const int32_t dy = mode == ScreenMode::kWindow ? 22 : 0;
  s.CaptureArea[0] = {35 + dx, 578 + dy, 50, 9};
  s.CaptureArea[1] = {463 + dx, 570 + dy, 90, 9};
  s.CaptureArea[2] = {0 + dx, 269 + dy, 146, 9};
  s.BinaryThreshold = {188, 133, 223};
  s.BinaryMask = {34, -1, -1};
  s.PatternSize = {PatternDim{7, 9}, PatternDim{5, 9}, PatternDim{7, 9}};
  for (int area = 0; area < kAreaCount; ++area)
    for (int glyph = 0; glyph < kGlyphCount; ++glyph)
      s.PatternCode[area][glyph] = kBuiltInPatterns[area][glyph];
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
