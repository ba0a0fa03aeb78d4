#pragma once
// The pictures ratewright-read takes: Windows bitmaps of 24 or 32 bits per pixel, read with the
// program's own bitmap reader, and PNG files through a decoder the platform supplies (GDI+ on
// Windows; natively none).
#include <cstddef>  // image.h uses size_t
#include <functional>
#include <optional>
#include <string>

#include "platform/image.h"

namespace rw {

// Decodes the bytes of a PNG file; nothing when they are not a picture it can read.
using PngDecoder = std::function<std::optional<Image>(const std::string& bytes)>;

// The picture of a file's bytes, told apart by their first bytes (not by the file's name). On
// failure returns nothing and sets `problem` to what the message says after the file's name:
// "is not a BMP or PNG picture", "is a damaged BMP picture", ...
std::optional<Image> DecodePicture(const std::string& bytes, const PngDecoder& png,
                                   std::string& problem);

// A bitmap file's picture, rows top-down: 24 bits per pixel (blue, green, red) or 32 (blue,
// green, red and an unused byte; uncompressed or with exactly those bit fields), stored bottom-up
// or top-down. Nothing for anything else, with `problem` set as above.
std::optional<Image> DecodeBmp(const std::string& bytes, std::string& problem);

}  // namespace rw
