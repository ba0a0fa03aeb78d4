#include "measure/column_codes.h"

#include <algorithm>

#include "core/program.h"
#include "platform/error.h"

namespace rw {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Appends the codes of all columns, with the ink test chosen once for the whole area.
template <typename InkTest>
void AppendColumnCodes(const PixelArray3& pixels, int area, int ex, int ey, InkTest is_ink,
                       std::string& out) {
  const int rows = std::min(ey, 16);
  out.resize(static_cast<size_t>(ex) * 4);
  char* dst = out.data();
  for (int x = 0; x < ex; ++x) {
    // Every row of the column must exist, the ones below 15 included.
    const int32_t* col = pixels.Column(area, x, ey);
    unsigned bits = 0;
    for (int y = 0; y < rows; ++y) {
      if (is_ink(col[y])) bits |= 1u << y;
    }
    dst[0] = kHexDigits[(bits >> 12) & 0xF];
    dst[1] = kHexDigits[(bits >> 8) & 0xF];
    dst[2] = kHexDigits[(bits >> 4) & 0xF];
    dst[3] = kHexDigits[bits & 0xF];
    dst += 4;
  }
}

}  // namespace

void MakeAreaCode(Program& prog, int area, const CaptureRect& rect, int32_t threshold,
                  int32_t mask) {
  if (area < 0 || area >= kAreaCount) Raise(kErrSubscript);
  std::string& code = prog.capture.AreaCode[static_cast<size_t>(area)];
  code.clear();
  const int ex = std::max(rect.ex, 0);
  const int ey = std::max(rect.ey, 0);
  if (ex == 0) return;
  // The settings are on the 0..255 scale, the pixels on 0..1020; 64 bits keep any setting exact.
  const int64_t t = 4 * static_cast<int64_t>(threshold);
  const int64_t m = 4 * static_cast<int64_t>(mask);
  try {
    if (m < 0) {
      AppendColumnCodes(
          prog.capture.CapturePixels, area, ex, ey, [t](int64_t v) { return v >= t; }, code);
    } else if (t < m) {
      AppendColumnCodes(
          prog.capture.CapturePixels, area, ex, ey,
          [t, m](int64_t v) { return v < m ? v >= t : 0 >= t; }, code);
    } else {
      AppendColumnCodes(
          prog.capture.CapturePixels, area, ex, ey,
          [t, m](int64_t v) { return v > m ? v >= t : 1020 >= t; }, code);
    }
  } catch (...) {
    // The code is stored only once it is complete.
    code.clear();
    throw;
  }
}

}  // namespace rw
