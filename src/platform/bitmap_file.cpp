/*
 * Reads bitmap headers and writes 24-bit bitmap files byte by byte at fixed offsets, so neither
 * struct padding nor the machine's byte order shows in the result. The two parsers return the
 * fields as found and judge none of them. Writing builds up in steps: BitmapRowLength gives the
 * padded row size, Bmp24Headers puts it into the sizes, and EncodeBmp24 extends that header string
 * with the rows. No state is kept between calls.
 */
#include "platform/bitmap_file.h"

#include <bit>
#include <cstring>

namespace rw {

namespace {

// The bytes go through unsigned char because a plain char may be signed, and one of 0x80 or more
// would then fill the high bits with ones. Bytes 42 4D give 0x4D42, which is 19778.
uint16_t Le16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                               (static_cast<unsigned char>(b[at + 1]) << 8));
}
uint32_t Le32(std::string_view b, size_t at) {
  // Each byte is widened to 32 unsigned bits before its shift; as an int, a top byte of 0x80 or
  // more would reach the sign bit.
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}
int32_t LeS32(std::string_view b, size_t at) {
  const uint32_t u = Le32(b, at);
  int32_t s;
  // Copies the bit pattern unchanged, so FF FF FF FF reads as -1.
  std::memcpy(&s, &u, sizeof s);
  return s;
}

void Put16(char* p, uint16_t v) {
  p[0] = static_cast<char>(v & 0xFF);
  p[1] = static_cast<char>(v >> 8);
}
void Put32(char* p, uint32_t v) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p, &v, sizeof v);  // one store
  } else {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  }
}

// 96 dots per inch in dots per metre, what Windows writes for a screen picture.
constexpr uint32_t kScreenPelsPerMeter = 3780;

}  // namespace

BitmapFileHeader ParseBitmapFileHeader(std::string_view b) {
  BitmapFileHeader h;
  h.type = Le16(b, 0);
  h.file_size = Le32(b, 2);
  h.reserved1 = Le16(b, 6);
  h.reserved2 = Le16(b, 8);
  h.pixel_offset = Le32(b, 10);
  return h;
}

BitmapInfoHeader ParseBitmapInfoHeader(std::string_view b) {
  BitmapInfoHeader h;
  h.size = Le32(b, 0);
  h.width = LeS32(b, 4);
  h.height = LeS32(b, 8);
  h.planes = Le16(b, 12);
  h.bit_count = Le16(b, 14);
  h.compression = Le32(b, 16);
  h.image_size = Le32(b, 20);
  h.x_pels_per_meter = LeS32(b, 24);
  h.y_pels_per_meter = LeS32(b, 28);
  h.colours_used = Le32(b, 32);
  h.colours_important = Le32(b, 36);
  return h;
}

int64_t BitmapRowLength(int64_t width, int64_t bit_count) {
  if (width <= 0 || bit_count <= 0) return 0;
  // Three pixels of 24 bits are 72 bits: (72 + 31) / 32 = 3 words, so 12 bytes, of which 9 are
  // pixels and 3 padding.
  return (bit_count * width + 31) / 32 * 4;
}

std::string Bmp24Headers(int64_t width, int64_t height) {
  // One side of 0 or below makes both 0, so the headers never promise rows that do not follow.
  const int64_t w = width > 0 && height > 0 ? width : 0;
  const int64_t h = w > 0 ? height : 0;
  const int64_t pixel_bytes = BitmapRowLength(w, 24) * h;
  // The zero fill already supplies the fields not written below: the reserved ones, the
  // compression (0 is uncompressed) and the colour counts.
  std::string out(kBitmapPlainPixelOffset, '\0');
  char* p = out.data();
  Put16(p + 0, kBitmapFileType);
  Put32(p + 2, static_cast<uint32_t>(kBitmapPlainPixelOffset + pixel_bytes));
  Put32(p + 10, kBitmapPlainPixelOffset);
  char* info = p + kBitmapFileHeaderSize;
  Put32(info + 0, static_cast<uint32_t>(kBitmapInfoHeaderSize));
  Put32(info + 4, static_cast<uint32_t>(w));
  Put32(info + 8, static_cast<uint32_t>(h));
  Put16(info + 12, 1);
  Put16(info + 14, 24);
  Put32(info + 20, static_cast<uint32_t>(pixel_bytes));
  Put32(info + 24, kScreenPelsPerMeter);
  Put32(info + 28, kScreenPelsPerMeter);
  return out;
}

std::string EncodeBmp24(const Image& image) {
  const int64_t w = image.empty() ? 0 : image.width;
  const int64_t h = image.empty() ? 0 : image.height;
  const int64_t row = BitmapRowLength(w, 24);
  const int64_t pixel_bytes = row * h;
  std::string out = Bmp24Headers(w, h);
  // The pointer is taken only after this resize, which may move the buffer. The added zeros become
  // the row padding.
  out.resize(kBitmapPlainPixelOffset + static_cast<size_t>(pixel_bytes), '\0');
  char* p = out.data();

  // Stored row r is screen row h - 1 - r. Four pixels make three little-endian words (blue,
  // green, red of each in turn), stored whole; the last pixels of a row go byte by byte and
  // the row padding stays 0.
  for (int64_t r = 0; r < h; ++r) {
    char* dst = p + kBitmapPlainPixelOffset + r * row;
    const uint32_t* src = image.pixels.data() + static_cast<size_t>((h - 1 - r) * w);
    int64_t x = 0;
    // With a width of 5, one pass stores 12 bytes, the loop below adds 3, and 1 padding byte
    // completes the 16-byte row.
    for (; x + 4 <= w; x += 4, dst += 12) {
      const uint32_t a = src[x], b = src[x + 1], c = src[x + 2], d = src[x + 3];
      // The mask drops a's unused top byte; the shift keeps only b's blue.
      Put32(dst, (a & 0xFFFFFF) | (b << 24));
      Put32(dst + 4, ((b >> 8) & 0xFFFF) | (c << 16));
      Put32(dst + 8, ((c >> 16) & 0xFF) | (d << 8));
    }
    for (; x < w; ++x, dst += 3) {
      const uint32_t px = src[x];
      dst[0] = static_cast<char>(px & 0xFF);
      dst[1] = static_cast<char>((px >> 8) & 0xFF);
      dst[2] = static_cast<char>((px >> 16) & 0xFF);
    }
  }
  return out;
}

}  // namespace rw
