#pragma once
// Binarisation of the capture areas: every pixel of an area is classified as ink or
// background, and each pixel column becomes four upper-case hexadecimal digits of its ink mask
// (bit j = row j from the top; rows below 15 do not show). The glyph patterns the recogniser
// looks for are written in the same format.
#include <cstdint>

namespace rw {

class Program;
struct CaptureRect;

// Whether a pixel of brightness v (blue + 2 x green + red, 0..1020) is ink under an area's
// threshold and mask, both given on the 0..255 scale of the settings. A negative mask means no
// mask; a mask above the threshold keeps only the band up to the mask; a mask at or below the
// threshold turns the dark pixels up to the mask into ink as well.
constexpr bool IsInkPixel(int64_t v, int64_t threshold, int64_t mask) {
  const int64_t t = 4 * threshold, m = 4 * mask;
  if (m < 0) return v >= t;
  if (t < m) return (v >= m ? 0 : v) >= t;
  return (v <= m ? 1020 : v) >= t;
}

// Replaces AreaCode[area] by the column code of the area's pixels in CapturePixels (the rect's
// ex columns and ey rows). A buffer smaller than the rect raises error 9 and leaves the code empty.
void MakeAreaCode(Program& prog, int area, const CaptureRect& rect, int32_t threshold,
                  int32_t mask);

}  // namespace rw
