#pragma once
// Image files the program writes for the user: 24-bit Windows bitmaps (written by our own
// encoder), PNG and JPEG through the system's image encoders (GDI+ on Windows).
#include <cstddef>  // image.h uses size_t
#include <string>

#include "platform/image.h"

namespace rw {

// Status values of the PNG and JPEG savers, as GDI+ numbers them (0 = Ok).
inline constexpr int kImageSaveOk = 0;
inline constexpr int kImageSaveGenericError = 1;
inline constexpr int kImageSaveInvalidParameter = 2;
inline constexpr int kImageSaveWin32Error = 7;
inline constexpr int kImageSaveNoPicture = 13;  // UnknownImageFormat: no picture to save

// The JPEG qualities the encoder is given: a requested quality outside 25..100 is pulled in.
inline constexpr int kJpegQualityMin = 25;
inline constexpr int kJpegQualityMax = 100;
constexpr int ClampJpegQuality(int quality) {
  return quality > kJpegQualityMax   ? kJpegQualityMax
         : quality < kJpegQualityMin ? kJpegQualityMin
                                     : quality;
}

class ImageFiles {
 public:
  virtual ~ImageFiles() = default;

  // Writes the image as a 24-bit bottom-up bitmap file (EncodeBmp24). A failed write raises
  // RwError with the file codes of FileSystem.
  virtual void SaveBmp(const Image& image, const std::string& path) = 0;
  // Writes a PNG file with the system's PNG encoder, no encoder parameters. Returns the
  // encoder's status (0 = Ok, 13 for an empty image); nothing raises, and a failure leaves
  // no file.
  virtual int SavePng(const Image& image, const std::string& path) = 0;
  // Writes a JPEG file at `quality` (clamped into 25..100). Returns the status like SavePng.
  virtual int SaveJpeg(const Image& image, const std::string& path, int quality) = 0;
};

}  // namespace rw
