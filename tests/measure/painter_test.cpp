/*
 * Checks that numbers drawn into an image by PaintNumber come back as the same text through the
 * capture path, and checks the two ends of that path on their own. A picture passes through
 * FillAreaPixels into the pixel buffer, MakeAreaCode turns the buffer into four hex digits per
 * column, and RecognizeArea turns that code into digits. The steps share the state held in
 * Program, so the areas must be set and SecurePixels run before the first fill. The later tests
 * cover the choice of ink and paper colours, the painter's refusals, and how a fill behaves at
 * area and image edges.
 */
#include "measure/glyph_painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/settings.h"
#include "core/program.h"
#include "measure/column_codes.h"
#include "measure/pixels_from_image.h"
#include "measure/recognition.h"
#include "support/test_program.h"
#include "ui/forms/windows.h"

namespace rw {
namespace {

// Brightness 51 + 2 x 102 + 153 = 408, which matches neither the ink nor the paper the tests
// expect, so a painted pixel always differs from an untouched one.
constexpr uint32_t kScreenColour = 0x336699;

// A game screen of 1024 x 768 and a program with the default areas of a screen mode.
class PainterTest : public ::testing::TestWithParam<ScreenMode> {
 protected:
  PainterTest() : screen(1024, 768, kScreenColour) {
    // The areas come first because SecurePixels sizes the buffer from them.
    ApplyAreaDefaults(prog.SettingData, GetParam());
    SecurePixels(prog);
  }

  // Captures the screen and reads one area as the capture cycle does.
  std::string Capture(int area) {
    // Each step reads what the one before left in prog: pixels, then the area's column code, then
    // the text. The fill covers all three areas, although only one is read.
    FillAreaPixels(prog, screen);
    const auto a = static_cast<size_t>(area);
    MakeAreaCode(prog, area, prog.SettingData.CaptureArea[a], prog.SettingData.BinaryThreshold[a],
                 prog.SettingData.BinaryMask[a]);
    return RecognizeArea(prog, area);
  }
  // The code expected for the columns right of the painted ones: "0000" is a column without ink.
  // An area 50 columns wide with 9 painted gives 41 such groups.
  std::string Blanks(int area, int painted_columns) const {
    const int ex = prog.SettingData.CaptureArea[static_cast<size_t>(area)].ex;
    std::string s;
    for (int i = painted_columns; i < ex; ++i) s += "0000";
    return s;
  }

  // tp must stay declared before prog, which is a reference into it.
  TestProgram tp;
  Program& prog = tp.prog;
  Image screen;
};

TEST_P(PainterTest, EveryGlyphReadsBackAsItsPattern) {
  const auto& pc = prog.SettingData.PatternCode;
  for (int area = 0; area < kAreaCount; ++area) {
    const auto a = static_cast<size_t>(area);
    for (int d = 0; d <= 9; ++d) {
      // The screen is not reset between digits, so each painting has to cover the last one
      // completely. A leftover column of a wider glyph would show up in the AreaCode comparison
      // below, where everything after the delimiter must be blank.
      PaintNumber(screen, prog.SettingData, area, std::string(1, static_cast<char>('0' + d)));
      EXPECT_EQ(Capture(area), std::to_string(d)) << "area " << area;
      EXPECT_EQ(prog.capture.AreaCode[a],
                pc[a][static_cast<size_t>(d)] + pc[a][kDelimiterGlyph] +
                    Blanks(area, PaintedColumns(prog.SettingData, area, 1)))
          << "area " << area << " digit " << d;
    }
  }
}

TEST_P(PainterTest, NumbersReadBackThroughTheWholeCapture) {
  struct Case {
    int area;
    const char* digits;
    int x_offset;
  } const cases[] = {
      {0, "0", 0},          {0, "1", 0},          {0, "200", 0},
      {0, "120", 9},        {0, "999999", 0},     {1, "0", 0},
      {1, "1", 0},          {1, "200", 0},        {1, "6024300", 0},
      {1, "2147483647", 0}, {1, "2147483648", 3}, {1, "922337203685477", 0},
      {2, "0", 0},          {2, "1", 0},          {2, "200", 0},
      {2, "6024300", 0},    {2, "2147483647", 0}, {2, "922337203685477", 13},
      {2, "00100", 0},
  };
  // The offsets put blank columns before the first digit, which the reading has to skip. "00100"
  // must keep its zeros because the result is text, and 2147483648 is one more than a 32-bit
  // signed integer holds. RecognizeArea also leaves the text in the area's label.
  for (const Case& c : cases) {
    PaintNumber(screen, prog.SettingData, c.area, c.digits, c.x_offset);
    EXPECT_EQ(Capture(c.area), c.digits) << "area " << c.area;
    EXPECT_EQ(Forms(prog).form_main.lblCapture[static_cast<size_t>(c.area)].Caption(), c.digits);
  }
  // And the readings the capture stores.
  PaintNumber(screen, prog.SettingData, 0, "185");
  EXPECT_EQ(ReadLevel(Capture(0)), 185);
  PaintNumber(screen, prog.SettingData, 1, "922337203685477");
  EXPECT_EQ(ReadAmount(Capture(1)), Fixed::FromInt64(922337203685477));
  PaintNumber(screen, prog.SettingData, 2, "922337203685478");
  // One more than the amount above no longer reads as itself but as Fixed(-1).
  EXPECT_EQ(ReadAmount(Capture(2)), Fixed(-1));
}

TEST_P(PainterTest, NumberTooLongForTheAreaIsNotRead) {
  // Six level glyphs and the delimiter fit 50 columns; a seventh digit pushes it out.
  PaintNumber(screen, prog.SettingData, 0, "1234567");
  // The whole number is refused rather than cut to the digits that fit, since "123456" would pass
  // for a genuine reading.
  EXPECT_EQ(Capture(0), "");
  EXPECT_EQ(Forms(prog).form_main.lblCapture[0].Caption(), "Recognition NG");
}

TEST_P(PainterTest, PaintsOnlyInsideTheArea) {
  const Image before = screen;
  PaintNumber(screen, prog.SettingData, 1, "12345678901234567890");  // wider than the area
  const CaptureRect& r = prog.SettingData.CaptureArea[1];
  int changed_inside = 0;
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      // The area is half-open: column sx + ex and row sy + ey already lie outside and must keep
      // their colour.
      const bool inside = x >= r.sx && x < r.sx + r.ex && y >= r.sy && y < r.sy + r.ey;
      if (!inside) {
        ASSERT_EQ(screen.At(x, y), before.At(x, y)) << x << "," << y;
      } else if (screen.At(x, y) != before.At(x, y)) {
        ++changed_inside;
      }
    }
  }
  EXPECT_EQ(changed_inside, r.ex * r.ey);  // every pixel is ink or paper now
}

INSTANTIATE_TEST_SUITE_P(ScreenModes, PainterTest,
                         ::testing::Values(ScreenMode::kFullScreen, ScreenMode::kWindow),
                         [](const ::testing::TestParamInfo<ScreenMode>& mode) {
                           // The name becomes part of the test's name, so it must be unique and
                           // made of plain letters and digits.
                           return mode.param == ScreenMode::kFullScreen ? "FullScreen" : "Window";
                         });

// Brightness is red + 2 x green + blue, so it runs from 0 to 4 x 255 = 1020. The top byte of the
// pixel must stay clear.
TEST(GlyphColourTest, EveryBrightnessHasAPixel) {
  for (int v = 0; v <= 1020; ++v) {
    const uint32_t p = PixelOfBrightness(v);
    ASSERT_EQ(PixelBrightness(p), v);
    ASSERT_EQ(p & 0xFF000000u, 0u);
  }
}

TEST(GlyphColourTest, ColoursFollowTheThresholdAndMask) {
  struct Case {
    int32_t threshold, mask;
    int ink, paper;  // brightness
  } const cases[] = {
      {188, 34, 1020, 137},  // level: bright (or dark) ink on a middle background
      {133, -1, 1020, 0},    // experience
      {223, -1, 1020, 0},    // money: the set cells are the bright ones
      {133, 200, 799, 0},    // band: the brightest ink is just under the mask
      {40, 30, 1020, 121},   // mask under the threshold: the darkest paper is over the mask
  };
  // Settings are compared at four times their value. For 188/34, up to 136 and from 752 on is ink,
  // so the darkest paper is 137; for 133/200 the ink band is 532 to 799; for 40/30 the paper
  // starts at 121.
  for (const Case& c : cases) {
    const auto colours = ChooseGlyphColours(c.threshold, c.mask);
    ASSERT_TRUE(colours.has_value()) << c.threshold << "/" << c.mask;
    EXPECT_EQ(PixelBrightness(colours->ink), c.ink) << c.threshold << "/" << c.mask;
    EXPECT_EQ(PixelBrightness(colours->paper), c.paper) << c.threshold << "/" << c.mask;
  }
  EXPECT_FALSE(ChooseGlyphColours(0, -1).has_value());    // everything is ink
  // 4 x 300 = 1200 is above the greatest brightness, 1020.
  EXPECT_FALSE(ChooseGlyphColours(300, -1).has_value());  // nothing is
  EXPECT_FALSE(ChooseGlyphColours(0, 200).has_value());   // over the mask reads 0: ink too
}

TEST(GlyphPainterTest, RefusesWhatItCannotPaint) {
  SettingRecord s;
  ApplyAreaDefaults(s, ScreenMode::kFullScreen);
  Image screen(1024, 768);
  // Gives the error code of what paint throws, or 0 when it returns normally, so an expected 0
  // means the painting succeeded.
  const auto code_of = [&](auto paint) {
    try {
      paint();
    } catch (const RwError& e) {
      return e.code();
    }
    return 0;
  };
  EXPECT_EQ(code_of([&] { PaintNumber(screen, s, 1, "12a"); }), kErrInvalidCall);
  EXPECT_EQ(code_of([&] { PaintNumber(screen, s, 3, "1"); }), kErrSubscript);
  // With a threshold of 0 every brightness counts as ink, which leaves no colour for the paper.
  s.BinaryThreshold[1] = 0;
  EXPECT_EQ(code_of([&] { PaintNumber(screen, s, 1, "1"); }), kErrInvalidCall);
  // An area partly off the image is clipped, not an error.
  s.CaptureArea[2].sx = 1000;
  EXPECT_EQ(code_of([&] { PaintNumber(screen, s, 2, "77"); }), 0);
}

class PixelFillTest : public ::testing::Test {
 protected:
  PixelFillTest() {
    // The largest width and height are both 3, so the buffer gets 4 x 4 cells for each area.
    // Smaller areas therefore have spare cells that a fill must not touch.
    prog.SettingData.CaptureArea = {CaptureRect{0, 0, 2, 2}, CaptureRect{2, 1, 3, 2},
                                    CaptureRect{4, 0, 2, 3}};
    SecurePixels(prog);
  }
  TestProgram tp;
  Program& prog = tp.prog;
};

TEST_F(PixelFillTest, BrightnessOfTheScreenPixelsAtEachAreasOrigin) {
  Image screen(8, 4, 0x000000);
  screen.Set(2, 1, 0xFFFFFF);  // white
  screen.Set(3, 1, 0x00FF00);  // pure green
  screen.Set(4, 2, 0x102030);  // red 16, green 32, blue 48
  screen.Set(5, 2, 0xFF0000);  // pure red
  // Cells count from the area's own corner: screen pixel (4, 2) is cell (2, 1) of area 1, whose
  // corner is (2, 1), and (5, 2) is cell (1, 2) of area 2, whose corner is (4, 0).
  FillAreaPixels(prog, screen);
  EXPECT_EQ(prog.capture.CapturePixels.At(1, 0, 0), 1020);
  EXPECT_EQ(prog.capture.CapturePixels.At(1, 1, 0), 510);
  EXPECT_EQ(prog.capture.CapturePixels.At(1, 2, 1), 16 + 64 + 48);
  EXPECT_EQ(prog.capture.CapturePixels.At(2, 1, 2), 255);
  EXPECT_EQ(prog.capture.CapturePixels.At(0, 0, 0), 0);
}

TEST_F(PixelFillTest, OneAreaLeavesTheOthersAlone) {
  prog.capture.CapturePixels.At(0, 1, 1) = 7;
  prog.capture.CapturePixels.At(2, 1, 1) = 7;
  prog.capture.CapturePixels.At(1, 2, 2) = 7;  // outside the area's 3 x 2 cells
  FillAreaPixels(prog, Image(8, 4, 0xFFFFFF), 1);
  EXPECT_EQ(prog.capture.CapturePixels.At(1, 2, 1), 1020);
  EXPECT_EQ(prog.capture.CapturePixels.At(0, 1, 1), 7);
  EXPECT_EQ(prog.capture.CapturePixels.At(2, 1, 1), 7);
  EXPECT_EQ(prog.capture.CapturePixels.At(1, 2, 2), 7);
}

TEST_F(PixelFillTest, AreaReachingOffTheImageStopsAtTheFirstMissingPixel) {
  prog.SettingData.CaptureArea[1] = CaptureRect{6, 0, 3, 2};  // column 8 is off an 8-wide image
  // The fill runs row by row, so the missing pixel at the end of row 0 stops it before this cell
  // in row 1. Cells already written are not put back.
  prog.capture.CapturePixels.At(1, 0, 1) = 7;
  try {
    FillAreaPixels(prog, Image(8, 4, 0xFFFFFF));
    ADD_FAILURE() << "no error";
  } catch (const RwError& e) {
    EXPECT_EQ(e.code(), kErrSubscript);
  }
  EXPECT_EQ(prog.capture.CapturePixels.At(0, 1, 1), 1020);  // area 0 done
  EXPECT_EQ(prog.capture.CapturePixels.At(1, 1, 0), 1020);  // written before the failure
  EXPECT_EQ(prog.capture.CapturePixels.At(1, 0, 1), 7);     // after it: untouched
  EXPECT_EQ(prog.capture.CapturePixels.At(2, 0, 0), 0);     // area 2 never reached
}

}  // namespace
}  // namespace rw
