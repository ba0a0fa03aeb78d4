#pragma once
// Windows bitmap files (.bmp) in portable code: the two headers as they lie in the file
// (little-endian, packed), and the 24-bit bottom-up writer the capture file and the BMP
// screenshots use.
#include <cstddef>  // image.h uses size_t
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/image.h"

namespace rw {

inline constexpr uint16_t kBitmapFileType = 19778;  // the letters "BM"
inline constexpr size_t kBitmapFileHeaderSize = 14;
inline constexpr size_t kBitmapInfoHeaderSize = 40;
// Where the pixels of a file without a colour table start: right after the two headers.
inline constexpr uint32_t kBitmapPlainPixelOffset = 54;

struct BitmapFileHeader {
  uint16_t type = 0;
  uint32_t file_size = 0;
  uint16_t reserved1 = 0;
  uint16_t reserved2 = 0;
  uint32_t pixel_offset = 0;
};

struct BitmapInfoHeader {
  uint32_t size = 0;
  int32_t width = 0;
  int32_t height = 0;  // > 0: rows stored bottom-up
  uint16_t planes = 0;
  uint16_t bit_count = 0;
  uint32_t compression = 0;
  uint32_t image_size = 0;
  int32_t x_pels_per_meter = 0;
  int32_t y_pels_per_meter = 0;
  uint32_t colours_used = 0;
  uint32_t colours_important = 0;
};

// The headers from their bytes; `bytes` must hold at least the header's size.
BitmapFileHeader ParseBitmapFileHeader(std::string_view bytes);
BitmapInfoHeader ParseBitmapInfoHeader(std::string_view bytes);

// Bytes of one stored pixel row: the bits of a row rounded up to whole 32-bit words,
// ((bit_count x width + 31) div 32) x 4. 0 for a width or bit count of 0 or below.
int64_t BitmapRowLength(int64_t width, int64_t bit_count);

// The 54 header bytes of a 24-bit bottom-up bitmap file of width x height pixels, as
// EncodeBmp24 writes them; the rows (BitmapRowLength(width, 24) bytes each) follow.
std::string Bmp24Headers(int64_t width, int64_t height);

// The image as a 24-bit bottom-up bitmap file: 54 bytes of headers, then the rows from the
// bottom screen row up, each pixel blue, green, red, each row padded to 4 bytes. The
// resolution fields say 96 dpi; the colour fields are 0. An empty image gives a 0 x 0 file.
std::string EncodeBmp24(const Image& image);

}  // namespace rw
