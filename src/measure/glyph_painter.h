#pragma once
// Draws numbers the way the game shows them: the digits' glyphs side by side and the
// delimiter glyph after them, in colours that an area's threshold and mask read back as
// exactly the stored patterns. The tests and the practice target window paint their screens
// with it.
#include <cstddef>  // image.h uses size_t
#include <cstdint>
#include <optional>
#include <string>

#include "platform/image.h"

namespace rw {

struct SettingRecord;

// Pixel values (0x00RRGGBB) for the set cells of a pattern and for everything else.
struct GlyphColours {
  uint32_t ink = 0;
  uint32_t paper = 0;
};

// A pixel whose brightness (blue + 2 x green + red) is v, 0..1020, as near grey as can be.
uint32_t PixelOfBrightness(int v);

// The brightest colour the threshold and mask read as ink and the darkest they read as
// background; nothing when one of the two does not exist.
std::optional<GlyphColours> ChooseGlyphColours(int32_t threshold, int32_t mask);

// Fills the area's capture rectangle (CaptureArea) of the image with the paper colour and
// draws the number's glyphs from PatternCode, then the delimiter glyph, from column x_offset
// of the area on, in the colours that the area's BinaryThreshold and BinaryMask read back as
// the patterns. Everything is clipped to the rectangle and the image. Raises error 5 for a
// character that is not a digit or for settings that no two colours satisfy, error 9 for an
// area outside 0..2.
void PaintNumber(Image& image, const SettingRecord& s, int area, const std::string& digits,
                 int x_offset = 0);

// Columns PaintNumber covers for a number of that many digits, the delimiter included.
int PaintedColumns(const SettingRecord& s, int area, int digit_count);

}  // namespace rw
