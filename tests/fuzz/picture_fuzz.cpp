// A screenshot file as anything may have left it, read by ratewright-read: the head of its
// bytes tells the picture and its bounds, a bitmap is decoded with the program's own reader, a
// PNG file's chunks and checksums are checked (the build has no PNG decoder), and the tool
// reads the three areas of what it decoded, the file's length told or not (a pipe); a bitmap
// read in place (only the rows of its areas) reads as read whole.
// A picture is refused with exit 2 and one line, or decoded within the bounds: at most 100
// million pixels, the bitmap's size field its file's length; the tool never reads more than
// the head and what the head promises.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "picture_file.h"
#include "read_tool.h"

namespace rw::fuzz {
namespace {

void CheckDecoded(const std::string& bytes) {
  std::string problem;
  const std::optional<PictureHead> head =
      ReadPictureHead(std::string_view(bytes).substr(0, kPictureHeadBytes), problem);
  RW_FUZZ_CHECK(head.has_value() == problem.empty(), "a head refused without a reason");
  const bool chunks = PngChunksIntact(bytes);
  problem.clear();
  const std::optional<Image> image = DecodePicture(bytes, nullptr, problem);
  if (!image) {
    RW_FUZZ_CHECK(!problem.empty(), "a picture refused without a reason");
    return;
  }
  // Natively only bitmaps are decoded.
  RW_FUZZ_CHECK(head && head->kind == PictureKind::kBmp && !chunks, "a PNG file decoded");
  RW_FUZZ_CHECK(head->file_bytes == bytes.size(), "a bitmap decoded whose size field is wrong");
  const int64_t w = head->width;
  const int64_t h = head->height < 0 ? -head->height : head->height;
  RW_FUZZ_CHECK(image->width == w && image->height == h, "the picture is not the header's");
  RW_FUZZ_CHECK(static_cast<uint64_t>(w) * static_cast<uint64_t>(h) <= kMaxPicturePixels,
                "a picture over 100 million pixels");
  RW_FUZZ_CHECK(image->pixels.size() == static_cast<size_t>(w * h), "pixels missing");
}

void CheckTool(const std::string& bytes, bool length_told) {
  uint64_t most_read = 0;
  ReadToolHost host;
  host.read_file = [&](const std::string&, uint64_t limit) {
    most_read = std::max(most_read, limit);
    return bytes.substr(0, static_cast<size_t>(std::min<uint64_t>(limit, bytes.size())));
  };
  if (length_told)
    host.file_size = [&](const std::string&) -> std::optional<uint64_t> { return bytes.size(); };
  const ReadToolResult r = RunReadTool({"shot"}, host);
  RW_FUZZ_CHECK(r.exit_code >= kReadAllRead && r.exit_code <= kReadBadInput, "exit code");
  if (r.exit_code == kReadBadInput) {
    RW_FUZZ_CHECK(r.out.empty() && !r.err.empty() && r.err.find('\n') == r.err.size() - 1,
                  "a refusal is not one line on the error output");
  } else {
    RW_FUZZ_CHECK(r.err.empty(), "a reading with an error line");
  }
  // The head, then at most the bitmap's promised length (and one byte to tell a longer file
  // where the length is not told), or a PNG file up to the bound.
  uint64_t promised = kPictureHeadBytes;
  std::string problem;
  const std::optional<PictureHead> head =
      ReadPictureHead(std::string_view(bytes).substr(0, kPictureHeadBytes), problem);
  if (head && head->kind == PictureKind::kBmp)
    promised = std::max<uint64_t>(promised, length_told ? bytes.size() : head->file_bytes + 1);
  if (head && head->kind == PictureKind::kPng) promised = kMaxPictureFileBytes + 1;
  RW_FUZZ_CHECK(most_read <= promised, "read more than the head promises");

  // Where the host reads parts of files, a bitmap whose length is told is read in place: the
  // same outcome, the head read whole and nothing of the file past its length.
  if (!length_told) return;
  most_read = 0;
  uint64_t furthest = 0;
  host.read_part = [&](const std::string&, uint64_t offset, uint64_t length) {
    furthest = std::max(furthest, offset + length);
    if (offset >= bytes.size()) return std::string();
    return bytes.substr(static_cast<size_t>(offset),
                        static_cast<size_t>(std::min<uint64_t>(length, bytes.size() - offset)));
  };
  const ReadToolResult in_place = RunReadTool({"shot"}, host);
  RW_FUZZ_CHECK(in_place.exit_code == r.exit_code && in_place.out == r.out && in_place.err == r.err,
                "read in place, not as read whole");
  RW_FUZZ_CHECK(furthest <= bytes.size(), "a part read past the file's length");
  RW_FUZZ_CHECK(most_read <= promised, "read more than the head promises");
}

}  // namespace
}  // namespace rw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  rw::fuzz::CheckDecoded(bytes);
  rw::fuzz::CheckTool(bytes, size % 2 == 0);
  return 0;
}
