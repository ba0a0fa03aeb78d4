#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/form_main_wiring.h"
#include "core/program.h"
#include "support/test_program.h"
#include "ui/forms/windows.h"
#include "ui/graph_display.h"

namespace rw {
namespace {

constexpr uint32_t kBlue = PixelOf(Rgb(0, 0, 0xFF));
constexpr uint32_t kRed = PixelOf(Rgb(0xFF, 0, 0));
constexpr uint32_t kBlack = PixelOf(Rgb(0, 0, 0));
constexpr uint32_t kDarkGrey = PixelOf(Rgb(0x40, 0x40, 0x40));
constexpr uint32_t kGrey = PixelOf(Rgb(0x80, 0x80, 0x80));
constexpr uint32_t kBack = PixelOf(Rgb(0xC0, 0xC0, 0xC0));

// The main window's graph in a frame of 419 x 386: 12 pixels wider than the design's frame, as
// the " k Money" label (48 pixels here) takes 12 more than the design's margin right of the
// plot, so that the picture keeps the design's 331 x 362: W = 331 and the bottom row H1 = 361.
// 20 samples across, 6-minute captures.
class GraphDisplayTest : public ::testing::Test {
 protected:
  GraphDisplayTest() : prog(tp.prog), f(Forms(prog).form_main) {
    prog.SettingData.Graph = true;
    prog.SettingData.GraphTimeScale = 20;
    prog.SettingData.CaptureInterval = 6;
    prog.SettingData.MoneyScan = true;
    prog.graph.GraphBuffer = CreateGraphBuffer(prog);
    // Running: Start disabled, Stop enabled (the graph stays blank while both match).
    f.menuRun.SetEnabled(false);
    f.menuStop.SetEnabled(true);
    f.frmGraph.Move(480, 2, 419, 386);
    WireGraphHandlers(prog);
  }

  clsGraphBuffer& buf() { return *prog.graph.GraphBuffer; }
  const Image& drawing() { return f.picGraph.drawing(); }
  void Show() { GraphDataDisplay(prog, prog.graph.GraphViewIndex, prog.graph.GraphViewScale); }

  // Sets every sample the graph shows; the maxima come from one sample added first.
  void FillShown(Fixed e, Fixed ave_e, Fixed m, Fixed ave_m) {
    buf().AddGraphData(e, m, 1, prog.SettingData.GraphTimeScale, 0);
    for (int i = 0; i < prog.SettingData.GraphTimeScale; ++i) {
      clsGraphFormat& s = buf().Value(i);
      s.RateE = e, s.RateAveE = ave_e, s.RateM = m, s.RateAveM = ave_m;
    }
  }

  int CountInRow(int y, uint32_t colour, int x_from = 0, int x_to = 330) {
    int n = 0;
    for (int x = x_from; x <= x_to; ++x) n += drawing().At(x, y) == colour;
    return n;
  }
  // The rows that hold a pixel of the colour in columns x_from..x_to.
  std::vector<int> RowsWith(uint32_t colour, int x_from = 0, int x_to = 330) {
    std::vector<int> rows;
    for (int y = 0; y < drawing().height; ++y)
      if (CountInRow(y, colour, x_from, x_to) > 0) rows.push_back(y);
    return rows;
  }
  std::vector<int> ColumnsInRow(const Image& img, int y, uint32_t colour) {
    std::vector<int> cols;
    for (int x = 0; x < img.width; ++x)
      if (img.At(x, y) == colour) cols.push_back(x);
    return cols;
  }

  std::vector<std::string> Captions(const std::array<Label, 4>& labels) {
    std::vector<std::string> out;
    for (const Label& l : labels) out.push_back(l.Caption());
    return out;
  }

  TestProgram tp;
  Program& prog;
  FormMain& f;
};

TEST_F(GraphDisplayTest, FreshBufferShowsTheSmallestScaleAndFlatCurves) {
  GraphFrameDisplay(prog);
  EXPECT_EQ(Captions(f.lblGraph_El),
            (std::vector<std::string>{"    10", "     8", "     5", "     3"}));
  EXPECT_EQ(Captions(f.lblGraph_Ml), (std::vector<std::string>{"10", "8", "5", "3"}));
  EXPECT_EQ(f.lblGraph_Tt.Caption(), "Elapase Time(Interval 30min)");
  // Every curve lies on the bottom row; money is drawn last.
  EXPECT_EQ(RowsWith(kBlue), std::vector<int>{});
  EXPECT_EQ(RowsWith(kRed), std::vector<int>{361});
  EXPECT_EQ(CountInRow(361, kRed), 330);  // x 1 .. 330: a line's end point is not painted
}

TEST_F(GraphDisplayTest, AxisLabelsFollowTheScaledMaximum) {
  struct Case {
    Fixed rate;
    float scale;
    std::vector<std::string> exp_labels;
    std::vector<std::string> money_labels;
  };
  const Case cases[] = {
      {10, 1.0f, {"    20", "    15", "    10", "     5"}, {"20", "15", "10", "5"}},
      {30, 1.0f, {"    40", "    30", "    20", "    10"}, {"40", "30", "20", "10"}},
      {45, 0.2f, {"    10", "     8", "     5", "     3"}, {"10", "8", "5", "3"}},
      {500, 2.0f, {" 2,000", " 1,500", " 1,000", "   500"}, {"2,000", "1,500", "1,000", "500"}},
      {94999,
       1.0f,
       {"95,000", "71,250", "47,500", "23,750"},
       {"95,000", "71,250", "47,500", "23,750"}},
      {95000,
       1.0f,
       {"100,000", "75,000", "50,000", "25,000"},
       {"100,000", "75,000", "50,000", "25,000"}},
      {50000,
       2.0f,
       {"100,000", "75,000", "50,000", "25,000"},
       {"100,000", "75,000", "50,000", "25,000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate.ToDouble());
    prog.graph.GraphBuffer = CreateGraphBuffer(prog);
    buf().AddGraphData(c.rate, c.rate, 1, 20, 0);
    GraphDataDisplay(prog, 0, c.scale);
    EXPECT_EQ(Captions(f.lblGraph_El), c.exp_labels);
    EXPECT_EQ(Captions(f.lblGraph_Ml), c.money_labels);
  }
}

TEST_F(GraphDisplayTest, TimeTitleShowsAQuarterOfTheSpan) {
  struct Case {
    int interval, time_scale;
    const char* title;
  };
  const Case cases[] = {
      {6, 20, "Elapase Time(Interval 30min)"},
      {1440, 250, "Elapase Time(Interval 90000min)"},
      {1, 10, "Elapase Time(Interval 2min)"},
      {6, 9, "Elapase Time(Interval 13min)"},
  };
  for (const Case& c : cases) {
    prog.SettingData.CaptureInterval = c.interval;
    prog.SettingData.GraphTimeScale = c.time_scale;
    Show();
    EXPECT_EQ(f.lblGraph_Tt.Caption(), c.title);
  }
}

TEST_F(GraphDisplayTest, NothingHappensWhileLoadingOrWithTheGraphOff) {
  f.menuStop.SetEnabled(false);  // both disabled: the window is loading
  Show();
  EXPECT_EQ(f.lblGraph_Tt.Caption(), "");
  EXPECT_TRUE(drawing().empty());
  f.menuRun.SetEnabled(true);
  f.menuStop.SetEnabled(true);  // both enabled
  Show();
  EXPECT_EQ(f.lblGraph_Tt.Caption(), "");

  f.menuStop.SetEnabled(false);
  prog.SettingData.Graph = false;
  Show();
  GraphFrameDisplay(prog);
  EXPECT_EQ(f.lblGraph_Tt.Caption(), "");
  EXPECT_EQ(f.picGraph.Width(), 0);  // not laid out either
}

TEST_F(GraphDisplayTest, CurvesAreDrawnAtTheirRatesSolidAndDotted) {
  GraphFrameDisplay(prog);
  // Axis 60 for Exp and 40 for money: 50 -> row 60, 20 -> row 241, 30 -> row 90, 10 -> row 271.
  FillShown(50, 20, 30, 10);
  Show();
  EXPECT_EQ(RowsWith(kBlue), (std::vector<int>{60, 241}));
  EXPECT_EQ(RowsWith(kRed), (std::vector<int>{90, 271}));
  // Solid across the whole width (the left end point, x 0, is not painted).
  EXPECT_EQ(CountInRow(60, kBlue), 330);
  EXPECT_EQ(CountInRow(90, kRed), 330);
  const int dotted_e = CountInRow(241, kBlue), dotted_m = CountInRow(271, kRed);
  EXPECT_GT(dotted_e, 100);
  EXPECT_LT(dotted_e, 250);
  EXPECT_GT(dotted_m, 100);
  EXPECT_LT(dotted_m, 250);
}

TEST_F(GraphDisplayTest, MoneyCurvesOnlyWithMoneyScan) {
  GraphFrameDisplay(prog);
  FillShown(50, 20, 30, 10);
  prog.SettingData.MoneyScan = false;
  Show();
  EXPECT_EQ(RowsWith(kRed), std::vector<int>{});
  EXPECT_EQ(RowsWith(kBlue), (std::vector<int>{60, 241}));
  EXPECT_EQ(Captions(f.lblGraph_Ml), (std::vector<std::string>{"40", "30", "20", "10"}));
}

TEST_F(GraphDisplayTest, MissingExpSamplesAreSkipped) {
  GraphFrameDisplay(prog);
  FillShown(50, 20, 30, 10);
  buf().Value(5).RateE = -1;
  buf().Value(6).RateE = -1;
  buf().Value(19).RateE = -1;  // the last one: the curve simply ends one sample earlier
  Show();
  // Drawn as -1 the curve would dive to the bottom; skipped, it runs straight on.
  EXPECT_EQ(RowsWith(kBlue), (std::vector<int>{60, 241}));
  EXPECT_EQ(CountInRow(60, kBlue, 20, 330), 311);
  EXPECT_EQ(CountInRow(60, kBlue, 0, 15), 0);  // x of sample 18 is 17.4
}

TEST_F(GraphDisplayTest, MissingNewestMoneyStartsInvisibly) {
  struct Case {
    int missing;  // newest samples with RateM -1
    int first_x;  // pixel x of the first valid sample (W - dx * missing, rounded)
  };
  for (const Case c : {Case{1, 314}, Case{2, 296}}) {
    SCOPED_TRACE(c.missing);
    prog.graph.GraphBuffer = CreateGraphBuffer(prog);
    GraphFrameDisplay(prog);
    FillShown(50, 20, 30, 10);
    for (int i = 0; i < c.missing; ++i) buf().Value(i).RateM = -1;
    Show();
    // Nothing red right of the first valid sample above the average row; from there on the
    // money line is solid.
    EXPECT_EQ(RowsWith(kRed, c.first_x + 1, 330), std::vector<int>{271});
    EXPECT_EQ(CountInRow(90, kRed, 1, c.first_x), c.first_x);
  }
}

TEST_F(GraphDisplayTest, PointsAreClampedToTwiceThePictureHeight) {
  GraphFrameDisplay(prog);
  prog.SettingData.MoneyScan = false;
  // 45 x 0.2 = 9 gives axis 10: a rate of 45 would be at 361 - 4.5 x 361 = -1263.5 and is
  // drawn at -722 instead. Sample 1 (x 314) is the peak between samples at the bottom (x 331,
  // 296); the two segments cross row 0 at 331 - 17 / 3 = 325.3 and 314 - 18 x 2 / 3 = 302
  // (unclamped they would cross at 327.2 and 300.0).
  FillShown(45, 0, 0, 0);
  for (int i = 0; i < 20; ++i) buf().Value(i).RateE = i == 1 ? 45 : 0;
  GraphDataDisplay(prog, 0, 0.2f);
  EXPECT_EQ(f.lblGraph_El[0].Caption(), "    10");
  const std::vector<int> cols = ColumnsInRow(drawing(), 0, kBlue);
  ASSERT_EQ(cols.size(), 2u);
  EXPECT_NEAR(cols[0], 302, 1);
  EXPECT_NEAR(cols[1], 325.3, 1);
}

TEST_F(GraphDisplayTest, FewerThanTenSamplesLeaveThePictureAsItWas) {
  GraphFrameDisplay(prog);
  FillShown(50, 20, 30, 10);
  Show();
  const Image before = drawing();
  prog.SettingData.GraphTimeScale = 9;
  buf().AddGraphData(5000, 5000, 1, 9, 0);
  Show();
  EXPECT_EQ(drawing(), before);
  EXPECT_EQ(f.lblGraph_El[0].Caption(), " 6,000");
  EXPECT_EQ(f.lblGraph_Tt.Caption(), "Elapase Time(Interval 13min)");
}

TEST_F(GraphDisplayTest, GridAndBordersShowInTheRenderedPicture) {
  GraphFrameDisplay(prog);
  const Image img = f.picGraph.Render();
  ASSERT_EQ(img.width, 331);
  ASSERT_EQ(img.height, 362);
  EXPECT_EQ(img.At(0, 100), kBlack);    // left border
  EXPECT_EQ(img.At(330, 100), kBlack);  // right border
  EXPECT_EQ(img.At(100, 0), kBlack);    // top border
  EXPECT_EQ(img.At(100, 361), kBlack);  // bottom border, over the flat curves
  EXPECT_EQ(img.At(100, 100), kBack);
  // Dotted grid: vertical lines at 82, 164, 246 in dark grey; rows 45, 135, 225, 315 in grey;
  // rows 90, 180, 270 in black.
  auto column_has = [&](int x, uint32_t c) {
    int n = 0;
    for (int y = 1; y < 361; ++y) n += img.At(x, y) == c;
    return n;
  };
  for (int x : {82, 164, 246}) {
    EXPECT_GT(column_has(x, kDarkGrey), 50) << x;
    EXPECT_GT(column_has(x, kBack), 50) << x;  // dotted, not solid
  }
  for (int y : {45, 135, 225, 315}) EXPECT_GT(ColumnsInRow(img, y, kGrey).size(), 50u) << y;
  for (int y : {90, 180, 270}) {
    const size_t n = ColumnsInRow(img, y, kBlack).size();
    EXPECT_GT(n, 50u) << y;
    EXPECT_LT(n, 300u) << y;
  }
}

TEST_F(GraphDisplayTest, FrameLayoutPlacesPictureLabelsAndLines) {
  // " k Money" is 48 pixels wide here, 10 more than the 36 + 2 the design leaves right of the
  // plot: the plot is that much narrower, and the money column starts 2 pixels right of it.
  ASSERT_EQ(f.lblGraph_Mt.Width(), 48);
  struct Case {
    int fw, fh;
    int pic_w, pic_h;
    int money_left;
    int tops[4];  // lblGraph_El / _Ml(0..3): 0, PH \ 4, PH \ 2, (PH \ 4) x 3 twips on pixels
  };
  const Case cases[] = {
      {407, 386, 319, 362, 359, {0, 90, 181, 271}},
      {408, 387, 320, 363, 360, {0, 91, 181, 272}},  // 5445 twips: 1361 -> 90.7, 4083 -> 272.2
      {220, 294, 132, 270, 172, {0, 67, 135, 202}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fw);
    f.frmGraph.Move(480, 2, c.fw, c.fh);
    GraphFrameDisplay(prog);
    EXPECT_EQ(f.picGraph.Left(), 38);
    EXPECT_EQ(f.picGraph.Top(), 6);
    EXPECT_EQ(f.picGraph.Width(), c.pic_w);
    EXPECT_EQ(f.picGraph.Height(), c.pic_h);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(f.lblGraph_El[i].Left(), 0);
      EXPECT_EQ(f.lblGraph_Ml[i].Left(), c.money_left);
      EXPECT_EQ(f.lblGraph_El[i].Top(), c.tops[i]) << i;
      EXPECT_EQ(f.lblGraph_Ml[i].Top(), c.tops[i]) << i;
    }
    EXPECT_EQ(f.lblGraph_Et.Left(), 0);
    EXPECT_EQ(f.lblGraph_Mt.Left(), c.money_left);
    EXPECT_EQ(f.lblGraph_Mt.Left() + f.lblGraph_Mt.Width(), c.fw);
    EXPECT_EQ(f.lblGraph_Et.Top(), c.pic_h - 8);
    EXPECT_EQ(f.lblGraph_Mt.Top(), c.pic_h - 8);
    const int title_top = c.fh - f.lblGraph_Tt.Height();
    EXPECT_EQ(f.lblGraph_Tt.Top(), title_top);
    EXPECT_EQ(f.lblGraph_Tl[0].Top(), title_top);
    EXPECT_EQ(f.lblGraph_Tl[1].Top(), title_top);
    // "Now" centred on the right end of the plot, "Memory" on the left end.
    EXPECT_EQ(f.lblGraph_Tl[0].Left(), 38 + c.pic_w - f.lblGraph_Tl[0].Width() / 2);
    EXPECT_EQ(f.lblGraph_Tl[1].Left(), 38 - f.lblGraph_Tl[1].Width() / 2);

    const int w1 = c.pic_w - 1, h1 = c.pic_h - 1;
    for (int i = 1; i <= 7; ++i) {
      const Line& l = f.linGraphY[i];
      EXPECT_EQ((std::array<int, 4>{l.X1(), l.Y1(), l.X2(), l.Y2()}),
                (std::array<int, 4>{0, h1 / 8 * i, w1, h1 / 8 * i}))
          << i;
    }
    for (int i = 1; i <= 3; ++i) {
      const Line& l = f.linGraphX[i];
      EXPECT_EQ((std::array<int, 4>{l.X1(), l.Y1(), l.X2(), l.Y2()}),
                (std::array<int, 4>{w1 / 4 * i, 0, w1 / 4 * i, h1}))
          << i;
    }
    const Line& bottom = f.linGraphY[8];
    EXPECT_EQ((std::array<int, 4>{bottom.X1(), bottom.Y1(), bottom.X2(), bottom.Y2()}),
              (std::array<int, 4>{0, h1, w1, h1}));
    const Line& right = f.linGraphX[4];
    EXPECT_EQ((std::array<int, 4>{right.X1(), right.Y1(), right.X2(), right.Y2()}),
              (std::array<int, 4>{w1, 0, w1, h1}));
  }
}

TEST_F(GraphDisplayTest, TitleIsCentredUnderThePlot) {
  ASSERT_EQ(f.lblGraph_Tt.Caption(), "");
  GraphFrameDisplay(prog);  // the first layout already centres the title with its new text
  const int w = f.lblGraph_Tt.Width();
  ASSERT_GT(w, 0);
  // 570 + 60 + (4965 - 15 w) \ 2 twips, on pixels.
  const auto centred = [&] {
    const int twips = 570 + 60 + (331 * 15 - f.lblGraph_Tt.Width() * 15) / 2;
    return (twips + 7) / 15;
  };
  EXPECT_EQ(f.lblGraph_Tt.Left(), centred());

  // A drawing after a new sample (no layout) that changes the text centres it again too.
  prog.SettingData.CaptureInterval = 1440;
  prog.SettingData.GraphTimeScale = 250;
  GraphDataDisplay(prog, 0, 1.0f);
  ASSERT_EQ(f.lblGraph_Tt.Caption(), "Elapase Time(Interval 90000min)");
  ASSERT_GT(f.lblGraph_Tt.Width(), w);
  EXPECT_EQ(f.lblGraph_Tt.Left(), centred());
}

// Where the frame is too narrow for the whole title between "Memory" and "Now", it shows a
// shorter form, or none: the three never run into each other.
TEST_F(GraphDisplayTest, TimeTitleShortensWhereItWouldRunIntoMemoryOrNow) {
  struct Case {
    int fw;
    int interval, samples;
    const char* shown;
  };
  const Case cases[] = {
      {419, 6, 20, "Elapase Time(Interval 30min)"},
      {300, 6, 20, "Elapase Time(Interval 30min)"},
      {260, 6, 20, "Interval 30min"},  // the smallest window's frame is 220 wide
      {220, 6, 20, "Interval 30min"},
      {220, 1440, 250, "90000min"},
      {160, 1440, 250, ""},
      {419, 1440, 250, "Elapase Time(Interval 90000min)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fw) + " " + c.shown);
    prog.SettingData.CaptureInterval = c.interval;
    prog.SettingData.GraphTimeScale = c.samples;
    f.frmGraph.Move(480, 2, c.fw, 386);
    GraphFrameDisplay(prog);
    const Label& title = f.lblGraph_Tt;
    const Label& memory = f.lblGraph_Tl[1];
    const Label& now = f.lblGraph_Tl[0];
    EXPECT_EQ(title.Caption(), c.shown);
    if (title.Caption().empty()) continue;
    EXPECT_GE(title.Left(), memory.Left() + memory.Width() + 2);
    EXPECT_LE(title.Left() + title.Width() + 2, now.Left());
    // Still centred under the plot, 4 pixels right of its middle.
    const int middle = f.picGraph.Left() + f.picGraph.Width() / 2 + 4;
    EXPECT_NEAR(title.Left() + title.Width() / 2, middle, 1);
  }
  // Widened again, the whole title comes back.
  prog.SettingData.CaptureInterval = 6;
  prog.SettingData.GraphTimeScale = 20;
  f.frmGraph.Move(480, 2, 220, 386);
  GraphFrameDisplay(prog);
  ASSERT_EQ(f.lblGraph_Tt.Caption(), "Interval 30min");
  f.frmGraph.Move(480, 2, 419, 386);
  GraphFrameDisplay(prog);
  EXPECT_EQ(f.lblGraph_Tt.Caption(), "Elapase Time(Interval 30min)");
}

// Whatever the axis values and the frame's size, no label covers the plot or leaves the frame.
TEST_F(GraphDisplayTest, AxisLabelsNeverCoverThePlotNorLeaveTheFrame) {
  struct Case {
    int fw;
    Fixed max_e, max_m;  // the largest rates: axis maxima of the next step up
    const char* exp_top;
    const char* money_top;
    int pic_left, pic_w;
  };
  const Case cases[] = {
      {419, 5, 5, "    10", "10", 38, 331},
      {419, 99000, 99000, "100,000", "100,000", 44, 325},  // "100,000" is 42 wide on the left
      {220, 99000, 5, "100,000", "10", 44, 126},
      {220, 5, 99000, "    10", "100,000", 38, 132},  // " k Money" still the widest right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fw) + " " + c.exp_top + " " + c.money_top);
    prog.graph.GraphBuffer = CreateGraphBuffer(prog);
    buf().AddGraphData(c.max_e, c.max_m, 1, 20, 0);
    f.frmGraph.Move(480, 2, c.fw, 294);
    // A new sample is drawn without a layout: the labels that grew make room all the same.
    GraphDataDisplay(prog, 0, 1.0f);
    EXPECT_EQ(f.lblGraph_El[0].Caption(), c.exp_top);
    EXPECT_EQ(f.lblGraph_Ml[0].Caption(), c.money_top);
    const PictureBox& pic = f.picGraph;
    EXPECT_EQ(pic.Left(), c.pic_left);
    EXPECT_EQ(pic.Width(), c.pic_w);
    EXPECT_EQ(pic.drawing().width, c.pic_w);
    std::vector<const Label*> labels = {&f.lblGraph_Et, &f.lblGraph_Mt, &f.lblGraph_Tt,
                                        &f.lblGraph_Tl[0], &f.lblGraph_Tl[1]};
    for (const Label& l : f.lblGraph_El) labels.push_back(&l);
    for (const Label& l : f.lblGraph_Ml) labels.push_back(&l);
    for (const Label* l : labels) {
      SCOPED_TRACE(l->name() + " \"" + l->Caption() + "\"");
      const bool beside = l->Left() + l->Width() <= pic.Left() ||
                          l->Left() >= pic.Left() + pic.Width() ||
                          l->Top() >= pic.Top() + pic.Height();
      EXPECT_TRUE(beside);
      EXPECT_GE(l->Left(), 0);
      EXPECT_LE(l->Left() + l->Width(), c.fw);
    }
    // The axis values stand 2 pixels or more from the plot.
    for (const Label& l : f.lblGraph_El) EXPECT_LE(l.Left() + l.Width() + 2, pic.Left());
    for (const Label& l : f.lblGraph_Ml) EXPECT_EQ(l.Left(), pic.Left() + pic.Width() + 2);
  }
}

TEST_F(GraphDisplayTest, ZoomStepsInSinglePrecisionWithCapAndFloor) {
  buf().AddGraphData(100, 100, 1, 20, 0);
  for (int i = 0; i < 10; ++i) f.lblGraph_El[0].Click();
  EXPECT_EQ(prog.graph.GraphViewScale, 2.0f);
  f.lblGraph_Ml[0].Click();
  EXPECT_EQ(prog.graph.GraphViewScale, 2.0f);
  EXPECT_EQ(f.lblGraph_El[0].Caption(), "   400");  // 100 x 2 -> axis 400, redrawn at once

  f.lblGraph_El[1].Click();  // only element 0 zooms
  f.lblGraph_Ml[3].Click();
  EXPECT_EQ(prog.graph.GraphViewScale, 2.0f);

  prog.graph.GraphViewScale = 1.0f;
  for (int i = 0; i < 8; ++i) f.lblGraph_Et.Click();
  EXPECT_EQ(prog.graph.GraphViewScale, 0.2f);
  f.lblGraph_Mt.Click();
  EXPECT_EQ(prog.graph.GraphViewScale, 0.2f);
  EXPECT_EQ(f.lblGraph_El[0].Caption(), "    40");  // 100 x 0.2 = 20 -> axis 40
}

TEST_F(GraphDisplayTest, MemoryAndNowScrollWithinTheBuffer) {
  std::vector<int> older;
  for (int i = 0; i < 100; ++i) {
    f.lblGraph_Tl[1].Click();
    older.push_back(prog.graph.GraphViewIndex);
  }
  EXPECT_EQ(older[0], 5);
  EXPECT_EQ(older[1], 10);
  EXPECT_EQ(older[97], 490);
  EXPECT_EQ(older[98], 491);
  EXPECT_EQ(older[99], 491);

  f.lblGraph_Tl[0].Click();
  EXPECT_EQ(prog.graph.GraphViewIndex, 486);
  prog.graph.GraphViewIndex = 3;
  f.lblGraph_Tl[0].Click();
  EXPECT_EQ(prog.graph.GraphViewIndex, 0);
  f.lblGraph_Tl[0].Click();
  EXPECT_EQ(prog.graph.GraphViewIndex, 0);

  const std::string log = tp.DebugText();
  EXPECT_NE(log.find("Click : Graph Old View \r\n"), std::string::npos);
  EXPECT_NE(log.find("Click : Graph New View \r\n"), std::string::npos);
}

TEST_F(GraphDisplayTest, ScrolledViewDrawsTheOlderSamples) {
  GraphFrameDisplay(prog);
  prog.SettingData.MoneyScan = false;
  FillShown(50, 0, 0, 0);
  for (int i = 0; i < 20; ++i) buf().Value(i).RateE = 0;
  for (int i = 5; i < 25; ++i) buf().Value(i).RateE = 50;  // shown after one "Memory"
  f.lblGraph_Tl[1].Click();
  EXPECT_EQ(CountInRow(60, kBlue), 330);
}

TEST_F(GraphDisplayTest, PictureClickRedrawsOnlyWithTheGraphOn) {
  f.picGraph.Click();
  EXPECT_EQ(f.lblGraph_Tt.Caption(), "Elapase Time(Interval 30min)");
  EXPECT_NE(tp.DebugText().find("Click : Graph Refresh \r\n"), std::string::npos);

  prog.SettingData.Graph = false;
  const std::string before = tp.DebugText();
  f.picGraph.Click();
  EXPECT_EQ(tp.DebugText(), before);
}

TEST_F(GraphDisplayTest, UnreadableSamplesRunLevelAndAreLogged) {
  GraphFrameDisplay(prog);
  prog.SettingData.MoneyScan = false;
  FillShown(50, 0, 0, 0);
  for (int i = 0; i < 512; ++i) buf().Value(i).RateE = i == 511 ? 50 : 0;
  // Scrolled to the oldest end with 20 samples, then 30 samples across: samples 512 .. 520
  // do not exist and keep the height of sample 511 (x 102.7) to the left edge.
  prog.graph.GraphViewIndex = 491;
  prog.SettingData.GraphTimeScale = 30;
  Show();
  EXPECT_EQ(CountInRow(60, kBlue, 1, 102), 102);
  EXPECT_NE(
      tp.DebugText().find("Error Trap : GraphDataDisplay 2 : CODE9  Subscript out of range\r\n"),
      std::string::npos);
}

TEST_F(GraphDisplayTest, FailuresAreTrappedAndLoggedPerRoutine) {
  prog.SettingData.CaptureInterval = 100000000;  // span overflows 32 bits
  prog.SettingData.GraphTimeScale = 100;
  Show();
  EXPECT_EQ(f.lblGraph_Tt.Caption(), "Elapase Time(Interval 0min)");
  EXPECT_EQ(f.lblGraph_El[0].Caption(), "    10");  // the other labels are still set
  EXPECT_NE(tp.DebugText().find("Error Trap : GraphDataDisplay : CODE6  Overflow\r\n"),
            std::string::npos);

  prog.SettingData.CaptureInterval = 6;
  f.frmGraph.Move(480, 2, 60, 386);  // narrower than the labels' margins: no picture width
  GraphFrameDisplay(prog);
  EXPECT_NE(
      tp.DebugText().find("Error Trap : GraphFrameDisplay : CODE380  Invalid property value\r\n"),
      std::string::npos);
  EXPECT_EQ(f.lblGraph_Ml[0].Left(), 60 - 48);  // the steps after the failing one still ran
}

}  // namespace
}  // namespace rw
