/*
 * Turns the bytes of a picture file into an Image whose pixels are 0x00RRGGBB, top row first.
 * DecodePicture looks at the leading bytes and hands the file to DecodeBmp or to the PNG decoder
 * it was given. DecodeBmp lets the bitmap reader check the headers and find the rows, then accepts
 * only the pixel layouts its copying loop understands. Whoever gives up fills `problem` before
 * returning nothing, so callers can print it straight away.
 */
#include "picture_file.h"

#include <cstdint>
#include <string_view>

#include "capture/capture_file.h"
#include "platform/bitmap_file.h"

namespace rw {

namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
// The bit fields of a 32-bit bitmap whose pixels are blue, green, red and an unused byte; they
// follow a 40-byte info header, and lie at the same place inside the longer ones.
constexpr size_t kBitfieldsAt = kBitmapFileHeaderSize + kBitmapInfoHeaderSize;

// The caller makes sure that four bytes exist from `at` on. Each byte passes through unsigned
// char, since a negative char would otherwise fill the higher bits with ones.
uint32_t Le32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}

bool PlainBgrxBitfields(std::string_view bytes) {
  // Three masks of four bytes each: red, green, blue, in that order.
  if (bytes.size() < kBitfieldsAt + 12) return false;
  return Le32(bytes, kBitfieldsAt) == 0x00FF0000 && Le32(bytes, kBitfieldsAt + 4) == 0x0000FF00 &&
         Le32(bytes, kBitfieldsAt + 8) == 0x000000FF;
}

}  // namespace

std::optional<Image> DecodeBmp(const std::string& bytes, std::string& problem) {
  BitmapFileHeader file_header;
  BitmapInfoHeader info;
  BitmapRows rows;
  // An info header shorter than 40 bytes lays out its fields differently and is refused along with
  // broken files.
  if (ReadBitmapBytes(bytes, file_header, info, rows) != kBitmapRead ||
      info.size < kBitmapInfoHeaderSize) {
    problem = "is a damaged BMP picture";
    return std::nullopt;
  }
  const bool plain = info.compression == kBiRgb;
  const bool fields = info.compression == kBiBitfields && PlainBgrxBitfields(bytes);
  if (!(info.bit_count == 24 && plain) && !(info.bit_count == 32 && (plain || fields))) {
    problem = "is not a 24-bit or 32-bit BMP picture";
    return std::nullopt;
  }
  const int width = info.width;
  // info.height is negative for a top-down bitmap, so the count comes from the rows.
  const int height = rows.row_count();
  const size_t step = info.bit_count / 8;
  // A positive height stores the bottom row first.
  const bool bottom_up = info.height > 0;
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    // With 600 rows stored bottom-up, y = 0 takes stored row 599 and y = 599 takes row 0.
    const unsigned char* row = rows.Row(bottom_up ? height - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      const unsigned char* p = row + static_cast<size_t>(x) * step;
      // Bytes 40 30 20 (hexadecimal) become 0x203040; the fourth byte of a 32-bit pixel is left
      // out.
      image.Set(x, y,
                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0]);
    }
  }
  return image;
}

std::optional<Image> DecodePicture(const std::string& bytes, const PngDecoder& png,
                                   std::string& problem) {
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return DecodeBmp(bytes, problem);
  // substr shortens itself to what is there, so a file of fewer than eight bytes simply compares
  // unequal.
  if (std::string_view(bytes).substr(0, kPngSignature.size()) == kPngSignature) {
    if (!png) {
      problem = "is a PNG picture, which only the Windows build reads (save it as BMP)";
      return std::nullopt;
    }
    std::optional<Image> image = png(bytes);
    if (!image || image->empty()) {
      problem = "is a damaged PNG picture";
      return std::nullopt;
    }
    return image;
  }
  problem = "is not a BMP or PNG picture";
  return std::nullopt;
}

}  // namespace rw
