/*
 * Recognises a picture file by its first bytes, holds its header to the size bounds and turns the
 * file into an Image. DecodePicture takes a whole file: it reads the head, then either decodes the
 * bitmap here or checks the PNG chunks and hands the bytes to the supplied decoder. A bitmap can
 * also be decoded in part: CheckBmp yields a layout, BmpRowsBlock turns picture rows into a byte
 * range, and DecodeBmpPart decodes the bytes of that range. The last two rely on the layout having
 * passed CheckBmp and test nothing themselves. Refusals come back as an empty optional with
 * `problem` set, apart from PngChunksIntact, which only answers yes or no.
 */
#include "picture_file.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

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
// A PNG file's signature, then its IHDR chunk: length 13, "IHDR", width, height, ...
constexpr size_t kPngIhdrAt = 8;
// The IHDR chunk in full: 8 bytes of length and type, 13 of data and 4 of checksum, so 33 bytes
// with the signature.
constexpr size_t kPngHeadBytes = kPngIhdrAt + 8 + 13 + 4;

constexpr const char* kDamagedBmp = "is a damaged BMP picture";
constexpr const char* kDamagedPng = "is a damaged PNG picture";

// The caller makes sure that at + 4 bytes exist. The cast to unsigned char keeps a byte of 0x80 or
// more from being sign-extended over the higher bits.
uint32_t Le32(std::string_view b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}

uint32_t Be32(std::string_view b, size_t at) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

bool PlainBgrxBitfields(std::string_view bytes) {
  if (bytes.size() < kBitfieldsAt + 12) return false;
  return Le32(bytes, kBitfieldsAt) == 0x00FF0000 && Le32(bytes, kBitfieldsAt + 4) == 0x0000FF00 &&
         Le32(bytes, kBitfieldsAt + 8) == 0x000000FF;
}

bool IsBmp(std::string_view bytes) {
  return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

// A file shorter than the signature gives a shorter substr, which compares unequal, so no length
// test is needed.
bool IsPng(std::string_view bytes) {
  return bytes.substr(0, kPngSignature.size()) == kPngSignature;
}

// The CRC-32 of PNG chunks (ISO 3309, the polynomial reflected), as a table of the bytes.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

// The register starts as all ones and is inverted at the end, as the PNG checksum requires;
// leaving out either step would make intact chunks fail.
uint32_t Crc32(std::string_view bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (const char ch : bytes) c = kCrcTable[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string PixelsProblem(int64_t width, int64_t height) {
  return "is a picture of " + std::to_string(width) + " x " + std::to_string(height) +
         " pixels, more than 100 million";
}

}  // namespace

std::optional<PictureHead> ReadPictureHead(std::string_view head, std::string& problem) {
  PictureHead out;
  if (IsBmp(head)) {
    if (head.size() < kBitmapFileHeaderSize + kBitmapInfoHeaderSize) {
      problem = kDamagedBmp;
      return std::nullopt;
    }
    const BitmapFileHeader fh = ParseBitmapFileHeader(head);
    const BitmapInfoHeader ih = ParseBitmapInfoHeader(head.substr(kBitmapFileHeaderSize));
    out.kind = PictureKind::kBmp;
    out.width = ih.width;
    out.height = ih.height;
    out.file_bytes = fh.file_size;
    // An info header shorter than 40 bytes has its fields laid out differently, so the width and
    // height parsed above would mean nothing.
    if (ih.size < kBitmapInfoHeaderSize || fh.file_size < kBitmapPlainPixelOffset) {
      problem = kDamagedBmp;
      return std::nullopt;
    }
  } else if (IsPng(head)) {
    if (head.size() < kPngHeadBytes || Be32(head, kPngIhdrAt) != 13 ||
        head.substr(kPngIhdrAt + 4, 4) != "IHDR") {
      problem = kDamagedPng;
      return std::nullopt;
    }
    out.kind = PictureKind::kPng;
    out.width = Be32(head, kPngIhdrAt + 8);
    out.height = Be32(head, kPngIhdrAt + 12);
  } else {
    problem = "is not a BMP or PNG picture";
    return std::nullopt;
  }
  // The fields are 64 bits wide, so even a stored height of -2147483648 can be negated. The bound
  // itself is allowed: 10000 x 10000 passes, 10001 x 10000 does not. A zero side passes too, as
  // the product is then 0.
  const int64_t w = out.width < 0 ? -out.width : out.width;
  const int64_t h = out.height < 0 ? -out.height : out.height;
  // Both below 2^32: the product fits.
  if (static_cast<uint64_t>(w) * static_cast<uint64_t>(h) > kMaxPicturePixels) {
    problem = PixelsProblem(w, h);
    return std::nullopt;
  }
  return out;
}

bool PngChunksIntact(std::string_view bytes) {
  if (!IsPng(bytes)) return false;
  size_t at = kPngSignature.size();
  bool first = true;
  // Twelve bytes are the least a chunk takes: length, type and checksum of 4 each. `at` never
  // passes the end, because a chunk's length is checked before it is stepped over, so the unsigned
  // subtraction cannot wrap.
  while (bytes.size() - at >= 12) {
    const uint32_t length = Be32(bytes, at);
    if (length > 0x7FFFFFFFu || bytes.size() - at - 12 < length) return false;
    const std::string_view type = bytes.substr(at + 4, 4);
    if (first && type != "IHDR") return false;
    first = false;
    // The checksum covers the type and the data but not the length field. For IHDR at 8 that is 17
    // bytes from 12, with the checksum at 29 and the next chunk at 33.
    if (Crc32(bytes.substr(at + 4, 4 + size_t{length})) != Be32(bytes, at + 8 + length))
      return false;
    at += 12 + size_t{length};
    // What follows the end (some programs leave bytes there) is no part of the picture.
    if (type == "IEND") return true;
  }
  return false;
}

std::optional<BmpLayout> CheckBmp(std::string_view head, uint64_t file_bytes,
                                  std::string& problem) {
  // The head is cut to the same size whether the caller passes a whole file or only its start, so
  // both get the same verdict.
  const std::optional<PictureHead> promised =
      ReadPictureHead(head.substr(0, kPictureHeadBytes), problem);
  if (!promised) return std::nullopt;
  // The size field must equal the real length exactly; a bitmap with extra bytes after its pixels
  // is refused as well as one cut short.
  if (promised->kind != PictureKind::kBmp || promised->file_bytes != file_bytes) {
    problem = kDamagedBmp;
    return std::nullopt;
  }
  BitmapFileHeader file_header;
  BitmapInfoHeader info;
  if (CheckBitmapBytes(head, file_bytes, file_header, info) != kBitmapRead ||
      info.size < kBitmapInfoHeaderSize) {
    problem = kDamagedBmp;
    return std::nullopt;
  }
  const bool plain = info.compression == kBiRgb;
  const bool bitfields = info.compression == kBiBitfields && PlainBgrxBitfields(head);
  // Bit fields are accepted only at 32 bits and only with the masks that match the byte order
  // DecodeBmpPart assumes.
  if (!(info.bit_count == 24 && plain) && !(info.bit_count == 32 && (plain || bitfields))) {
    problem = "is not a 24-bit or 32-bit BMP picture";
    return std::nullopt;
  }
  BmpLayout layout;
  // The header's bound holds both below 100 million.
  layout.width = static_cast<int>(info.width);
  layout.height = static_cast<int>(info.height < 0 ? -int64_t{info.height} : info.height);
  // A positive height stores the bottom row first.
  layout.bottom_up = info.height > 0;
  layout.pixel_bytes = info.bit_count / 8;
  layout.pixel_offset = file_header.pixel_offset;
  // Bitmap rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 16 bytes, not 15.
  layout.row_length = static_cast<uint64_t>(BitmapRowLength(info.width, info.bit_count));
  return layout;
}

// In a bottom-up file of 100 rows, top 10 and count 20 give first = 70: stored rows 70 to 89 hold
// picture rows 29 up to 10, still one unbroken block.
FileBlock BmpRowsBlock(const BmpLayout& layout, int top, int count) {
  const int first = layout.bottom_up ? layout.height - top - count : top;
  return {layout.pixel_offset + static_cast<uint64_t>(first) * layout.row_length,
          static_cast<uint64_t>(count) * layout.row_length};
}

// `rows` must hold at least height * row_length bytes, and x + width must not exceed the layout's
// width; neither is checked here. `height` is the block's row count, not the picture's: in a
// bottom-up block of 20 rows, picture row 0 comes from stored row 19.
Image DecodeBmpPart(const BmpLayout& layout, std::string_view rows, int x, int width, int height) {
  const auto* block = reinterpret_cast<const unsigned char*>(rows.data());
  const size_t step = layout.pixel_bytes;
  Image image(width, height);
  for (int j = 0; j < height; ++j) {
    // The block's rows in the order they are stored.
    const int stored = layout.bottom_up ? height - 1 - j : j;
    const unsigned char* row =
        block + static_cast<size_t>(stored) * layout.row_length + static_cast<size_t>(x) * step;
    for (int i = 0; i < width; ++i) {
      const unsigned char* p = row + static_cast<size_t>(i) * step;
      // Stored bytes 0x10, 0x20, 0x30 become 0x302010; the fourth byte of a 32-bit pixel is
      // skipped.
      image.Set(i, j,
                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0]);
    }
  }
  return image;
}

std::optional<Image> DecodeBmp(std::string bytes, std::string& problem) {
  const std::optional<BmpLayout> layout = CheckBmp(bytes, bytes.size(), problem);
  if (!layout) return std::nullopt;
  // All rows are asked for, so the block starts at the pixel offset whichever way the rows are
  // stored.
  const FileBlock rows = BmpRowsBlock(*layout, 0, layout->height);
  return DecodeBmpPart(*layout, std::string_view(bytes).substr(rows.offset, rows.length), 0,
                       layout->width, layout->height);
}

std::optional<Image> DecodePicture(std::string bytes, const PngDecoder& png, std::string& problem) {
  if (bytes.size() > kMaxPictureFileBytes) {
    problem = "is larger than 256 MB";
    return std::nullopt;
  }
  // The head is judged before any decoding, so a small file that promises a huge picture is
  // refused before an Image of that size is made.
  const std::optional<PictureHead> head =
      ReadPictureHead(std::string_view(bytes).substr(0, kPictureHeadBytes), problem);
  if (!head) return std::nullopt;
  if (head->kind == PictureKind::kBmp) return DecodeBmp(std::move(bytes), problem);
  // Checked before the decoder is looked for, so a damaged PNG is reported as damaged even in a
  // build that has no decoder.
  if (!PngChunksIntact(bytes)) {
    problem = kDamagedPng;
    return std::nullopt;
  }
  if (!png) {
    problem = "is a PNG picture, which only the Windows build reads (save it as BMP)";
    return std::nullopt;
  }
  std::optional<Image> image = png(bytes);
  // A decoder that returns an empty picture counts as having failed, so callers never receive one
  // from a PNG file.
  if (!image || image->empty()) {
    problem = kDamagedPng;
    return std::nullopt;
  }
  return image;
}

}  // namespace rw
