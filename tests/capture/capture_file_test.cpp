/*
 * Checks how 24-bit bitmap bytes are written, read back and turned into brightness cells for the
 * capture areas. Files are built by EncodeBmp24 or by hand in HandMade, damaged byte by byte where
 * a refusal is wanted, and read either from memory, through a path, or by fetching just the rows
 * some areas need. Readers answer with a result number (0 for accepted, negative for refused),
 * while I/O and subscript errors are raised, so ErrorCode turns a raise into a number to compare.
 * Cells are filled with a sentinel beforehand, which shows exactly which ones a conversion wrote.
 */
#include "capture/capture_file.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "capture_rig.h"
#include "config/settings.h"
#include "core/capture_data.h"
#include "measure/column_codes.h"
#include "platform/bitmap_file.h"
#include "platform/error.h"
#include "platform/headless/headless_file_system.h"

namespace rw {
namespace {

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGreen = 0x00FF00;
// Brightness runs from 0 to 4 * 255 = 1020, so no conversion can produce this value and a cell
// still holding it was not written.
constexpr int32_t kSentinel = 7777;

// Stores the low byte first, as bitmap headers do. It overwrites in place and never grows the
// string, so at + 1 must already lie inside it.
void Put16(std::string& s, size_t at, uint16_t v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}
// Same byte order over four bytes: 0x80000000 is stored as 00 00 00 80. Negative sizes are passed
// in cast to uint32_t, which keeps their two's complement bits.
void Put32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i)
    s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A bitmap file made by hand: the two headers, `gap` bytes of junk up to the pixel offset, then
// the rows as the pixel function gives them (stored row r, byte b).
struct HandMade {
  // The defaults give rows of 4 * 3 = 12 bytes with no padding, so the whole file is 54 + 2 * 12 =
  // 78 bytes.
  int32_t width = 4;
  int32_t height = 2;
  uint16_t bit_count = 24;
  std::string gap;
  // Row and byte position are both visible in the value: byte 3 of stored row 1 is 19. The
  // function also supplies padding bytes, so padding need not be zero here.
  std::function<unsigned char(int64_t r, int64_t b)> byte = [](int64_t r, int64_t b) {
    return static_cast<unsigned char>(r * 16 + b);
  };

  // Builds the file from the current fields. Tests that need an inconsistent file patch the
  // returned string afterwards, because the sizes and offset written here agree with each other.
  std::string Bytes() const {
    const int64_t row = BitmapRowLength(width, bit_count);
    // Widened to 64 bits before the sign is turned, since negating the smallest int32_t would
    // overflow.
    const int64_t rows = height < 0 ? -static_cast<int64_t>(height) : height;
    // 14 bytes of file header and 40 of info header. Fields not set below, such as the
    // compression, stay zero.
    std::string s(54, '\0');
    s[0] = 'B';
    s[1] = 'M';
    const auto offset = static_cast<uint32_t>(54 + gap.size());
    // The total file size, counting the gap as well as the rows.
    Put32(s, 2, static_cast<uint32_t>(offset + row * rows));
    Put32(s, 10, offset);
    Put32(s, 14, 40);
    Put32(s, 18, static_cast<uint32_t>(width));
    Put32(s, 22, static_cast<uint32_t>(height));
    Put16(s, 26, 1);
    Put16(s, 28, bit_count);
    s += gap;
    // Rows go out in stored order, so for a positive height row 0 is the bottom of the picture.
    for (int64_t r = 0; r < rows; ++r)
      for (int64_t b = 0; b < row; ++b) s.push_back(static_cast<char>(byte(r, b)));
    return s;
  }
};

// The outcome of one read. The result has no initial value and must be assigned before it is
// looked at; the tests compare headers and rows only when it is 0.
struct Read {
  int result;
  BitmapFileHeader file;
  BitmapInfoHeader info;
  BitmapRows rows;
};
// Takes the bytes by value and moves them on, so a caller's string stays usable for the next step.
// The returned rows are used after this parameter is gone.
Read ReadBytes(std::string bytes) {
  Read r;
  r.result = ReadBitmapBytes(std::move(bytes), r.file, r.info, r.rows);
  return r;
}

// Gives the code of a raised RwError, or 0 when the call returns normally. A value returned by the
// call inside is dropped, so a negative refusal also counts as 0 here. Other exceptions pass
// through and fail the test.
int ErrorCode(const std::function<void()>& f) {
  try {
    f();
  } catch (const RwError& e) {
    return e.code();
  }
  return 0;
}

// Covers each area over the full shape of the array, beyond the cells a capture rectangle uses, so
// that stray writes outside the rectangle can be noticed as well.
void FillPixels(PixelArray3& p, int32_t v) {
  for (int a = 0; a < p.Areas(); ++a)
    for (int x = 0; x < p.SizeX(); ++x)
      for (int y = 0; y < p.SizeY(); ++y) p.At(a, x, y) = v;
}

TEST(ReadBitmapFile, PathTypeAndMissingFileResults) {
  CaptureRig rig;
  const std::string good = EncodeBmp24(Image(3, 2, kWhite));
  rig.fs().PutFile("C:\\Ratewright\\Capture.bmp", good);
  rig.fs().PutFile("C:\\Ratewright\\Shot.png", good);
  rig.fs().PutFile("C:\\Ratewright\\Capture", good);
  // These 19 bytes are fewer than the 54 the two headers take, so the name passes but the content
  // is refused.
  rig.fs().PutFile("C:\\Ratewright\\Note.bmp", "hello, not a bitmap");
  rig.fs().PutFile("C:\\Ratewright\\Empty.bmp", "");
  // The expected results separate the stages: -2 for an empty path, -3 for a name without the .bmp
  // ending (compared without regard to case), -4 for a file that is missing or is no usable
  // bitmap.
  struct Case {
    const char* path;
    int result;
  } const cases[] = {
      {"", -2},
      {"C:\\Ratewright\\Shot.png", -3},
      {"C:\\Ratewright\\Capture", -3},
      {"bm", -3},
      {"C:\\Ratewright\\Capture.bmp", 0},
      {"C:\\Ratewright\\Capture.BMP", 0},
      {"C:\\Ratewright\\Capture.bMp", 0},
      {"C:\\Ratewright\\Missing.bmp", -4},
      {"C:\\Ratewright\\Note.bmp", -4},
      {"C:\\Ratewright\\Empty.bmp", -4},
  };
  for (const Case& c : cases) {
    BitmapFileHeader fh;
    BitmapInfoHeader ih;
    BitmapRows rows;
    EXPECT_EQ(ReadBitmapFile(rig.prog, c.path, fh, ih, rows), c.result) << c.path;
    if (c.result == 0) {
      // 19778 is 0x4D42, the letters B and M read as a little-endian 16-bit number: 77 * 256 + 66.
      EXPECT_EQ(fh.type, 19778);
      EXPECT_EQ(ih.width, 3);
      EXPECT_EQ(ih.height, 2);
      // Three pixels take 9 bytes, padded to the next multiple of four.
      EXPECT_EQ(rows.row_length(), 12);
      EXPECT_EQ(rows.row_count(), 2);
    }
  }
  // A file that cannot be read for another reason is not taken for a refused one.
  rig.fs().FailReads("C:\\Ratewright\\Capture.bmp", kErrPermissionDenied);
  // Comes after the loop because the failure set just above would spoil the successful reads of
  // the same file there.
  BitmapFileHeader fh;
  BitmapInfoHeader ih;
  BitmapRows rows;
  EXPECT_EQ(
      ErrorCode([&] { ReadBitmapFile(rig.prog, "C:\\Ratewright\\Capture.bmp", fh, ih, rows); }),
      kErrPermissionDenied);
}

TEST(EncodeBmp24, WritesHeadersAndRowsBottomUp) {
  // Each channel carries something different: red is y + 1, green is x and blue is 0x80 + y. Pixel
  // (4, 2) is 0x030482, so swapped channels, columns or rows would show up in the byte comparison.
  Image img(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      img.Set(x, y, static_cast<uint32_t>(0x10000 * (y + 1) + 0x100 * x + 0x80 + y));
  const std::string f = EncodeBmp24(img);
  // 5 pixels of 3 bytes make 15, padded to 16 bytes a row.
  ASSERT_EQ(f.size(), 54u + 16u * 3u);
  const BitmapFileHeader fh = ParseBitmapFileHeader(f);
  // The info header starts right after the 14 bytes of the file header.
  const BitmapInfoHeader ih = ParseBitmapInfoHeader(std::string_view(f).substr(14));
  EXPECT_EQ(fh.type, 19778);
  EXPECT_EQ(fh.file_size, f.size());
  EXPECT_EQ(fh.pixel_offset, 54u);
  EXPECT_EQ(ih.size, 40u);
  EXPECT_EQ(ih.width, 5);
  EXPECT_EQ(ih.height, 3);
  EXPECT_EQ(ih.planes, 1);
  EXPECT_EQ(ih.bit_count, 24);
  EXPECT_EQ(ih.compression, 0u);
  // The image size counts the padding: 3 rows of 16 bytes, not 3 rows of 15.
  EXPECT_EQ(ih.image_size, 48u);
  for (int r = 0; r < 3; ++r) {
    const int y = 2 - r;  // the first stored row is the bottom one
    for (int x = 0; x < 5; ++x) {
      const uint32_t px = img.At(x, y);
      // Pixel 4 of stored row 0 begins at 54 + 0 + 12 = 66. The three bytes there are blue, green,
      // red, the reverse of how the colour number reads.
      const size_t at = 54 + static_cast<size_t>(r) * 16 + static_cast<size_t>(x) * 3;
      EXPECT_EQ(static_cast<unsigned char>(f[at]), px & 0xFF) << r << "," << x;
      EXPECT_EQ(static_cast<unsigned char>(f[at + 1]), (px >> 8) & 0xFF);
      EXPECT_EQ(static_cast<unsigned char>(f[at + 2]), (px >> 16) & 0xFF);
    }
    // Byte 15 of each row is the single padding byte and must be zero.
    EXPECT_EQ(f[54 + static_cast<size_t>(r) * 16 + 15], '\0');
  }
  // An image without pixels still yields both headers, and nothing after them.
  EXPECT_EQ(EncodeBmp24(Image()).size(), 54u);
}

TEST(BitmapToPixels, BrightnessIsBluePlusTwiceGreenPlusRed) {
  // Green counts twice, so white gives 255 + 510 + 255 = 1020. For 0x0A141E the channels are red
  // 10, green 20 and blue 30, which make 80. Red and blue weigh the same, so an exchange of the
  // two would not be seen here; the byte order is checked in the encoder test.
  struct Case {
    uint32_t pixel;
    int32_t value;
  } const cases[] = {
      {kWhite, 1020},  {0x000000, 0},   {kGreen, 510},
      {0xFF0000, 255}, {0x0000FF, 255}, {0x0A141E, 30 + 2 * 20 + 10},
      {0x7F7F7F, 508},
  };
  const int n = static_cast<int>(std::size(cases));
  Image img(n, 1);
  for (int i = 0; i < n; ++i) img.Set(i, 0, cases[i].pixel);
  Read r = ReadBytes(EncodeBmp24(img));
  ASSERT_EQ(r.result, 0);
  PixelArray3 pixels;
  // Three areas, with the result going into the last one, so the area argument is exercised with
  // something other than 0.
  pixels.Shape(3, n, 1);
  BitmapToPixels(pixels, 2, CaptureRect{0, 0, n, 1}, r.rows, r.info);
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(pixels.At(2, i, 0), cases[i].value) << std::hex << cases[i].pixel;
}

TEST(BitmapToPixels, BottomScreenRowIsTheFirstStoredRow) {
  // A 1024 x 768 screen and an area at sy = 578: y = 0 reads stored row 189.
  Image screen(1024, 768, 0);
  // Screen rows 578 and 586 are the first and last row of an area nine rows high. The rest stays
  // black, so an error of one row would give 0 instead of the expected brightness.
  for (int x = 0; x < 1024; ++x) {
    screen.Set(x, 578, kWhite);
    screen.Set(x, 586, kGreen);
  }
  Read r = ReadBytes(EncodeBmp24(screen));
  ASSERT_EQ(r.result, 0);
  // Stored rows count from the bottom: 768 - 1 - 578 = 189 and 768 - 1 - 586 = 181. Byte 3 * 40 is
  // the blue of pixel 40, followed by its green and red.
  EXPECT_EQ(r.rows.At(189, 3 * 40), 0xFF);
  EXPECT_EQ(r.rows.At(181, 3 * 40 + 1), 0xFF);
  EXPECT_EQ(r.rows.At(181, 3 * 40 + 2), 0x00);
  PixelArray3 pixels;
  // One column and one row larger than the area, so the rectangle alone decides how far the
  // conversion goes.
  pixels.Shape(3, 51, 10);
  BitmapToPixels(pixels, 0, CaptureRect{35, 578, 50, 9}, r.rows, r.info);
  EXPECT_EQ(pixels.At(0, 0, 0), 1020);
  EXPECT_EQ(pixels.At(0, 49, 0), 1020);
  // y = 1 is screen row 579, which was left black, and y = 8 is the green row 586, worth 2 * 255.
  EXPECT_EQ(pixels.At(0, 10, 1), 0);
  EXPECT_EQ(pixels.At(0, 10, 8), 510);
}

TEST(ReadBitmapBytes, ReadsThePixelsFromTheirOffset) {
  // Whatever lies between the headers and the pixel offset (the four bytes read after a header
  // whose offset is not 54, bit masks, a colour table) is skipped.
  for (const size_t gap : {size_t{0}, size_t{4}, size_t{12}, size_t{1024}}) {
    // The junk is not zero, so pixels taken from byte 54 regardless of the offset would come out
    // wrong for the larger gaps.
    HandMade m;
    m.gap.assign(gap, '\xAB');
    // Only the first pixel of stored row 1 is white. A shift by even a few bytes would move or
    // split it.
    m.byte = [](int64_t r, int64_t b) {
      return static_cast<unsigned char>(r == 1 && b < 3 ? 0xFF : 0x00);
    };
    Read r = ReadBytes(m.Bytes());
    ASSERT_EQ(r.result, 0) << gap;
    EXPECT_EQ(r.file.pixel_offset, 54 + gap);
    PixelArray3 pixels;
    pixels.Shape(3, 4, 2);
    BitmapToPixels(pixels, 1, CaptureRect{0, 0, 4, 2}, r.rows, r.info);
    // Stored row 1 is the top screen row.
    EXPECT_EQ(pixels.At(1, 0, 0), 1020) << gap;
    EXPECT_EQ(pixels.At(1, 1, 0), 0) << gap;
    EXPECT_EQ(pixels.At(1, 0, 1), 0) << gap;
  }
}

TEST(ReadBitmapBytes, RefusesHeadersTheBytesCannotHold) {
  const std::string good = HandMade{}.Bytes();
  // The unchanged file has to be accepted first; otherwise the refusals below would say nothing
  // about the single change each case makes.
  ASSERT_EQ(ReadBytes(good).result, 0);
  // Each change works on a fresh copy of the 78-byte file. The offset cases lie on both sides of
  // the valid range: 53 is one byte inside the headers, and size + 1 is one past the end. The size
  // cases claim more pixel data than the 24 bytes present.
  struct Case {
    const char* what;
    std::function<void(std::string&)> change;
  } const cases[] = {
      {"type BA", [](std::string& s) { s[1] = 'A'; }},
      {"13 bytes", [](std::string& s) { s.resize(13); }},
      {"info header cut", [](std::string& s) { s.resize(53); }},
      {"width 0", [](std::string& s) { Put32(s, 18, 0); }},
      {"width -4", [](std::string& s) { Put32(s, 18, static_cast<uint32_t>(-4)); }},
      {"height 0", [](std::string& s) { Put32(s, 22, 0); }},
      {"bit count 0", [](std::string& s) { Put16(s, 28, 0); }},
      {"width 2^31-1", [](std::string& s) { Put32(s, 18, 0x7FFFFFFF); }},
      {"height 2^31-1", [](std::string& s) { Put32(s, 22, 0x7FFFFFFF); }},
      {"height -2^31", [](std::string& s) { Put32(s, 22, 0x80000000u); }},
      {"bit count 65535", [](std::string& s) { Put16(s, 28, 0xFFFF); }},
      {"width and bit count at their largest",
       [](std::string& s) {
         // Together these ask for about 1.4 * 10^14 bits in one row, far past 32 bits, so the row
         // length has to be worked out in wider arithmetic for the refusal to come out right.
         Put32(s, 18, 0x7FFFFFFF);
         Put16(s, 28, 0xFFFF);
       }},
      {"offset 2^32-1", [](std::string& s) { Put32(s, 10, 0xFFFFFFFFu); }},
      {"offset past the end",
       [](std::string& s) { Put32(s, 10, static_cast<uint32_t>(s.size() + 1)); }},
      {"offset 0", [](std::string& s) { Put32(s, 10, 0); }},
      {"offset inside the headers", [](std::string& s) { Put32(s, 10, 53); }},
      {"pixels one byte short", [](std::string& s) { s.pop_back(); }},
      {"one row missing", [](std::string& s) { s.resize(s.size() - 12); }},
  };
  // One rig serves all cases, so its debug log keeps growing and is compared by the number of
  // entries added.
  CaptureRig rig;
  const std::string path = "C:\\Ratewright\\Capture.bmp";
  for (const Case& c : cases) {
    std::string bytes = good;
    c.change(bytes);
    EXPECT_EQ(ReadBytes(bytes).result, -4) << c.what;
    // Through the capture file: the refusal line, the buffer cleared, -1.
    rig.fs().PutFile(path, bytes);
    // Without this the zeros checked below could be left over from the previous case rather than
    // from a clearing done by this load.
    FillPixels(rig.prog.capture.CapturePixels, kSentinel);
    const size_t entries = rig.DebugMessages().size();
    EXPECT_EQ(LoadCaptureFile(rig.prog, path, -1), -1) << c.what;
    const auto messages = rig.DebugMessages();
    // Exactly one new entry for each refused load. The assertion also guards the call to back()
    // below.
    ASSERT_EQ(messages.size(), entries + 1) << c.what;
    // The text is compared as a whole, including the space at its end.
    EXPECT_EQ(messages.back(), "CaptureFile Load Misstake ");
    // Cells of two different areas are looked at, because a refused load for -1 clears more than
    // the first area.
    EXPECT_EQ(rig.prog.capture.CapturePixels.At(1, 0, 0), 0) << c.what;
    EXPECT_EQ(rig.prog.capture.CapturePixels.At(2, 146, 9), 0) << c.what;
  }
}

TEST(ReadBitmapBytes, AcceptsACompleteFileAndATopDownOneItCannotConvert) {
  // Trailing bytes after the last row do no harm.
  std::string longer = HandMade{}.Bytes() + "tail";
  // The pixel data must fit into the file, but need not end where the file ends.
  EXPECT_EQ(ReadBytes(longer).result, 0);
  // A top-down bitmap (negative height) is read, but its rows counted from the height lie
  // outside it: the first pixel already raises 9.
  HandMade top_down;
  // The stored row for a screen row is height - 1 - y, which for height -2 and y = 0 gives -3. The
  // row count is taken without the sign and is still 2.
  top_down.height = -2;
  Read r = ReadBytes(top_down.Bytes());
  ASSERT_EQ(r.result, 0);
  EXPECT_EQ(r.rows.row_count(), 2);
  PixelArray3 pixels;
  pixels.Shape(3, 4, 2);
  EXPECT_EQ(ErrorCode([&] {
              BitmapToPixels(pixels, 0, CaptureRect{0, 0, 1, 1}, r.rows, r.info);
            }),
            kErrSubscript);
}

TEST(BitmapToPixels, AreaReachingOutsideTheImageStopsAtItsFirstOutsidePixel) {
  // Conversion goes along each row before moving down, and cells written before the error stay
  // written. At the right edge, x = 8 and 9 of the first row fit into a width of 10 and x = 10
  // raises, so 2 cells are written. At the bottom edge, rows 4 and 5 fit, two cells each, so 4
  // are.
  struct Case {
    const char* what;
    int32_t image_width, image_height;
    CaptureRect rect;
    int written;  // cells written before the error, in row order
  } const cases[] = {
      {"right edge", 10, 6, {8, 0, 4, 2}, 2},
      {"bottom edge", 10, 6, {0, 4, 2, 4}, 4},
      {"left of the image", 10, 6, {-1, 0, 2, 2}, 0},
      {"above the image", 10, 6, {0, -1, 2, 2}, 0},
      // Row padding is not image: 11 pixels fill 33 of a row's 36 bytes.
      {"into the row padding", 11, 2, {10, 0, 2, 1}, 1},
      {"inside", 10, 6, {2, 1, 3, 2}, 6},
  };
  for (const Case& c : cases) {
    Read r = ReadBytes(EncodeBmp24(Image(c.image_width, c.image_height, kWhite)));
    ASSERT_EQ(r.result, 0);
    PixelArray3 pixels;
    // Larger than any rectangle in the table, so the error can only come from the image side and
    // not from the cell array.
    pixels.Shape(3, 5, 5);
    FillPixels(pixels, kSentinel);
    const int code = ErrorCode([&] { BitmapToPixels(pixels, 1, c.rect, r.rows, r.info); });
    // A case that writes all ex * ey cells expects no error; a smaller number expects the
    // subscript error.
    EXPECT_EQ(code, c.written == c.rect.ex * c.rect.ey ? 0 : kErrSubscript) << c.what;
    int n = 0;
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 5; ++x) {
        const bool in_rect = x < c.rect.ex && y < c.rect.ey;
        // The cell's place in row order is compared with the number written: with ex = 4 and 2
        // written, only (0, 0) and (1, 0) qualify.
        const bool written = in_rect && (y * c.rect.ex + x) < c.written;
        EXPECT_EQ(pixels.At(1, x, y), written ? 1020 : kSentinel) << c.what << " " << x << "," << y;
        // The areas share one array, so the neighbouring area must keep its sentinel.
        EXPECT_EQ(pixels.At(0, x, y), kSentinel);
        n += written ? 1 : 0;
      }
    }
    // Catches a table entry whose count is larger than its rectangle can hold, which the cell
    // comparison alone would let pass.
    EXPECT_EQ(n, c.written) << c.what;
  }
}

TEST(LoadCaptureFile, OneAreaTouchesOnlyItsOwnCells) {
  CaptureRig rig;
  const std::string path = "C:\\Ratewright\\Capture.bmp";
  // White everywhere, so the expected value of a written cell does not depend on where the area
  // lies.
  rig.fs().PutFile(path, EncodeBmp24(Image(800, 600, kWhite)));
  auto& pixels = rig.prog.capture.CapturePixels;
  const auto& areas = rig.prog.SettingData.CaptureArea;
  for (int only = 0; only < kAreaCount; ++only) {
    // Refilled for each area, or cells written in an earlier round would look like stray writes.
    FillPixels(pixels, kSentinel);
    EXPECT_EQ(LoadCaptureFile(rig.prog, path, only), 0);
    for (int a = 0; a < kAreaCount; ++a) {
      const CaptureRect& r = areas[static_cast<size_t>(only)];
      for (int x = 0; x < pixels.SizeX(); ++x) {
        for (int y = 0; y < pixels.SizeY(); ++y) {
          // The array is shaped for more than one area's rectangle, so cells to the right of and
          // below it must stay untouched too.
          const bool written = a == only && x < r.ex && y < r.ey;
          ASSERT_EQ(pixels.At(a, x, y), written ? 1020 : kSentinel)
              << only << " " << a << " " << x << "," << y;
        }
      }
    }
  }
  // All three, in order.
  FillPixels(pixels, kSentinel);
  // An index of -1 asks for all the areas in one call.
  EXPECT_EQ(LoadCaptureFile(rig.prog, path, -1), 0);
  for (int a = 0; a < kAreaCount; ++a) {
    const CaptureRect& r = areas[static_cast<size_t>(a)];
    // The last cell of the rectangle is written, and the first one to the right of it is not.
    EXPECT_EQ(pixels.At(a, r.ex - 1, r.ey - 1), 1020);
    EXPECT_EQ(pixels.At(a, r.ex, 0), kSentinel);
  }
  // An area index outside 0..2.
  EXPECT_EQ(ErrorCode([&] { LoadCaptureFile(rig.prog, path, 3); }), kErrSubscript);
}

// The sandboxed file system, counting what is read through it; its ranged read can also be
// the default one of every file system (the whole file read, then cut).
class CountingFileSystem : public HeadlessFileSystem {
 public:
  // The root is the folder the sandboxed paths are placed under. The flag picks which ranged read
  // this object runs and is fixed for its lifetime.
  CountingFileSystem(std::filesystem::path root, bool default_range)
      : HeadlessFileSystem(std::move(root)), default_range_(default_range) {}
  std::string ReadBytes(const std::string& path) override {
    std::string bytes = HeadlessFileSystem::ReadBytes(path);
    // Counted after the base call, so a read that raises adds nothing to either counter.
    ++whole_reads;
    bytes_read += bytes.size();
    return bytes;
  }
  std::string ReadBytesRange(const std::string& path, uint64_t offset, size_t size) override {
    // Naming FileSystem in the call goes past HeadlessFileSystem's override to the default
    // version. Nothing is added to the counter on this path itself.
    if (default_range_) return FileSystem::ReadBytesRange(path, offset, size);
    std::string bytes = HeadlessFileSystem::ReadBytesRange(path, offset, size);
    bytes_read += bytes.size();
    return bytes;
  }
  int whole_reads = 0;
  // Adds up the bytes returned, not the bytes asked for, so a range cut off at the end of the file
  // counts only for what it delivered.
  uint64_t bytes_read = 0;

 private:
  bool default_range_;
};

// Makes a folder of its own inside the rig's sandbox. An existing folder is accepted as it is and
// not emptied, so two file systems in one test need different names.
std::filesystem::path FreshFolder(const CaptureRig& rig, const char* name) {
  const std::filesystem::path root = rig.platform.sandbox / name;
  std::filesystem::create_directories(root);
  return root;
}

TEST(ReadBytesRange, ReadsWhatLiesInTheFileOfTheRangeAskedFor) {
  CaptureRig rig;
  // Both versions of the ranged read go through the same table and must agree. Separate roots keep
  // their files apart.
  CountingFileSystem own(FreshFolder(rig, "own"), false);
  CountingFileSystem by_default(FreshFolder(rig, "default"), true);
  // A range is cut to what the file holds: 4 bytes from offset 8 of ten give "89", and a start at
  // or past the end gives nothing. The last two rows hold offsets that turn negative as signed
  // 64-bit numbers, and offset plus size wraps around in the last one, so a careless end
  // calculation would fail there.
  struct Case {
    uint64_t offset;
    size_t size;
    const char* bytes;
  } const cases[] = {
      {0, 4, "0123"},
      {3, 2, "34"},
      {0, 10, "0123456789"},
      {8, 4, "89"},
      {9, 0, ""},
      {10, 1, ""},
      {11, 5, ""},
      {0, std::numeric_limits<size_t>::max(), "0123456789"},
      {uint64_t{1} << 63, 1, ""},
      {std::numeric_limits<uint64_t>::max(), std::numeric_limits<size_t>::max(), ""},
  };
  for (CountingFileSystem* fs : {&own, &by_default}) {
    fs->PutFile("C:\\data\\ten.bin", "0123456789");
    fs->PutFile("C:\\data\\empty.bin", "");
    // The folder is written in capitals here but in small letters when the file is put, so the
    // lookup must ignore case.
    for (const Case& c : cases)
      EXPECT_EQ(fs->ReadBytesRange("C:\\DATA\\ten.bin", c.offset, c.size), c.bytes)
          << c.offset << "+" << c.size;
    EXPECT_EQ(fs->ReadBytesRange("C:\\data\\empty.bin", 0, 1), "");
    // It fails as the whole read does.
    EXPECT_EQ(ErrorCode([&] { fs->ReadBytesRange("C:\\data\\none.bin", 0, 1); }), kErrFileNotFound);
    // A missing folder, a missing file and a folder in place of a file each have their own code.
    EXPECT_EQ(ErrorCode([&] { fs->ReadBytesRange("C:\\nowhere\\a.bin", 0, 1); }), kErrPathNotFound);
    EXPECT_EQ(ErrorCode([&] { fs->ReadBytesRange("C:\\data", 0, 1); }), kErrPathFileAccess);
    // Comes last because reads of this file fail from here on.
    fs->FailReads("C:\\data\\ten.bin", kErrPermissionDenied);
    EXPECT_EQ(ErrorCode([&] { fs->ReadBytesRange("C:\\data\\ten.bin", 0, 1); }),
              kErrPermissionDenied);
  }
}

TEST(WriteBytes, AFileWrittenFromEmptyHoldsExactlyTheNewBytes) {
  // The sandbox overwrites an existing file in place and cuts it to length.
  CaptureRig rig;
  HeadlessFileSystem& fs = rig.fs();
  const std::string path = "C:\\Ratewright\\Capture.bmp";
  const std::string big(100000, 'B');
  // Long and short contents alternate, with an empty one between, so bytes left from a longer
  // earlier write would show up after the shorter one.
  const std::vector<std::string> writes = {big, "small", "", "again", big + "x", "tiny"};
  for (const std::string& bytes : writes) {
    fs.WriteBytes(path, bytes, false);
    // For the empty write this also shows that the file still exists, since a missing file gives
    // no value at all, which differs from an empty string.
    EXPECT_EQ(fs.FileBytes(path), bytes) << bytes.size();
  }
  // The last argument chooses between replacing (false) and adding to the end (true). The loop
  // ends on "tiny", which the appended text follows.
  fs.WriteBytes(path, "+more", true);
  EXPECT_EQ(fs.FileBytes(path), "tiny+more");
}

// Areas as ReadBitmapFileForAreas is given them: one to three, each reading rows of its own.
using Layout = std::vector<CaptureRect>;

TEST(ReadBitmapFileForAreas, AgreesWithTheWholeFileReader) {
  // Every file gives the same result as ReadBitmapBytes on its bytes; where both accept it,
  // every area converts to the same cells and stops with the same error.
  struct File {
    const char* what;
    std::string bytes;
  };
  // The base file is 10 x 6 at 24 bits: 30 bytes of pixels padded to 32 a row, 54 + 6 * 32 = 246
  // bytes in all.
  const auto made = [](const std::function<void(HandMade&)>& change) {
    HandMade m;
    m.width = 10;
    m.height = 6;
    // Neighbouring bytes differ by 5 and neighbouring rows by 37, modulo 256, so a row or byte
    // fetched from the wrong place changes the cells.
    m.byte = [](int64_t r, int64_t b) { return static_cast<unsigned char>(r * 37 + b * 5 + 1); };
    change(m);
    return m.Bytes();
  };
  // Starts from the unchanged base file and then alters its finished bytes, which allows headers
  // that contradict the data.
  const auto patched = [&](const std::function<void(std::string&)>& change) {
    std::string s = made([](HandMade&) {});
    change(s);
    return s;
  };
  const File files[] = {
      {"10 x 6", made([](HandMade&) {})},
      {"pixel offset 58", made([](HandMade& m) { m.gap.assign(4, '\xAB'); })},
      {"pixel offset 1078", made([](HandMade& m) { m.gap.assign(1024, '\x01'); })},
      {"top-down", made([](HandMade& m) { m.height = -6; })},
      {"32 bits a pixel", made([](HandMade& m) { m.bit_count = 32; })},
      {"one row", made([](HandMade& m) { m.height = 1; })},
      {"trailing bytes", patched([](std::string& s) { s += "tail"; })},
      {"type BA", patched([](std::string& s) { s[1] = 'A'; })},
      {"13 bytes", patched([](std::string& s) { s.resize(13); })},
      {"info header cut", patched([](std::string& s) { s.resize(53); })},
      {"headers only", patched([](std::string& s) { s.resize(54); })},
      {"width 0", patched([](std::string& s) { Put32(s, 18, 0); })},
      {"width -10", patched([](std::string& s) { Put32(s, 18, static_cast<uint32_t>(-10)); })},
      {"height 0", patched([](std::string& s) { Put32(s, 22, 0); })},
      {"height 2^31-1", patched([](std::string& s) { Put32(s, 22, 0x7FFFFFFF); })},
      {"height -2^31", patched([](std::string& s) { Put32(s, 22, 0x80000000u); })},
      {"bit count 0", patched([](std::string& s) { Put16(s, 28, 0); })},
      {"width and bit count at their largest", patched([](std::string& s) {
         Put32(s, 18, 0x7FFFFFFF);
         Put16(s, 28, 0xFFFF);
       })},
      {"offset 0", patched([](std::string& s) { Put32(s, 10, 0); })},
      {"offset inside the headers", patched([](std::string& s) { Put32(s, 10, 53); })},
      {"offset past the end",
       patched([](std::string& s) { Put32(s, 10, static_cast<uint32_t>(s.size() + 1)); })},
      {"offset 2^32-1", patched([](std::string& s) { Put32(s, 10, 0xFFFFFFFFu); })},
      {"pixels one byte short", patched([](std::string& s) { s.pop_back(); })},
      {"last row missing", patched([](std::string& s) { s.resize(s.size() - 32); })},
  };
  // Rectangles are given as left, top, width and height. Areas that reach outside the image must
  // not make the ranged read itself fail, because the error belongs to the later conversion. The
  // empty list leaves only the headers and the acceptance to compare.
  const Layout layouts[] = {
      {{1, 1, 3, 2}, {0, 0, 10, 6}, {9, 5, 1, 1}},
      // Overlapping and touching rows, in any order.
      {{0, 3, 4, 3}, {5, 2, 2, 2}, {2, 0, 1, 2}},
      // Past the right and the bottom edge, left of and above the image.
      {{8, 0, 4, 2}, {0, 4, 2, 4}, {-1, 0, 2, 2}},
      {{0, -1, 2, 2}, {0, 6, 2, 2}, {0, 100, 3, 1}},
      // No cells at all.
      {{0, 0, 0, 5}, {0, 0, 5, 0}, {3, 3, -1, -1}},
      // One area alone.
      {{4, 2, 3, 3}},
      {},
  };
  CaptureRig rig;
  const std::string path = "C:\\Ratewright\\Capture.bmp";
  for (const File& f : files) {
    rig.fs().PutFile(path, f.bytes);
    // The loop variable has to stay a reference into the array, because the layout number in the
    // messages is worked out from its address.
    for (const Layout& layout : layouts) {
      const std::string where =
          std::string(f.what) + ", layout " + std::to_string(&layout - layouts) + ", area ";
      Read whole = ReadBytes(f.bytes);
      Read ranged;
      ranged.result =
          ReadBitmapFileForAreas(rig.prog, path, layout, ranged.file, ranged.info, ranged.rows);
      ASSERT_EQ(ranged.result, whole.result) << where;
      // After a refusal there are no rows worth comparing, and the equal result was all that
      // mattered.
      if (whole.result != 0) continue;
      EXPECT_EQ(ranged.file.pixel_offset, whole.file.pixel_offset) << where;
      EXPECT_EQ(ranged.info.width, whole.info.width) << where;
      EXPECT_EQ(ranged.info.height, whole.info.height) << where;
      EXPECT_EQ(ranged.rows.row_length(), whole.rows.row_length()) << where;
      // The row count describes the whole image, even when only a few of its rows were fetched.
      // Conversion needs that to reach the same stored rows and the same errors.
      EXPECT_EQ(ranged.rows.row_count(), whole.rows.row_count()) << where;
      for (size_t a = 0; a < layout.size(); ++a) {
        PixelArray3 from_whole, from_ranged;
        // 12 x 8 has room for the largest rectangle, so the 10 x 6 image sets the limits.
        from_whole.Shape(3, 12, 8);
        from_ranged.Shape(3, 12, 8);
        FillPixels(from_whole, kSentinel);
        FillPixels(from_ranged, kSentinel);
        const int area = static_cast<int>(a);
        const int whole_code =
            ErrorCode([&] { BitmapToPixels(from_whole, area, layout[a], whole.rows, whole.info); });
        const int ranged_code = ErrorCode(
            [&] { BitmapToPixels(from_ranged, area, layout[a], ranged.rows, ranged.info); });
        // Equal codes alone are not enough: the cells below must match as well, including those
        // written before an error and the sentinels left after it.
        EXPECT_EQ(ranged_code, whole_code) << where << a;
        for (int x = 0; x < 12; ++x)
          for (int y = 0; y < 8; ++y)
            ASSERT_EQ(from_ranged.At(area, x, y), from_whole.At(area, x, y))
                << where << a << " " << x << "," << y;
      }
    }
  }
}

TEST(ReadBitmapFileForAreas, PathAndReadFailuresAreThoseOfReadBitmapFile) {
  CaptureRig rig;
  const std::string good = EncodeBmp24(Image(3, 2, kWhite));
  rig.fs().PutFile("C:\\Ratewright\\Capture.bmp", good);
  rig.fs().PutFile("C:\\Ratewright\\Shot.png", good);
  rig.fs().PutFile("C:\\Ratewright\\Locked.bmp", good);
  // A folder whose name ends in .bmp gets past the check of the name and fails only when it is
  // read.
  rig.fs().MakeFolders("C:\\Ratewright\\Folder.bmp");
  rig.fs().FailReads("C:\\Ratewright\\Locked.bmp", kErrPermissionDenied);
  // The result of a read, or the code it raised.
  const auto outcome = [](const std::function<int()>& read) {
    try {
      return read();
    } catch (const RwError& e) {
      return e.code();
    }
  };
  // Negative numbers are returned by the reader, while the named codes are raised. Both readers
  // are held to the same table.
  struct Case {
    const char* path;
    int outcome;
  } const cases[] = {
      {"", -2},
      {"C:\\Ratewright\\Shot.png", -3},
      {"bm", -3},
      {"C:\\Ratewright\\Capture.BmP", 0},
      {"C:\\Ratewright\\Missing.bmp", -4},
      {"C:\\Ratewright\\Folder.bmp", kErrPathFileAccess},
      {"C:\\Ratewright\\Locked.bmp", kErrPermissionDenied},
  };
  const Layout layout = {{0, 0, 3, 2}};
  for (const Case& c : cases) {
    BitmapFileHeader fh;
    BitmapInfoHeader ih;
    BitmapRows rows;
    EXPECT_EQ(outcome([&] { return ReadBitmapFile(rig.prog, c.path, fh, ih, rows); }), c.outcome)
        << c.path;
    EXPECT_EQ(
        outcome([&] { return ReadBitmapFileForAreas(rig.prog, c.path, layout, fh, ih, rows); }),
        c.outcome)
        << c.path;
  }
  // Through the capture file, a file that cannot be read is not taken for a refused one.
  EXPECT_EQ(outcome([&] { return LoadCaptureFile(rig.prog, "C:\\Ratewright\\Locked.bmp", -1); }),
            kErrPermissionDenied);
  // A refused file leaves one log entry, but a raised error leaves none.
  EXPECT_TRUE(rig.DebugMessages().empty());
}

TEST(LoadCaptureFile, ReadsTheHeadersAndOnlyTheRowsOfTheRequestedAreas) {
  // A 1920 x 1080 capture file is 6 MB; the default areas need 26 of its 1080 rows.
  CaptureRig rig;
  CountingFileSystem counted(FreshFolder(rig, "counted"), false);
  // The program now reads through the counting object. The rig's own file system no longer sees
  // these loads, so the capture file is put into the counted one.
  rig.prog.sys.fs = &counted;
  // Each pixel is a grey v = (7x + 3y) & 0xFF, whose brightness is 4v. At (10, 570) the sum is
  // 1780, v is 244 and the cell holds 976.
  Image screen(1920, 1080);
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0; x < screen.width; ++x)
      screen.Set(x, y, static_cast<uint32_t>((x * 7 + y * 3) & 0xFF) * 0x010101u);
  const std::string path = "C:\\Ratewright\\Capture.bmp";
  counted.PutFile(path, EncodeBmp24(screen));
  // 1920 * 3 bytes, already a multiple of four, so the rows have no padding.
  constexpr uint64_t kRow = 5760;
  // Screen row 578 belongs to both the first and the second area, which therefore need 17 rows
  // together and not 18. Reading it twice would add 5760 bytes and break the upper limit.
  struct Case {
    int area;
    uint64_t rows;  // screen rows of the areas asked for: Lv 578..586, Exp 570..578, money 269..277
  } const cases[] = {{-1, 17 + 9}, {0, 9}, {1, 9}, {2, 9}};
  auto& pixels = rig.prog.capture.CapturePixels;
  const auto& areas = rig.prog.SettingData.CaptureArea;
  for (const Case& c : cases) {
    // Reset for each case, since the counters add up over the life of the file system.
    counted.whole_reads = 0;
    counted.bytes_read = 0;
    FillPixels(pixels, kSentinel);
    ASSERT_EQ(LoadCaptureFile(rig.prog, path, c.area), 0) << c.area;
    EXPECT_EQ(counted.whole_reads, 0) << c.area;
    // The headers, the last byte of the pixels (the file holds them all), and the rows.
    EXPECT_LE(counted.bytes_read, 54 + 1 + c.rows * kRow) << c.area;
    // The lower limit shows that the rows really came through the counted reads, without which the
    // upper limit would mean little.
    EXPECT_GE(counted.bytes_read, c.rows * kRow) << c.area;
    for (int a = 0; a < kAreaCount; ++a) {
      const CaptureRect& r = areas[static_cast<size_t>(a)];
      const bool asked = c.area == -1 || c.area == a;
      for (int y = 0; y < pixels.SizeY(); ++y)
        for (int x = 0; x < pixels.SizeX(); ++x) {
          // Areas not asked for keep the sentinel throughout, even where they share a screen row
          // with the one that was.
          const bool cell = asked && x < r.ex && y < r.ey;
          ASSERT_EQ(
              pixels.At(a, x, y),
              cell ? 4 * static_cast<int32_t>(((r.sx + x) * 7 + (r.sy + y) * 3) & 0xFF) : kSentinel)
              << c.area << " " << a << " " << x << "," << y;
        }
    }
  }
}

}  // namespace
}  // namespace rw
