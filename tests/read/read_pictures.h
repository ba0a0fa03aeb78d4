#pragma once
// Pictures of the game for ratewright-read's tests, painted with the game's glyphs, and the
// bitmap files they are written as: 24-bit as the program writes them, 32-bit as other
// programs do (bottom-up or top-down, plain or with bit fields).
#include <array>
#include <cstdint>
#include <string>

#include "config/settings.h"
#include "measure/glyph_painter.h"
#include "platform/bitmap_file.h"
#include "platform/image.h"

namespace rw::read_test {

constexpr uint32_t kBackground = 0x203040;

struct Painted {
  int x, y;  // the first digit's column and the glyphs' top row
  const char* digits;
};

// A picture with the three numbers where the settings' areas expect them (first digit at the
// area's left edge).
inline Image PaintAtAreas(const SettingRecord& s, int width, int height,
                          const std::array<const char*, kAreaCount>& digits) {
  Image picture(width, height, kBackground);
  for (int a = 0; a < kAreaCount; ++a) {
    if (digits[static_cast<size_t>(a)] != nullptr)
      PaintNumber(picture, s, a, digits[static_cast<size_t>(a)]);
  }
  return picture;
}

// A picture with numbers at the given places, whatever the settings' areas say.
inline Image PaintAt(const SettingRecord& s, int width, int height,
                     const std::array<Painted, kAreaCount>& numbers) {
  Image picture(width, height, kBackground);
  for (int a = 0; a < kAreaCount; ++a) {
    const Painted& n = numbers[static_cast<size_t>(a)];
    if (n.digits == nullptr) continue;
    SettingRecord at = s;
    at.CaptureArea[static_cast<size_t>(a)] = {
        n.x, n.y, PaintedColumns(s, a, static_cast<int>(std::string(n.digits).size())), 9};
    PaintNumber(picture, at, a, n.digits);
  }
  return picture;
}

inline void Put16(std::string& b, size_t at, uint32_t v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& b, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 32-bit bitmap file: blue, green, red and an unused byte per pixel.
inline std::string EncodeBmp32(const Image& image, bool top_down, bool bitfields) {
  const size_t offset = bitfields ? 66 : 54;
  const size_t row = static_cast<size_t>(image.width) * 4;
  std::string b(offset + row * static_cast<size_t>(image.height), '\0');
  Put16(b, 0, kBitmapFileType);
  Put32(b, 2, static_cast<uint32_t>(b.size()));
  Put32(b, 10, static_cast<uint32_t>(offset));
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<uint32_t>(image.width));
  Put32(b, 22, static_cast<uint32_t>(top_down ? -image.height : image.height));
  Put16(b, 26, 1);
  Put16(b, 28, 32);
  Put32(b, 30, bitfields ? 3 : 0);
  if (bitfields) {
    Put32(b, 54, 0x00FF0000);
    Put32(b, 58, 0x0000FF00);
    Put32(b, 62, 0x000000FF);
  }
  for (int y = 0; y < image.height; ++y) {
    const size_t stored = static_cast<size_t>(top_down ? y : image.height - 1 - y);
    for (int x = 0; x < image.width; ++x)
      Put32(b, offset + stored * row + static_cast<size_t>(x) * 4, image.At(x, y) | 0xFF000000u);
  }
  return b;
}

}  // namespace rw::read_test
