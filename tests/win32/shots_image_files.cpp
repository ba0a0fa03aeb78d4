// Screenshot files through the real encoders: PNG and JPEG written by GDI+ and read back by
// GDI+'s own decoder and by ImageMagick's identify (run from Wine as a Unix program when it is
// there); the JPEG qualities, their clamp, and the failures that must leave no file.
#include <gtest/gtest.h>

#include "platform/win32/gdiplus_headers.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/bitmap_file.h"
#include "platform/image_files.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_image_files.h"
#include "win32/shots_unix.h"

namespace rw {
namespace {

namespace gp = Gdiplus::DllExports;

// A picture with smooth areas and fine noise, so that the JPEG quality shows in the file size.
Image TestPicture() {
  Image img(96, 64);
  uint32_t seed = 12345;
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      seed = seed * 1103515245u + 12345u;
      const uint32_t noise = (seed >> 16) & 0x3F;
      const uint32_t r = (x * 255 / 95) ^ noise, g = (y * 255 / 63), b = ((x + y) * 2) & 0xFF;
      img.Set(x, y, (r & 0xFF) << 16 | (g & 0xFF) << 8 | b);
    }
  }
  return img;
}

std::string Folder() { return ShotsTestFolder(); }

std::string FileBytes(const std::string& path) {
  Win32FileSystem fs;
  return fs.FileExists(path) ? fs.ReadBytes(path) : std::string();
}

void Remove(const std::string& path) { DeleteFileW(win32::Widen(path).c_str()); }

// GDI+ for the decoder side of a test.
class GdiplusScope {
 public:
  GdiplusScope() {
    Gdiplus::GdiplusStartupInput input;
    ok_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
  }
  ~GdiplusScope() {
    if (ok_) Gdiplus::GdiplusShutdown(token_);
  }
  bool ok() const { return ok_; }

 private:
  ULONG_PTR token_ = 0;
  bool ok_ = false;
};

// A file decoded by GDI+: its size and pixels (0x00RRGGBB), or nothing.
std::optional<Image> Decode(const std::string& path) {
  GdiplusScope gdiplus;
  if (!gdiplus.ok()) return std::nullopt;
  Gdiplus::GpBitmap* bitmap = nullptr;
  if (gp::GdipCreateBitmapFromFile(win32::Widen(path).c_str(), &bitmap) != Gdiplus::Ok)
    return std::nullopt;
  UINT w = 0, h = 0;
  gp::GdipGetImageWidth(bitmap, &w);
  gp::GdipGetImageHeight(bitmap, &h);
  Image img(static_cast<int>(w), static_cast<int>(h));
  for (int y = 0; y < img.height; ++y) {
    for (int x = 0; x < img.width; ++x) {
      Gdiplus::ARGB argb = 0;
      gp::GdipBitmapGetPixel(bitmap, x, y, &argb);
      img.Set(x, y, argb & 0xFFFFFF);
    }
  }
  gp::GdipDisposeImage(bitmap);
  return img;
}

// Mean difference of the colour channels of two pictures of one size.
double MeanChannelDifference(const Image& a, const Image& b) {
  double sum = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    for (int shift : {0, 8, 16})
      sum += std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) -
                      static_cast<int>((b.pixels[i] >> shift) & 0xFF));
  return sum / (3.0 * static_cast<double>(a.pixels.size()));
}

bool UnderWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// What identify says of a file: format, size and (for JPEG) the estimated quality.
std::optional<std::string> Identify(const std::string& windows_path) {
  return RunUnix("/usr/bin/identify", "-format '%m %wx%h %Q' '" + UnixPath(windows_path) + "'");
}

class ShotFiles : public ::testing::Test {
 protected:
  Win32FileSystem fs_;
  Win32ImageFiles files_{fs_};
  const Image picture_ = TestPicture();
  const std::string dir_ = Folder();
};

TEST_F(ShotFiles, PngIsLosslessAndReadBack) {
  const std::string path = dir_ + "\\PrtScr_20240131235959.png";
  Remove(path);
  ASSERT_EQ(files_.SavePng(picture_, path), kImageSaveOk);
  const std::string bytes = FileBytes(path);
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));

  const std::optional<Image> decoded = Decode(path);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->width, picture_.width);
  EXPECT_EQ(decoded->height, picture_.height);
  EXPECT_EQ(decoded->At(17, 23), picture_.At(17, 23));
  EXPECT_EQ(*decoded, picture_);

  if (const auto id = Identify(path)) {
    EXPECT_EQ(id->substr(0, 9), "PNG 96x64") << *id;
  } else {
    std::printf("identify not run: no ImageMagick reachable from here\n");
  }
}

TEST_F(ShotFiles, JpegIsAJpegADecoderAccepts) {
  for (int quality : {90, 70}) {
    const std::string path = dir_ + "\\LvUP_20240131235959_a.jpg";
    Remove(path);
    ASSERT_EQ(files_.SaveJpeg(picture_, path, quality), kImageSaveOk);
    const std::string bytes = FileBytes(path);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\xFF\xD9");

    const std::optional<Image> decoded = Decode(path);
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->width, picture_.width);
    ASSERT_EQ(decoded->height, picture_.height);
    EXPECT_LT(MeanChannelDifference(*decoded, picture_), 16.0);

    if (const auto id = Identify(path)) {
      EXPECT_EQ(id->substr(0, 11), "JPEG 96x64 ") << *id;
    } else {
      std::printf("identify not run: no ImageMagick reachable from here\n");
    }
  }
}

// The quality reaches the encoder: 70 makes a smaller file than 90, and the clamped qualities
// make the files of their bounds. Wine's GDI+ (and its WIC JPEG encoder) ignore the quality
// and write every JPEG at one fixed quality, so there this can only be reported.
TEST_F(ShotFiles, JpegQualityShowsInTheFile) {
  const std::string q90 = dir_ + "\\q90.jpg", q70 = dir_ + "\\q70.jpg";
  ASSERT_EQ(files_.SaveJpeg(picture_, q90, 90), kImageSaveOk);
  ASSERT_EQ(files_.SaveJpeg(picture_, q70, 70), kImageSaveOk);
  const std::string b90 = FileBytes(q90), b70 = FileBytes(q70);
  if (UnderWine() && b90 == b70) {
    const auto id = Identify(q90);
    GTEST_SKIP() << "this Wine's GDI+ JPEG encoder ignores EncoderQuality: quality 90 and 70 "
                    "give the same "
                 << b90.size() << " bytes" << (id ? " (identify: " + *id + ")" : std::string());
  }
  EXPECT_LT(b70.size(), b90.size());
  if (const auto id90 = Identify(q90), id70 = Identify(q70); id90 && id70) {
    EXPECT_EQ(*id90, "JPEG 96x64 90");
    EXPECT_EQ(*id70, "JPEG 96x64 70");
  }
  const struct { int asked, same_as; } cases[] = {{10, 25}, {120, 100}};
  for (const auto& c : cases) {
    const std::string asked = dir_ + "\\asked.jpg", clamped = dir_ + "\\clamped.jpg";
    ASSERT_EQ(files_.SaveJpeg(picture_, asked, c.asked), kImageSaveOk);
    ASSERT_EQ(files_.SaveJpeg(picture_, clamped, c.same_as), kImageSaveOk);
    EXPECT_EQ(FileBytes(asked), FileBytes(clamped)) << c.asked;
  }
  const std::string low = dir_ + "\\low.jpg";
  ASSERT_EQ(files_.SaveJpeg(picture_, low, 25), kImageSaveOk);
  EXPECT_LT(FileBytes(low).size(), b70.size());
}

TEST_F(ShotFiles, BitmapIsOurOwn24BitFile) {
  const std::string path = dir_ + "\\Capture1_0131235959.bmp";
  files_.SaveBmp(picture_, path);
  EXPECT_EQ(FileBytes(path), EncodeBmp24(picture_));
  const std::optional<Image> decoded = Decode(path);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(*decoded, picture_);
}

TEST_F(ShotFiles, FailuresLeaveNoFile) {
  const std::string missing_folder = dir_ + "\\no such folder\\x.png";
  EXPECT_NE(files_.SavePng(picture_, missing_folder), kImageSaveOk);
  EXPECT_FALSE(fs_.FileExists(missing_folder));

  const std::string empty = dir_ + "\\empty.png";
  Remove(empty);
  EXPECT_EQ(files_.SavePng(Image(), empty), kImageSaveNoPicture);
  EXPECT_EQ(files_.SaveJpeg(Image(), dir_ + "\\empty.jpg", 90), kImageSaveNoPicture);
  EXPECT_FALSE(fs_.FileExists(empty));
  EXPECT_FALSE(fs_.FileExists(dir_ + "\\empty.jpg"));
}

}  // namespace
}  // namespace rw
