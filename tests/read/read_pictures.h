#pragma once
// Pictures of the game for ratewright-read's tests, painted with the game's glyphs, and the
// bitmap files they are written as: 24-bit as the program writes them, 32-bit as other
// programs do (bottom-up or top-down, plain or with bit fields); and PNG files as any encoder
// writes them (8-bit RGB, the image data in stored deflate blocks).
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

// A 24-bit bitmap file as EncodeBmp24 writes it, its rows stored top-down (a negative height).
inline std::string EncodeBmp24TopDown(const Image& image) {
  const std::string bottom_up = EncodeBmp24(image);
  std::string b = bottom_up;
  Put32(b, 22, static_cast<uint32_t>(-image.height));
  const size_t row = static_cast<size_t>(BitmapRowLength(image.width, 24));
  const size_t rows = static_cast<size_t>(image.height);
  for (size_t r = 0; r < rows; ++r)
    b.replace(kBitmapPlainPixelOffset + r * row, row, bottom_up,
              kBitmapPlainPixelOffset + (rows - 1 - r) * row, row);
  return b;
}

inline void PutBe32(std::string& b, uint32_t v) {
  for (int i = 3; i >= 0; --i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline uint32_t PngCrc(std::string_view bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (const char ch : bytes) {
    c ^= static_cast<unsigned char>(ch);
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

// One chunk: its length, type and data, and the checksum of type and data.
inline std::string PngChunk(const std::string& type, const std::string& data) {
  std::string chunk;
  PutBe32(chunk, static_cast<uint32_t>(data.size()));
  chunk += type + data;
  PutBe32(chunk, PngCrc(type + data));
  return chunk;
}

// A PNG file of the image: 8-bit RGB, no filter, one IDAT chunk of stored deflate blocks.
inline std::string EncodePng(const Image& image) {
  std::string raw;
  for (int y = 0; y < image.height; ++y) {
    raw.push_back('\0');  // no filter
    for (int x = 0; x < image.width; ++x) {
      const uint32_t p = image.At(x, y);
      raw.push_back(static_cast<char>((p >> 16) & 0xFF));
      raw.push_back(static_cast<char>((p >> 8) & 0xFF));
      raw.push_back(static_cast<char>(p & 0xFF));
    }
  }
  std::string z = "\x78\x01";
  size_t at = 0;
  do {
    const size_t n = std::min<size_t>(raw.size() - at, 65535);
    const bool last = at + n == raw.size();
    z.push_back(last ? '\1' : '\0');
    z.push_back(static_cast<char>(n & 0xFF));
    z.push_back(static_cast<char>(n >> 8));
    z.push_back(static_cast<char>(~n & 0xFF));
    z.push_back(static_cast<char>((~n >> 8) & 0xFF));
    z.append(raw, at, n);
    at += n;
  } while (at < raw.size());
  uint32_t a = 1, b = 0;
  for (const char ch : raw) {
    a = (a + static_cast<unsigned char>(ch)) % 65521;
    b = (b + a) % 65521;
  }
  PutBe32(z, (b << 16) | a);
  std::string ihdr;
  PutBe32(ihdr, static_cast<uint32_t>(image.width));
  PutBe32(ihdr, static_cast<uint32_t>(image.height));
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
  return std::string("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr) + PngChunk("IDAT", z) +
         PngChunk("IEND", "");
}

}  // namespace rw::read_test
