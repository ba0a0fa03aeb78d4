#pragma once
// The shared pixel buffer of the capture areas and their column codes.
#include <array>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/capture_areas.h"
#include "platform/error.h"

namespace rw {

// Brightness cells indexed [area][x][y]; an index outside the shape raises error 9. The cells of
// one column (one area, one x) are contiguous, so a column can be read through one pointer.
class PixelArray3 {
 public:
  // Gives the array a new shape with every cell 0. Negative sizes raise error 9; a shape too
  // large to hold raises error 7. On failure the old shape and contents stay as they were.
  void Shape(int areas, int nx, int ny) {
    if (areas < 0 || nx < 0 || ny < 0) Raise(kErrSubscript);
    const auto a = static_cast<uint64_t>(areas), x = static_cast<uint64_t>(nx),
               y = static_cast<uint64_t>(ny);
    constexpr uint64_t kLimit = std::numeric_limits<size_t>::max() / sizeof(int32_t);
    // Each factor is below 2^31, so a * x fits in 62 bits; only the last product can overflow.
    if (x != 0 && y != 0 && a * x > kLimit / y) Raise(kErrOutOfMemory);
    std::vector<int32_t> cells;
    try {
      cells.assign(static_cast<size_t>(a * x * y), 0);
    } catch (const std::bad_alloc&) {
      Raise(kErrOutOfMemory);
    } catch (const std::length_error&) {
      Raise(kErrOutOfMemory);
    }
    cells_.swap(cells);
    areas_ = areas;
    nx_ = nx;
    ny_ = ny;
  }
  int Areas() const { return areas_; }
  int SizeX() const { return nx_; }
  int SizeY() const { return ny_; }
  int32_t& At(int a, int x, int y) { return cells_[Index(a, x, y)]; }
  int32_t At(int a, int x, int y) const { return cells_[Index(a, x, y)]; }
  // The cells (a, x, 0) .. (a, x, rows - 1); raises error 9 unless all of them exist.
  const int32_t* Column(int a, int x, int rows) const {
    if (rows <= 0) return nullptr;
    return &cells_[Index(a, x, rows - 1) - static_cast<size_t>(rows - 1)];
  }
  int32_t* Column(int a, int x, int rows) {
    if (rows <= 0) return nullptr;
    return &cells_[Index(a, x, rows - 1) - static_cast<size_t>(rows - 1)];
  }

 private:
  size_t Index(int a, int x, int y) const {
    if (a < 0 || a >= areas_ || x < 0 || x >= nx_ || y < 0 || y >= ny_) Raise(kErrSubscript);
    return (static_cast<size_t>(a) * static_cast<size_t>(nx_) + static_cast<size_t>(x)) *
               static_cast<size_t>(ny_) +
           static_cast<size_t>(y);
  }
  int areas_ = 0, nx_ = 0, ny_ = 0;
  std::vector<int32_t> cells_;
};

struct CaptureData {
  PixelArray3 CapturePixels;
  std::array<std::string, kAreaCount> AreaCode;
};

}  // namespace rw
