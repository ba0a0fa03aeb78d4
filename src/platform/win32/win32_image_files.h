#pragma once
// Image files through the system: bitmaps with our own 24-bit encoder, PNG and JPEG with the
// GDI+ encoders (its flat interface), GDI+ started and shut down around every save.
#include "platform/image_files.h"

namespace rw {

class FileSystem;

class Win32ImageFiles : public ImageFiles {
 public:
  // Bitmaps are written through fs, which must outlive this object.
  explicit Win32ImageFiles(FileSystem& fs);

  void SaveBmp(const Image& image, const std::string& path) override;
  int SavePng(const Image& image, const std::string& path) override;
  int SaveJpeg(const Image& image, const std::string& path, int quality) override;

 private:
  FileSystem& fs_;
};

}  // namespace rw
