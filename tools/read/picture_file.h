#pragma once
// The pictures ratewright-read takes: Windows bitmaps of 24 or 32 bits per pixel, read with the
// program's own bitmap reader, and PNG files through a decoder the platform supplies (GDI+ on
// Windows; natively none).
//
// Every picture is held within bounds before it is decoded: a file of at most 256 MB and a
// picture of at most 100 million pixels, as its header says. A bitmap's header must agree with
// the file (its size field is the file's length, its rows lie inside it) and a PNG file's
// chunks must be whole with their checksums right.
#include <cstddef>  // image.h uses size_t
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/image.h"

namespace rw {

inline constexpr uint64_t kMaxPictureFileBytes = uint64_t{256} << 20;
inline constexpr uint64_t kMaxPicturePixels = 100'000'000;
// The first bytes of a file that tell what picture it holds: a bitmap's two headers and bit
// fields, a PNG file's signature and IHDR chunk.
inline constexpr size_t kPictureHeadBytes = 4096;

// Decodes the bytes of a PNG file; nothing when they are not a picture it can read.
using PngDecoder = std::function<std::optional<Image>(const std::string& bytes)>;

enum class PictureKind { kBmp, kPng };

// What a picture file's first bytes say of it.
struct PictureHead {
  PictureKind kind = PictureKind::kBmp;
  int64_t width = 0;
  int64_t height = 0;  // as stored: a bitmap's may be negative (rows top-down)
  // The file's whole length as the header gives it (a bitmap's size field); 0 where the header
  // does not say (PNG).
  uint64_t file_bytes = 0;
};

// The head of a picture file (its first kPictureHeadBytes bytes, or all of a shorter file).
// Nothing, with `problem` set to what the message says after the file's name, for a file that
// is no BMP or PNG picture, whose header is damaged, or that promises more pixels than the
// bound: "is not a BMP or PNG picture", "is a damaged BMP picture",
// "is a picture of 20000 x 20000 pixels, more than 100 million", ...
std::optional<PictureHead> ReadPictureHead(std::string_view head, std::string& problem);

// Whether the bytes are a PNG file whose chunks are whole, each with its checksum right, from
// the signature through IHDR first to IEND (what follows IEND is not looked at).
bool PngChunksIntact(std::string_view bytes);

// The picture of a file's bytes, told apart by their first bytes (not by the file's name),
// within the bounds above. On failure returns nothing and sets `problem` as ReadPictureHead
// does, or to "is larger than 256 MB".
std::optional<Image> DecodePicture(std::string bytes, const PngDecoder& png, std::string& problem);

// A bitmap file's picture, rows top-down: 24 bits per pixel (blue, green, red) or 32 (blue,
// green, red and an unused byte; uncompressed or with exactly those bit fields), stored bottom-up
// or top-down. Nothing for anything else, with `problem` set as above.
std::optional<Image> DecodeBmp(std::string bytes, std::string& problem);

// A bitmap that DecodeBmp takes, and where its pixels lie in the file: what decoding a part of
// its picture needs, with only that part's rows read.
struct BmpLayout {
  int width = 0;
  int height = 0;  // the picture's rows, whichever way they are stored
  bool bottom_up = true;
  size_t pixel_bytes = 3;  // 3 or 4
  uint64_t pixel_offset = 0;
  uint64_t row_length = 0;  // a stored row's bytes, padding included
};

// DecodeBmp's checks of a bitmap file from its head (its first kPictureHeadBytes bytes, or all
// of a shorter file) and its length alone: the layout where DecodeBmp would decode the file,
// nothing with the same `problem` where it would refuse it.
std::optional<BmpLayout> CheckBmp(std::string_view head, uint64_t file_bytes, std::string& problem);

// A run of the file's bytes.
struct FileBlock {
  uint64_t offset = 0;
  uint64_t length = 0;
};

// The bytes of the stored rows that hold the picture's rows top .. top + count - 1 (counted from
// its top, 0 <= top, top + count <= height): one block, whole rows, inside the file CheckBmp
// accepted.
FileBlock BmpRowsBlock(const BmpLayout& layout, int top, int count);

// The part of the picture of width x height pixels from column x of its rows y .. y + height - 1,
// wholly inside it, as a picture of its own (rows top-down): DecodeBmp's pixels there. `rows`
// holds the block BmpRowsBlock gives for those rows.
Image DecodeBmpPart(const BmpLayout& layout, std::string_view rows, int x, int width, int height);

}  // namespace rw
