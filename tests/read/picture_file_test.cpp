#include "picture_file.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/bitmap_file.h"
#include "read/read_pictures.h"

namespace rw {
namespace {

// A picture whose every pixel differs from its neighbours, so that a part taken from a wrong
// row or column shows.
Image Numbered(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      image.Set(x, y, static_cast<uint32_t>(((y * 131 + x * 7) ^ (x << 16)) & 0xFFFFFF));
  }
  return image;
}

Image Crop(const Image& image, int x, int y, int width, int height) {
  Image part(width, height);
  for (int j = 0; j < height; ++j) {
    for (int i = 0; i < width; ++i) part.Set(i, j, image.At(x + i, y + j));
  }
  return part;
}

// A part decoded from the rows its block holds is the part of the whole picture DecodeBmp
// decodes, for bitmaps of either bit count stored either way, an odd width whose 24-bit rows
// are padded, and parts at every edge.
TEST(DecodeBmpPart, IsThePartOfTheWholePicture) {
  constexpr int kWidth = 37;
  constexpr int kHeight = 23;
  const Image picture = Numbered(kWidth, kHeight);
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"24 bottom-up", EncodeBmp24(picture)},
      {"24 top-down", read_test::EncodeBmp24TopDown(picture)},
      {"32 bottom-up", read_test::EncodeBmp32(picture, false, false)},
      {"32 top-down", read_test::EncodeBmp32(picture, true, false)},
      {"32 bit fields", read_test::EncodeBmp32(picture, false, true)},
  };
  const struct {
    int x, y, width, height;
  } parts[] = {
      {0, 0, kWidth, kHeight},          // all of it
      {0, 0, 5, 3},                     // the top left corner
      {kWidth - 4, kHeight - 2, 4, 2},  // the bottom right corner
      {0, kHeight - 1, kWidth, 1},      // the bottom row
      {kWidth - 1, 0, 1, kHeight},      // the right column
      {11, 7, 9, 9},                    // inside
      {20, 12, 1, 1},                   // one pixel
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    std::string problem;
    const std::optional<Image> whole = DecodeBmp(file.bytes, problem);
    ASSERT_TRUE(whole.has_value()) << problem;
    ASSERT_EQ(*whole, picture);
    const std::optional<BmpLayout> layout = CheckBmp(file.bytes, file.bytes.size(), problem);
    ASSERT_TRUE(layout.has_value()) << problem;
    for (const auto& p : parts) {
      SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y) + " " + std::to_string(p.width) +
                   " x " + std::to_string(p.height));
      const FileBlock block = BmpRowsBlock(*layout, p.y, p.height);
      ASSERT_LE(block.offset + block.length, file.bytes.size());
      const std::string_view rows = std::string_view(file.bytes).substr(block.offset, block.length);
      EXPECT_EQ(DecodeBmpPart(*layout, rows, p.x, p.width, p.height),
                Crop(picture, p.x, p.y, p.width, p.height));
    }
  }
}

}  // namespace
}  // namespace rw
