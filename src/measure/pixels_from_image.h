#pragma once
// Filling the pixel buffer from a picture of the whole screen: each cell of an area gets the
// brightness of the screen pixel at the area's origin plus (x, y).
#include <cstddef>  // image.h uses size_t
#include <cstdint>
#include <vector>

#include "platform/image.h"

namespace rw {

class Program;

// Brightness of a pixel 0x00RRGGBB: blue + 2 x green + red, 0 (black) to 1020 (white).
constexpr int32_t PixelBrightness(uint32_t pixel) {
  return static_cast<int32_t>(pixel & 0xFF) + 2 * static_cast<int32_t>((pixel >> 8) & 0xFF) +
         static_cast<int32_t>((pixel >> 16) & 0xFF);
}

// The brightness of every pixel of a picture, worked out once for all that reads it (the area
// finder, the digit learning); empty for a picture whose pixels do not match its size.
struct BrightnessMap {
  int width = 0;
  int height = 0;
  std::vector<int16_t> cells;  // row by row
  int At(int x, int y) const {
    return cells[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};
BrightnessMap MapBrightness(const Image& image);

// Writes the cells x < ex, y < ey of CapturePixels for one area (0..2) or, with -1, for areas
// 0, 1 and 2 in turn, from the screen image; other cells keep what they held. Rows are filled
// top to bottom, each left to right; the first pixel outside the image (or cell outside the
// buffer) raises error 9, and the cells written before it keep their new values.
void FillAreaPixels(Program& prog, const Image& screen, int area = -1);

}  // namespace rw
