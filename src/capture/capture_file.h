#pragma once
// The capture file Capture.bmp read back into the pixel buffer. The reader works on the file's
// bytes, so it can be driven from a buffer as well as from the file; it refuses any header
// whose sizes the bytes cannot hold, so a lying or cut file never makes it allocate or read
// past the data.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap_file.h"

namespace rw {

class Program;
class PixelArray3;
struct CaptureRect;

// The pixel rows of a bitmap file as stored: row 0 is the first stored row (the bottom screen
// row of a bottom-up bitmap), each row_length() bytes. Holds the bytes of the rows that were
// read: all of them, or only those some capture areas need (ReadBitmapFileForAreas).
class BitmapRows {
 public:
  int64_t row_length() const { return row_length_; }
  int32_t row_count() const { return row_count_; }
  // Byte b of stored row r; raises 9 (subscript out of range) outside the matrix, and in a row
  // that was not read.
  unsigned char At(int64_t r, int64_t b) const;
  // The row_length() bytes of stored row r; raises 9 where At would for any byte of it.
  const unsigned char* Row(int64_t r) const;

 private:
  friend int ReadBitmapBytes(std::string bytes, BitmapFileHeader& file_header,
                             BitmapInfoHeader& info_header, BitmapRows& rows);
  friend int ReadBitmapFileForAreas(Program& prog, const std::string& path,
                                    std::span<const CaptureRect> areas,
                                    BitmapFileHeader& file_header, BitmapInfoHeader& info_header,
                                    BitmapRows& rows);
  // Stored rows first .. first + count - 1, held in bytes_ from `at` on.
  struct Band {
    int64_t first = 0;
    int64_t count = 0;
    size_t at = 0;
  };
  std::string bytes_;
  std::vector<Band> bands_;
  int64_t row_length_ = 0;
  int32_t row_count_ = 0;
};

// Results of ReadBitmapFile.
inline constexpr int kBitmapRead = 0;
inline constexpr int kBitmapEmptyPath = -2;
inline constexpr int kBitmapNotBmpPath = -3;
inline constexpr int kBitmapBadFile = -4;

// Reads a bitmap file: -2 for an empty path, -3 when the path's last three characters are not
// "bmp" in any case, -4 when the file is missing, its type is not "BM" or its headers claim
// what it cannot hold; 0 with the headers and rows filled. Other file failures raise.
int ReadBitmapFile(Program& prog, const std::string& path, BitmapFileHeader& file_header,
                   BitmapInfoHeader& info_header, BitmapRows& rows);

// ReadBitmapFile for a reader that needs only some capture areas of the file: the same checks
// and results (the file must hold every row its header claims), but of the pixel rows only
// those BitmapToPixels reads for these areas are read from the file, with a ranged read each.
// The capture file of a 1920 x 1080 screen is 6 MB, of which the three areas need a few rows.
int ReadBitmapFileForAreas(Program& prog, const std::string& path,
                           std::span<const CaptureRect> areas, BitmapFileHeader& file_header,
                           BitmapInfoHeader& info_header, BitmapRows& rows);

// The same on the bytes of a file: 0, or -4 when they are not an acceptable bitmap. Acceptable
// means: type "BM"; both headers complete; width, height and bit count not 0 (width not
// negative); the pixel data at or after the headers; and every row the height claims inside
// the bytes. The pixel offset is the seek target whatever it is (a header followed by bit
// masks or a colour table is read from its real pixel start).
int ReadBitmapBytes(std::string bytes, BitmapFileHeader& file_header, BitmapInfoHeader& info_header,
                    BitmapRows& rows);

// ReadBitmapBytes's checks without the pixel rows, for a reader that takes only some of them:
// 0 when ReadBitmapBytes accepts a file of `size` bytes that begins with `head` (at least its
// two headers, or the whole file), -4 when it refuses it; the headers are filled as it fills
// them.
int CheckBitmapBytes(std::string_view head, uint64_t size, BitmapFileHeader& file_header,
                     BitmapInfoHeader& info_header);

// Copies one area's pixels into the buffer: cell (area, x, y) for x < ex, y < ey gets
// blue + 2 x green + red of image pixel (sx + x, sy + y), taken from stored row
// height - sy - y - 1 at byte 3 x (sx + x). Rows top to bottom, each left to right; the first
// pixel outside the image (or cell outside the buffer) raises 9 and the cells written before
// it keep their new values.
void BitmapToPixels(PixelArray3& pixels, int area, const CaptureRect& rect, const BitmapRows& rows,
                    const BitmapInfoHeader& info_header);

// Reads the capture file and fills CapturePixels for one area (0..2) or, with kAllAreas, for areas
// 0, 1, 2 in turn; only the rows those areas need are read. A file ReadBitmapFile refuses writes
// "CaptureFile Load Misstake " to the debug log, clears the buffer (SecurePixels) and returns -1;
// otherwise 0. A pixel outside the image raises 9 (from BitmapToPixels).
int LoadCaptureFile(Program& prog, const std::string& path, int area);
// The same from the bytes of a capture that could not be written to its file (a full disk):
// the reading goes on from memory.
int LoadCaptureBytes(Program& prog, std::string bytes, int area);

}  // namespace rw
