/*
 * Turns screen pixels into brightness numbers, either a whole picture into a map of its own or the
 * rectangles of the capture areas into the program's CapturePixels buffer. The rectangles come
 * from the settings. Each area is copied by a fast path when everything is in range, and otherwise
 * cell by cell up to the first failure.
 */
#include "measure/pixels_from_image.h"

#include <algorithm>

#include "core/program.h"
#include "platform/error.h"

namespace rw {

// A picture whose pixel count does not match its size gives a map of size 0 x 0 without cells, so
// callers must look at the size before using At.
BrightnessMap MapBrightness(const Image& image) {
  BrightnessMap map;
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
    return map;
  map.width = image.width;
  map.height = image.height;
  map.cells.resize(image.pixels.size());
  // The largest brightness, 1020, fits the 16-bit cell.
  for (size_t i = 0; i < image.pixels.size(); ++i)
    map.cells[i] = static_cast<int16_t>(PixelBrightness(image.pixels[i]));
  return map;
}

namespace {

void FillOneArea(PixelArray3& pixels, const Image& screen, int area, const CaptureRect& r) {
  if (r.ex <= 0 || r.ey <= 0) return;
  // Added in 64 bits, so that a far origin plus a large extent cannot overflow and pass the range
  // check.
  const int64_t right = static_cast<int64_t>(r.sx) + r.ex;
  const int64_t bottom = static_cast<int64_t>(r.sy) + r.ey;
  const bool whole_image =
      screen.pixels.size() == static_cast<size_t>(std::max(screen.width, 0)) *
                                  static_cast<size_t>(std::max(screen.height, 0));
  // These conditions must cover every case in which the loop below would fail, as the fast path
  // checks nothing itself.
  if (whole_image && r.sx >= 0 && r.sy >= 0 && right <= screen.width && bottom <= screen.height &&
      r.ex <= pixels.SizeX() && r.ey <= pixels.SizeY() && area < pixels.Areas()) {
    // Everything is in range: fill column by column without further checks.
    for (int x = 0; x < r.ex; ++x) {
      // The buffer is filled along a column while the picture is stored by rows, hence the step of
      // one screen width per y.
      int32_t* col = pixels.Column(area, x, r.ey);
      const uint32_t* src = screen.pixels.data() +
                            static_cast<size_t>(r.sy) * static_cast<size_t>(screen.width) +
                            static_cast<size_t>(r.sx + x);
      for (int y = 0; y < r.ey; ++y, src += screen.width) col[y] = PixelBrightness(*src);
    }
    return;
  }
  // Some pixel or cell is missing: fill in the order that decides which cells are written
  // before the failure.
  for (int y = 0; y < r.ey; ++y) {
    for (int x = 0; x < r.ex; ++x) {
      const int64_t sx = static_cast<int64_t>(r.sx) + x;
      const int64_t sy = static_cast<int64_t>(r.sy) + y;
      if (sx < 0 || sy < 0 || sx >= screen.width || sy >= screen.height) Raise(kErrSubscript);
      const auto index =
          static_cast<size_t>(sy) * static_cast<size_t>(screen.width) + static_cast<size_t>(sx);
      // Needed besides the check of the coordinates, because a picture may hold fewer pixels than
      // its width and height promise.
      if (index >= screen.pixels.size()) Raise(kErrSubscript);
      pixels.At(area, x, y) = PixelBrightness(screen.pixels[index]);
    }
  }
}

}  // namespace

void FillAreaPixels(Program& prog, const Image& screen, int area) {
  // A failure in one area ends the run: the areas before it stay filled and those after it are not
  // touched.
  if (area == -1) {
    for (int a = 0; a < kAreaCount; ++a)
      FillOneArea(prog.capture.CapturePixels, screen, a,
                  prog.SettingData.CaptureArea[static_cast<size_t>(a)]);
    return;
  }
  if (area < 0 || area >= kAreaCount) Raise(kErrSubscript);
  FillOneArea(prog.capture.CapturePixels, screen, area,
              prog.SettingData.CaptureArea[static_cast<size_t>(area)]);
}

}  // namespace rw
