/*
 * Paints a number into an area's capture rectangle so that the area's own binarisation turns the
 * pixels back into the glyph patterns. The threshold and mask first yield one ink and one paper
 * colour, found with the same IsInkPixel test that MakeAreaCode's rules follow. The rectangle is
 * then filled with paper, and the digits and the closing delimiter are drawn over it in ink,
 * column by column.
 */
#include "measure/glyph_painter.h"

#include <algorithm>

#include "config/settings.h"
#include "measure/column_codes.h"
#include "platform/error.h"

namespace rw {

// The split is exact, so blue + 2 x green + red gives v again: 7 becomes green 1, red 3, blue 2.
uint32_t PixelOfBrightness(int v) {
  v = std::clamp(v, 0, 1020);
  // Green counts twice: take a quarter of v for it and share the rest between red and blue.
  // Only 1019 needs full green to keep red and blue within a byte.
  const int g = v == 1019 ? 255 : v / 4;
  const int rest = v - 2 * g;
  const int r = (rest + 1) / 2, b = rest / 2;
  return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
         static_cast<uint32_t>(b);
}

// Takes the brightest ink and the darkest paper. Threshold 100 with mask 200 gives 799 and 0,
// since 800 and up count as dark. Empty when one side has no brightness, as with threshold 0 and
// mask -1, where everything is ink.
std::optional<GlyphColours> ChooseGlyphColours(int32_t threshold, int32_t mask) {
  int ink = -1, paper = -1;
  for (int v = 1020; v >= 0 && ink < 0; --v) {
    if (IsInkPixel(v, threshold, mask)) ink = v;
  }
  for (int v = 0; v <= 1020 && paper < 0; ++v) {
    if (!IsInkPixel(v, threshold, mask)) paper = v;
  }
  if (ink < 0 || paper < 0) return std::nullopt;
  return GlyphColours{PixelOfBrightness(ink), PixelOfBrightness(paper)};
}

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

struct AreaClip {
  int left, top, right, bottom;  // right and bottom exclusive
};

// Draws one pattern with its left edge at image column x; returns the columns it covers.
int DrawPattern(Image& image, const AreaClip& clip, int64_t x, const std::string& pattern,
                const GlyphColours& colours) {
  const int columns = static_cast<int>(pattern.size() / 4);
  for (int c = 0; c < columns; ++c, ++x) {
    // Clipped columns still count in the result, so the caller's next glyph keeps its place.
    if (x < clip.left || x >= clip.right) continue;
    const size_t at = static_cast<size_t>(c) * 4;
    const int bits = (HexValue(pattern[at]) << 12) | (HexValue(pattern[at + 1]) << 8) |
                     (HexValue(pattern[at + 2]) << 4) | HexValue(pattern[at + 3]);
    for (int j = 0; j < 16; ++j) {
      const int y = clip.top + j;
      if (y >= clip.bottom) break;
      // Sets ink pixels only; the background must already be paper.
      if ((bits >> j) & 1) image.Set(static_cast<int>(x), y, colours.ink);
    }
  }
  return columns;
}

}  // namespace

// Three digits and a delimiter, each with 24-character patterns, take 4 x 6 = 24 columns.
int PaintedColumns(const SettingRecord& s, int area, int digit_count) {
  if (area < 0 || area >= kAreaCount) Raise(kErrSubscript);
  const auto& patterns = s.PatternCode[static_cast<size_t>(area)];
  // Every digit glyph of an area has the same width in the built-in table.
  const auto digit_columns = static_cast<int>(patterns[0].size() / 4);
  return digit_count * digit_columns + static_cast<int>(patterns[kDelimiterGlyph].size() / 4);
}

void PaintNumber(Image& image, const SettingRecord& s, int area, const std::string& digits,
                 int x_offset) {
  if (area < 0 || area >= kAreaCount) Raise(kErrSubscript);
  const auto a = static_cast<size_t>(area);
  // Checked before any pixel changes, and it keeps c - '0' within the digit patterns below.
  for (const char c : digits) {
    if (c < '0' || c > '9') Raise(kErrInvalidCall);
  }
  const auto colours = ChooseGlyphColours(s.BinaryThreshold[a], s.BinaryMask[a]);
  if (!colours) Raise(kErrInvalidCall);

  const CaptureRect& r = s.CaptureArea[a];
  // Summed in 64 bits so that a large sx plus ex cannot overflow before the image's edge limits
  // it.
  const AreaClip clip{std::max(r.sx, 0), std::max(r.sy, 0),
                      static_cast<int>(std::min<int64_t>(
                          static_cast<int64_t>(r.sx) + std::max(r.ex, 0), image.width)),
                      static_cast<int>(std::min<int64_t>(
                          static_cast<int64_t>(r.sy) + std::max(r.ey, 0), image.height))};
  for (int y = clip.top; y < clip.bottom; ++y) {
    for (int x = clip.left; x < clip.right; ++x) image.Set(x, y, colours->paper);
  }

  const auto& patterns = s.PatternCode[a];
  int64_t x = static_cast<int64_t>(r.sx) + x_offset;
  for (const char c : digits) {
    // Past the right edge neither later digits nor the delimiter could show.
    if (x >= clip.right) return;
    x += DrawPattern(image, clip, x, patterns[static_cast<size_t>(c - '0')], *colours);
  }
  if (x < clip.right) DrawPattern(image, clip, x, patterns[kDelimiterGlyph], *colours);
}

}  // namespace rw
