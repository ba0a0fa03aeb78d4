/*
 * Each save is added to `saved` before anything can fail, then written through the file system
 * given at construction. A failed write leaves SaveBmp as an exception, while SavePng and SaveJpeg
 * turn an RwError into a status. The optional clock only supplies the time stamp of the entry.
 */
#include "platform/headless/headless_image_files.h"

#include "platform/bitmap_file.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/headless/headless_clock.h"

namespace rw {

namespace {
std::string SizeText(const Image& image) {
  return std::to_string(image.width) + "x" + std::to_string(image.height);
}
}  // namespace

HeadlessImageFiles::HeadlessImageFiles(FileSystem& fs, HeadlessClock* clock)
    : fs_(fs), clock_(clock) {}

uint64_t HeadlessImageFiles::Now() const { return clock_ != nullptr ? clock_->Elapsed() : 0; }

std::string HeadlessImageFiles::PngTag(const Image& image) {
  return "RW-HEADLESS-PNG " + SizeText(image) + "\n";
}

std::string HeadlessImageFiles::JpegTag(const Image& image, int quality) {
  return "RW-HEADLESS-JPEG " + SizeText(image) + " q" + std::to_string(quality) + "\n";
}

void HeadlessImageFiles::SaveBmp(const Image& image, const std::string& path) {
  saved.push_back({Kind::kBmp, path, 0, image, Now()});
  // fail_status is not looked at here, so a bitmap save fails only through an error raised on this
  // line.
  fs_.WriteBytes(path, EncodeBmp24(image), false);
}

int HeadlessImageFiles::SavePng(const Image& image, const std::string& path) {
  saved.push_back({Kind::kPng, path, 0, image, Now()});
  // The injected status wins over the test for an empty image: with fail_status 7, an empty image
  // returns 7, not 13.
  if (fail_status != kImageSaveOk) return fail_status;
  if (image.empty()) return kImageSaveNoPicture;
  try {
    fs_.WriteBytes(path, PngTag(image), false);
  } catch (const RwError&) {
    return kImageSaveWin32Error;
  }
  return kImageSaveOk;
}

int HeadlessImageFiles::SaveJpeg(const Image& image, const std::string& path, int quality) {
  // Clamping comes first so that the entry and the tag agree: a request for 10 is recorded as 25
  // and written as "q25".
  quality = ClampJpegQuality(quality);
  saved.push_back({Kind::kJpeg, path, quality, image, Now()});
  if (fail_status != kImageSaveOk) return fail_status;
  if (image.empty()) return kImageSaveNoPicture;
  try {
    fs_.WriteBytes(path, JpegTag(image, quality), false);
  } catch (const RwError&) {
    return kImageSaveWin32Error;
  }
  return kImageSaveOk;
}

}  // namespace rw
