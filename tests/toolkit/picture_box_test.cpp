// Picture-box drawing: the graph's pixels are computed here, so they are tested pixel by pixel.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "toolkit/controls.h"

namespace rw {
namespace {

constexpr Color kBack = Rgb(192, 192, 192);
constexpr Color kInk = Rgb(0, 0, 255);

struct PictureBoxTest : ::testing::Test {
  // The size is set before Cls, so each test starts from a 40 x 10 drawing filled with the back
  // colour.
  PictureBoxTest() {
    pic.SetBackColor(kBack);
    pic.Move(0, 0, 40, 10);
    pic.Cls();
  }
  // Row y as '#' (ink) and '.' (anything else).
  static std::string Row(const Image& img, int y, Color ink = kInk) {
    std::string s;
    for (int x = 0; x < img.width; ++x) s += img.At(x, y) == PixelOf(ink) ? '#' : '.';
    return s;
  }
  PictureBox pic{"picGraph"};
};

TEST_F(PictureBoxTest, LineStylesFollowTheOnePixelPenPatterns) {
  struct Case {
    LineStyle style;
    const char* row;  // the line from x 0 to 30: pixels 0..29, never 30
  };
  // Read as runs of on and off pixels, the dot is 3-3, the dash 18-6, dash-dot 9-6-3-6 and
  // dash-dot-dot 9-3-3-3-3-3. The last three repeat after 24 pixels, so a 30 pixel line ends with
  // the first 6 of a new dash.
  const Case cases[] = {
      {LineStyle::kSolid, "##############################.........."},
      {LineStyle::kDot, "###...###...###...###...###............."},
      {LineStyle::kDash, "##################......######.........."},
      {LineStyle::kDashDot, "#########......###......######.........."},
      {LineStyle::kDashDotDot, "#########...###...###...######.........."},
      {LineStyle::kTransparent, "........................................"},
  };
  for (const Case& c : cases) {
    pic.Cls();
    pic.DrawLine(0, 3, 30, 3, kInk, c.style);
    EXPECT_EQ(Row(pic.drawing(), 3), c.row) << static_cast<int>(c.style);
  }
  // The dotted line goes the other way too, its pattern counted from its own start.
  pic.Cls();
  // Step 0 is x 29 and step 29 is x 0, so the first three inked pixels are 29, 28 and 27. Counting
  // from the left edge instead would ink 0 to 2.
  pic.DrawLine(29, 3, -1, 3, kInk, LineStyle::kDot);
  EXPECT_EQ(Row(pic.drawing(), 3), "...###...###...###...###...###..........");
  EXPECT_EQ(Row(pic.drawing(), 2), std::string(40, '.'));
}

TEST_F(PictureBoxTest, DiagonalLinesStepToTheNearestPixelAndStopBeforeTheEnd) {
  // Y grows by half a pixel per column, and halves go to the larger y: x 1 at 0.5 lands in row 1,
  // x 3 at 1.5 in row 2, x 5 at 2.5 in row 3.
  pic.DrawLine(0, 0, 6, 3, kInk);
  EXPECT_EQ(Row(pic.drawing(), 0).substr(0, 8), "#.......");
  EXPECT_EQ(Row(pic.drawing(), 1).substr(0, 8), ".##.....");
  EXPECT_EQ(Row(pic.drawing(), 2).substr(0, 8), "...##...");
  EXPECT_EQ(Row(pic.drawing(), 3).substr(0, 8), ".....#..") << "(6, 3) is not painted";
  pic.Cls();
  pic.DrawLine(2, 9, 2, 5, kInk);  // upwards: rows 9..6
  for (int y = 0; y < 10; ++y) EXPECT_EQ(pic.drawing().At(2, y) == PixelOf(kInk), y >= 6 && y <= 9) << y;
  pic.Cls();
  pic.DrawLine(5, 5, 5, 5, kInk);  // zero length: nothing
  EXPECT_EQ(Row(pic.drawing(), 5), std::string(40, '.'));
}

TEST_F(PictureBoxTest, LinesAreClippedAndFarPointsAreCheap) {
  pic.DrawLine(-100, 4, 1000, 4, kInk);
  EXPECT_EQ(Row(pic.drawing(), 4), std::string(40, '#'));
  // The graph draws points far above the box; such lines must neither crash nor take long.
  pic.Cls();
  pic.DrawLine(0, 9, 39, -100000000, kInk);
  // 100000000 leaves 4 when divided by the dot's period of 6. Pixel (1, 1) is thus at position 5,
  // in the gap, and (2, 2) at position 0, where a new dot begins. Clipping must keep this phase
  // rather than restart the pattern at the box edge.
  pic.DrawLine(-100000000, -100000000, 100000000, 100000000, kInk, LineStyle::kDot);
  EXPECT_EQ(pic.drawing().At(0, 9), PixelOf(kInk));
  // The pattern counts from the far start point: pixel (x, x) is step 100000000 + x.
  EXPECT_NE(pic.drawing().At(1, 1), PixelOf(kInk));
  EXPECT_EQ(pic.drawing().At(2, 2), PixelOf(kInk));
  // Past the 27-bit coordinate range of GDI nothing is drawn.
  pic.Cls();
  // The limit is 134217728, so the lines to 100000000 above are still drawn while these are
  // dropped whole, even though they cross the box.
  pic.DrawLine(0, 5, INT_MAX, 5, kInk);
  pic.DrawLine(INT_MIN, INT_MIN, INT_MAX, INT_MAX, kInk);
  EXPECT_EQ(Row(pic.drawing(), 5), std::string(40, '.'));
}

TEST_F(PictureBoxTest, PaintImageClipsOnEverySide) {
  Image src(4, 3, PixelOf(kInk));
  // Two columns and one row fall outside, leaving a 2 x 2 corner at the top left. The next call
  // leaves the same size at the bottom right, in columns 38 and 39 of rows 8 and 9.
  pic.PaintImage(src, -2, -1);
  pic.PaintImage(src, 38, 8);
  // The region starts at (1, 1) in the source and asks for 5 rows, but only rows 1 and 2 exist
  // there.
  pic.PaintImage(src, 10, 5, 1, 1, 2, 5);  // region past the source's bottom: 2 x 2
  EXPECT_EQ(Row(pic.drawing(), 0), "##......................................");
  EXPECT_EQ(Row(pic.drawing(), 1), "##......................................");
  EXPECT_EQ(Row(pic.drawing(), 2), std::string(40, '.'));
  EXPECT_EQ(Row(pic.drawing(), 5), "..........##............................");
  EXPECT_EQ(Row(pic.drawing(), 6), "..........##............................");
  EXPECT_EQ(Row(pic.drawing(), 7), std::string(40, '.'));
  EXPECT_EQ(Row(pic.drawing(), 9), "......................................##");
}

TEST_F(PictureBoxTest, ClsAndResizeKeepThePictureAndTheOldDrawing) {
  // A system colour, so the pixels checked below also show that it is resolved to 240, 240, 240
  // before filling.
  pic.SetBackColor(syscolor::kButtonFace);
  Image photo(3, 2, PixelOf(kInk));
  pic.SetPicture(photo);
  EXPECT_EQ(pic.drawing().At(0, 0), PixelOf(kInk));
  EXPECT_EQ(pic.drawing().At(3, 0), PixelOf(Rgb(240, 240, 240)));
  pic.DrawLine(10, 0, 12, 0, Rgb(255, 0, 0));
  pic.SetWidth(50);
  pic.SetHeight(12);
  // Asserted before any pixel is read, since (45, 11) exists only once both resizes have reached
  // the drawing.
  ASSERT_EQ(pic.drawing().width, 50);
  ASSERT_EQ(pic.drawing().height, 12);
  EXPECT_EQ(pic.drawing().At(11, 0), PixelOf(Rgb(255, 0, 0))) << "old drawing kept";
  EXPECT_EQ(pic.drawing().At(45, 11), PixelOf(Rgb(240, 240, 240))) << "new area cleared";
  pic.Cls();
  EXPECT_EQ(pic.drawing().At(11, 0), PixelOf(Rgb(240, 240, 240)));
  EXPECT_EQ(pic.drawing().At(2, 1), PixelOf(kInk)) << "the picture survives Cls";

  PictureBox sized("picCapture");
  // Set before the picture arrives, so SetPicture has to resize both the control and its drawing
  // to 109 x 20.
  sized.SetAutoSize(true);
  sized.SetPicture(Image(109, 20));
  EXPECT_EQ(sized.Width(), 109);
  EXPECT_EQ(sized.drawing().height, 20);
}

TEST_F(PictureBoxTest, RenderDrawsLineChildrenOverTheDrawing) {
  Line grid("linGraphY"), border("linGraphX");
  pic.Add(grid);
  pic.Add(border);
  grid.SetPoints(0, 2, 39, 2);
  grid.SetBorderStyle(LineStyle::kDot);
  grid.SetBorderColor(Rgb(0x40, 0x40, 0x40));
  border.SetPoints(0, 0, 0, 9);
  border.SetBorderColor(Rgb(0, 0, 0));
  pic.DrawLine(0, 2, 40, 2, kInk);  // under the dotted grid line
  const Image out = pic.Render();
  // The grid inks x 0 to 2, 6 to 8 and so on, but x 0 is missing here because the border, added
  // later, covers it. The blue row below is the complement, except that x 0 is black in both.
  EXPECT_EQ(Row(out, 2, Rgb(0x40, 0x40, 0x40)), ".##...###...###...###...###...###...###.");
  EXPECT_EQ(Row(out, 2), "...###...###...###...###...###...###...#") << "drawing shows in the gaps";
  EXPECT_EQ(out.At(0, 2), PixelOf(Rgb(0, 0, 0))) << "the border line is on top";
  EXPECT_EQ(Row(pic.drawing(), 2), std::string(40, '#')) << "Render leaves the drawing alone";
  border.SetVisible(false);
  // With the border hidden, x 0 of row 5 falls back to the back colour, so Render reads the
  // visibility anew on each call.
  EXPECT_EQ(pic.Render().At(0, 5), PixelOf(kBack));
}

TEST(ResolveColorTest, SystemColoursUseTheWindows10Scheme) {
  struct Case {
    Color sys, rgb;
  };
  // The last pair is an ordinary RGB value, which has to come back unchanged.
  const Case cases[] = {
      {syscolor::kButtonFace, Rgb(240, 240, 240)},     {syscolor::kButtonShadow, Rgb(160, 160, 160)},
      {syscolor::k3DHighlight, Rgb(255, 255, 255)},    {syscolor::kWindowBackground, Rgb(255, 255, 255)},
      {syscolor::kWindowText, Rgb(0, 0, 0)},           {syscolor::kButtonText, Rgb(0, 0, 0)},
      {syscolor::kInfoBackground, Rgb(255, 255, 225)}, {Rgb(1, 2, 3), Rgb(1, 2, 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveColor(c.sys), c.rgb) << std::hex << c.sys;
}

}  // namespace
}  // namespace rw
