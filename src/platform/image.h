#pragma once
// A plain picture value: width x height pixels, 32-bit BGRX, rows top-down.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rw {

// Colours as the forms layer writes them: 0x00BBGGRR.
using Color = uint32_t;
constexpr Color Rgb(int r, int g, int b) {
  return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int ColorR(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int ColorG(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int ColorB(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

struct Image {
  int width = 0;
  int height = 0;
  // One uint32 per pixel, 0x00RRGGBB as in a 32-bit DIB (blue in the low byte).
  std::vector<uint32_t> pixels;

  Image() = default;
  Image(int w, int h, uint32_t fill = 0)
      : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}
  bool empty() const { return width <= 0 || height <= 0; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  void Set(int x, int y, uint32_t v) { pixels[static_cast<size_t>(y) * width + x] = v; }
  friend bool operator==(const Image&, const Image&) = default;
};

// Pixel value (0x00RRGGBB) of a forms-layer colour (0x00BBGGRR) and back.
constexpr uint32_t PixelOf(Color c) {
  return (static_cast<uint32_t>(ColorR(c)) << 16) | (static_cast<uint32_t>(ColorG(c)) << 8) |
         static_cast<uint32_t>(ColorB(c));
}
constexpr Color ColorOfPixel(uint32_t p) {
  return Rgb(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
             static_cast<int>(p & 0xFF));
}

}  // namespace rw
