#pragma once
// Image files for tests: bitmaps are real 24-bit BMP files in the sandbox; PNG and JPEG files
// are small tagged text files ("RW-HEADLESS-PNG 640x480", "RW-HEADLESS-JPEG 640x480 q90"),
// since the encoders are the platform's. Every call is recorded with the image it was given;
// a test can make the PNG and JPEG savers fail with a status of its choice.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image_files.h"

namespace rw {

class FileSystem;
class HeadlessClock;

class HeadlessImageFiles : public ImageFiles {
 public:
  // The files go through fs (the test's sandbox); it must outlive this object. With a clock,
  // every save records the virtual time it was asked at.
  explicit HeadlessImageFiles(FileSystem& fs, HeadlessClock* clock = nullptr);

  void SaveBmp(const Image& image, const std::string& path) override;
  int SavePng(const Image& image, const std::string& path) override;
  int SaveJpeg(const Image& image, const std::string& path, int quality) override;

  // --- For tests ---
  enum class Kind { kBmp, kPng, kJpeg };
  struct Saved {
    Kind kind;
    std::string path;
    int quality;  // the quality the encoder used (JPEG), else 0
    Image image;
    uint64_t at_ms;  // HeadlessClock::Elapsed() at the save (0 without a clock)
  };
  // Every save asked for, in order, also the failed ones.
  std::vector<Saved> saved;
  // When not 0, SavePng and SaveJpeg write nothing and return this status.
  int fail_status = 0;

  // The tag text a PNG or JPEG save writes.
  static std::string PngTag(const Image& image);
  static std::string JpegTag(const Image& image, int quality);

 private:
  uint64_t Now() const;
  FileSystem& fs_;
  HeadlessClock* clock_;
};

}  // namespace rw
