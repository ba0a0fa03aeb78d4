#pragma once
// The screenshot the ratewright-read benchmarks read: 1024 x 768, the level, the experience and
// the money at the default areas of a full-screen game, written once as a 24-bit BMP to the
// temporary folder under the name given.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "config/settings.h"
#include "measure/glyph_painter.h"
#include "platform/bitmap_file.h"

namespace rw {

inline std::string WriteReadBenchShot(const std::string& name) {
  // On the heap: clang 14 crashes on a SettingRecord made on the stack.
  const auto s = std::make_unique<SettingRecord>();
  ApplyAreaDefaults(*s, ScreenMode::kFullScreen);
  Image screen(1024, 768, 0x203040);
  PaintNumber(screen, *s, 0, "35");
  PaintNumber(screen, *s, 1, "5000");
  PaintNumber(screen, *s, 2, "123456");
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  const std::string bytes = EncodeBmp24(screen);
  std::ofstream(path, std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace rw
