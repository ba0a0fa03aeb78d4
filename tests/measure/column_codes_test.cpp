#include "measure/column_codes.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/program.h"
#include "support/test_program.h"

namespace rw {
namespace {

// A program whose area 0 has the given size, with the pixel buffer made for it.
class ColumnCodeTest : public ::testing::Test {
 protected:
  TestProgram tp;
  Program& prog = tp.prog;

  void SetArea(int ex, int ey) {
    prog.SettingData.CaptureArea = {CaptureRect{0, 0, ex, ey}, CaptureRect{0, 0, 1, 1},
                                    CaptureRect{0, 0, 1, 1}};
    SecurePixels(prog);
  }
  // Column x of area 0 takes the values from the top down.
  void SetColumn(int x, const std::vector<int32_t>& values) {
    for (size_t y = 0; y < values.size(); ++y)
      prog.capture.CapturePixels.At(0, x, static_cast<int>(y)) = values[y];
  }
  void FillArea(int32_t v) {
    const CaptureRect& r = prog.SettingData.CaptureArea[0];
    for (int x = 0; x < r.ex; ++x)
      for (int y = 0; y < r.ey; ++y) prog.capture.CapturePixels.At(0, x, y) = v;
  }
  std::string Code(int32_t threshold, int32_t mask) {
    MakeAreaCode(prog, 0, prog.SettingData.CaptureArea[0], threshold, mask);
    return prog.capture.AreaCode[0];
  }
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST_F(ColumnCodeTest, UniformAreasUnderEachKindOfMask) {
  struct Case {
    int ey;
    int32_t value, threshold, mask;
    const char* column;
  } const cases[] = {
      {9, 0, 133, -1, "0000"},      // no mask: black is background
      {9, 0, 133, 0, "01FF"},       // a mask of 0 is a mask: black becomes ink
      {16, 0, 0, -1, "FFFF"},       // threshold 0: everything is ink
      {20, 0, 0, -1, "FFFF"},       // ... and rows 16-19 do not show
      {9, 1020, 133, -1, "01FF"},   // white over the threshold
      {9, 1020, 133, 200, "0000"},  // white at or over the mask is background
      {9, 1020, 188, 34, "01FF"},   // the level area's default: bright is ink
      {9, 500, 188, 34, "0000"},    // ... the middle is background
      {9, 100, 188, 34, "01FF"},    // ... and dark is ink as well
      {3, 1020, 133, -1, "0007"},   // a short area
      {0, 1020, 133, -1, "0000"},   // no rows: every column is blank
  };
  for (const Case& c : cases) {
    SetArea(3, c.ey);
    FillArea(c.value);
    EXPECT_EQ(Code(c.threshold, c.mask), Repeat(c.column, 3))
        << "ey " << c.ey << " value " << c.value << " threshold " << c.threshold << " mask "
        << c.mask;
  }
}

TEST_F(ColumnCodeTest, BoundariesOfTheThresholdAndTheMask) {
  SetArea(1, 8);
  struct Case {
    int32_t threshold, mask;
    std::vector<int32_t> column;  // rows from the top
    const char* code;
  } const cases[] = {
      // No mask: ink from 4 x threshold on.
      {133, -1, {531, 532, 533, 0, 1020, -5, 5000, 0}, "0056"},
      // Mask over the threshold: ink only in the band 532 <= v < 800.
      {133, 200, {531, 532, 799, 800, 801, 1020, 0, 700}, "0086"},
      // Mask at or under the threshold: v <= 136 is ink, 137..751 background, 752 on ink.
      {188, 34, {136, 137, 751, 752, 0, 1020, 500, -3}, "00B9"},
      // Mask under the threshold: the pixel at the mask value is ink, one above it is not.
      {100, 50, {200, 201, 399, 400, 0, 0, 0, 0}, "00F9"},
      // Mask equal to the threshold: the two halves meet, every pixel is ink.
      {100, 100, {400, 401, 399, 0, 1020, 0, 0, 0}, "00FF"},
  };
  for (const Case& c : cases) {
    SetColumn(0, c.column);
    EXPECT_EQ(Code(c.threshold, c.mask), c.code)
        << "threshold " << c.threshold << " mask " << c.mask;
  }
}

TEST_F(ColumnCodeTest, ColumnsLeftToRightInUpperCaseHexWithRowZeroAsBitZero) {
  SetArea(4, 16);
  const auto column_of = [](unsigned bits) {
    std::vector<int32_t> values(16);
    for (int y = 0; y < 16; ++y) values[static_cast<size_t>(y)] = ((bits >> y) & 1) ? 1020 : 0;
    return values;
  };
  SetColumn(0, column_of(0x0101));
  SetColumn(1, column_of(0xABCD));
  SetColumn(2, column_of(0x01FF));
  SetColumn(3, column_of(0xF00E));
  EXPECT_EQ(Code(133, -1), "0101ABCD01FFF00E");
}

TEST_F(ColumnCodeTest, RowsBelowSixteenNeverShow) {
  SetArea(5, 20);
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 20; ++y)
      prog.capture.CapturePixels.At(0, x, y) = ((x * 7 + y * 13) % 5) * 255;
  const std::string tall = Code(133, -1);
  prog.SettingData.CaptureArea[0].ey = 16;
  EXPECT_EQ(Code(133, -1), tall);
  EXPECT_EQ(tall.size(), 20u);
}

TEST_F(ColumnCodeTest, NoColumnsGiveAnEmptyCode) {
  SetArea(0, 9);
  prog.capture.AreaCode[0] = "left over";
  EXPECT_EQ(Code(133, -1), "");
}

TEST_F(ColumnCodeTest, ConversionLeavesTheBufferAsItWas) {
  SetArea(2, 9);
  FillArea(1020);
  Code(133, 200);                                           // replaces the tested values by 0 ...
  EXPECT_EQ(prog.capture.CapturePixels.At(0, 1, 8), 1020);  // ... but never the cells
  FillArea(0);
  Code(188, 34);
  EXPECT_EQ(prog.capture.CapturePixels.At(0, 1, 8), 0);
}

TEST_F(ColumnCodeTest, ExtremeSettingsClassifyWithoutOverflow) {
  SetArea(1, 2);
  SetColumn(0, {1020, 0});
  const int32_t big = std::numeric_limits<int32_t>::max();
  const int32_t small = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(Code(big, -1), "0000");
  EXPECT_EQ(Code(small, -1), "0003");
  EXPECT_EQ(Code(0, big), "0003");    // band [0, huge): everything
  EXPECT_EQ(Code(big, big), "0000");  // dark pixels turn 1020, still under the threshold
  EXPECT_EQ(Code(1, small), "0001");  // negative mask: plain threshold
}

TEST_F(ColumnCodeTest, AreaGrownWithoutResizingTheBufferFailsAndLeavesNoCode) {
  SetArea(10, 9);
  prog.capture.AreaCode[0] = "0000";
  prog.SettingData.CaptureArea[0].ex = 12;  // the buffer holds 11 columns
  try {
    Code(133, -1);
    ADD_FAILURE() << "no error";
  } catch (const RwError& e) {
    EXPECT_EQ(e.code(), kErrSubscript);
  }
  EXPECT_EQ(prog.capture.AreaCode[0], "");
  SecurePixels(prog);
  EXPECT_EQ(Code(133, -1), Repeat("0000", 12));
}

TEST_F(ColumnCodeTest, SecurePixelsShapesTheBufferOneCellLargerThanTheLargestArea) {
  prog.SettingData.CaptureArea = {CaptureRect{35, 578, 50, 9}, CaptureRect{463, 570, 90, 12},
                                  CaptureRect{0, 269, 146, 7}};
  SecurePixels(prog);
  EXPECT_EQ(prog.capture.CapturePixels.Areas(), 3);
  EXPECT_EQ(prog.capture.CapturePixels.SizeX(), 147);
  EXPECT_EQ(prog.capture.CapturePixels.SizeY(), 13);
  prog.capture.CapturePixels.At(2, 146, 12) = 77;
  // Running again discards the contents.
  SecurePixels(prog);
  EXPECT_EQ(prog.capture.CapturePixels.At(2, 146, 12), 0);
  EXPECT_EQ(tp.DebugText(), "");
}

TEST_F(ColumnCodeTest, SecurePixelsReportsABufferItCannotMake) {
  struct Case {
    int32_t ex, ey;
    const char* entry;
  } const cases[] = {
      {std::numeric_limits<int32_t>::max(), 9, "Error Trap : SecurePixels : CODE7  Out of memory"},
      {-5, 9, "Error Trap : SecurePixels : CODE9  Subscript out of range"},
  };
  for (const Case& c : cases) {
    SetArea(4, 4);
    prog.capture.CapturePixels.At(0, 4, 4) = 5;
    prog.SettingData.CaptureArea = {CaptureRect{0, 0, c.ex, c.ey}, CaptureRect{0, 0, c.ex, c.ey},
                                    CaptureRect{0, 0, c.ex, c.ey}};
    SecurePixels(prog);  // does not throw
    EXPECT_NE(tp.DebugText().find(c.entry), std::string::npos) << tp.DebugText();
    // The old buffer is still whole.
    EXPECT_EQ(prog.capture.CapturePixels.SizeX(), 5);
    EXPECT_EQ(prog.capture.CapturePixels.At(0, 4, 4), 5);
  }
}

TEST(PixelArrayTest, ColumnAccessChecksEveryRowItCovers) {
  PixelArray3 pixels;
  pixels.Shape(3, 4, 5);
  pixels.At(1, 2, 4) = 9;
  EXPECT_EQ(pixels.Column(1, 2, 5)[4], 9);
  EXPECT_THROW(pixels.Column(1, 2, 6), RwError);
  EXPECT_THROW(pixels.Column(1, 4, 1), RwError);
  EXPECT_THROW(pixels.Column(3, 0, 1), RwError);
  EXPECT_THROW(pixels.Shape(1, -1, 1), RwError);
}

}  // namespace
}  // namespace rw
