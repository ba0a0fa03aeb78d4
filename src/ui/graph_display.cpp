#include "ui/graph_display.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "config/debug_log.h"
#include "core/program.h"
#include "graph/graph_axis.h"
#include "platform/error.h"
#include "ui/forms/windows.h"

namespace rw {

namespace {

constexpr Color kExpColor = Rgb(0, 0, 0xFF);
constexpr Color kMoneyColor = Rgb(0xFF, 0, 0);

// Frame-relative positions are worked out in twips (15 per pixel) and placed on whole pixels.
constexpr int kTwipsPerPixel = 15;
int PixelsOfTwips(int64_t twips) {
  return static_cast<int>(std::lround(static_cast<double>(twips) / kTwipsPerPixel));
}
int64_t TwipsOfPixels(int px) { return static_cast<int64_t>(px) * kTwipsPerPixel; }

// The plot's margins: 38 px on each side, where the axis values stand, the Exp ones from the
// frame's left edge, the money ones 2 px right of the plot. A side whose widest label needs more
// (" k Money" in today's fonts, "100,000") gets as much more as that label needs, so that no
// label covers the plot or is cut by the frame's edge.
constexpr int kMargin = 38;
constexpr int kLabelGap = 2;
int LeftMargin(const FormMain& f) {
  int w = f.lblGraph_Et.Width();
  for (const Label& l : f.lblGraph_El) w = std::max(w, l.Width());
  return std::max(kMargin, w + kLabelGap);
}
int RightMargin(const FormMain& f) {
  int w = f.lblGraph_Mt.Width();
  for (const Label& l : f.lblGraph_Ml) w = std::max(w, l.Width());
  return std::max(kMargin, w + kLabelGap);
}
bool MarginsFit(const FormMain& f) {
  const PictureBox& pic = f.picGraph;
  return pic.Left() == LeftMargin(f) &&
         f.frmGraph.Width() - pic.Left() - pic.Width() == RightMargin(f);
}

// The time title centred under the plot, 60 twips to the right of its middle, in the first
// form that leaves a gap to "Memory" and "Now" (placed before it).
void PlaceTimeTitle(Program& prog) {
  FormMain& f = Forms(prog).form_main;
  Label& title = f.lblGraph_Tt;
  const int64_t pic_left = TwipsOfPixels(f.picGraph.Left());
  const int64_t pic_width = TwipsOfPixels(f.picGraph.Width());
  const Label& memory = f.lblGraph_Tl[1];
  const Label& now = f.lblGraph_Tl[0];
  const std::vector<std::string> forms = GraphTimeTitleForms(prog.graph.GraphTimeTitle);
  for (const std::string& text : forms) {
    title.SetCaption(text);
    const int64_t w = TwipsOfPixels(title.Width());
    const int left = PixelsOfTwips(pic_left + 60 + (pic_width - w) / 2);
    title.SetLeft(left);
    const bool fits = left >= memory.Left() + memory.Width() + kLabelGap &&
                      left + title.Width() + kLabelGap <= now.Left();
    if (fits || text.empty()) return;
  }
}

// A straight segment on the picture. Points may lie far outside it (a pen start is not
// clamped); coordinates beyond what the drawing takes are clipped to a large box first, which
// leaves the visible pixels as they are.
void DrawSegment(PictureBox& pic, double x1, double y1, double x2, double y2, Color color,
                 LineStyle style) {
  constexpr double kBound = 1 << 30;
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
    Raise(kErrOverflow);
  const auto inside = [&](double v) { return v >= -kBound && v <= kBound; };
  if (!(inside(x1) && inside(y1) && inside(x2) && inside(y2))) {
    // Liang-Barsky against [-kBound, kBound] on both axes.
    double t0 = 0, t1 = 1;
    const double ddx = x2 - x1, ddy = y2 - y1;
    const double p[4] = {-ddx, ddx, -ddy, ddy};
    const double q[4] = {x1 + kBound, kBound - x1, y1 + kBound, kBound - y1};
    for (int k = 0; k < 4; ++k) {
      if (p[k] == 0) {
        if (q[k] < 0) return;
        continue;
      }
      const double t = q[k] / p[k];
      if (p[k] < 0)
        t0 = std::max(t0, t);
      else
        t1 = std::min(t1, t);
      if (t0 > t1) return;
    }
    const double nx1 = x1 + t0 * ddx, ny1 = y1 + t0 * ddy;
    const double nx2 = x1 + t1 * ddx, ny2 = y1 + t1 * ddy;
    x1 = nx1, y1 = ny1, x2 = nx2, y2 = ny2;
  }
  const auto px = [](double v) { return static_cast<int>(std::nearbyint(v)); };
  pic.DrawLine(px(x1), px(y1), px(x2), px(y2), color, style);
}

// Picture geometry of one redraw.
struct Plot {
  int W = 0;         // scale width
  int H1 = 0;        // scale height - 1: the bottom row
  double limit = 0;  // points are kept within +-limit rows
  float dx = 0;      // distance between samples
  int count = 0;     // samples across the time axis
};

using RateField = Fixed clsGraphFormat::*;

enum class Gaps {
  kNone,        // every sample is drawn
  kSkip,        // -1 samples are skipped (the line runs on from the last point drawn)
  kSkipHidden,  // as kSkip, and the first segment is invisible when the newest sample is -1
};

// One polyline from sample `index` (right edge) to `index` + count - 1 (left edge). A sample
// that cannot be read is drawn at the height of the last point reached.
void DrawCurve(ErrorTrap& trap, PictureBox& pic, const clsGraphBuffer& buf, const Plot& plot,
               int32_t index, RateField field, float k, Color color, LineStyle style, Gaps gaps) {
  const auto height_of = [&](Fixed rate) {
    return static_cast<double>(plot.H1) - rate.ToDouble() * static_cast<double>(k);
  };
  double pen_x = plot.W;
  double pen_y = plot.H1;
  LineStyle current = style;
  trap.Run([&] {
    const Fixed first = buf.Value(index).*field;
    pen_y = height_of(first);
    if (gaps == Gaps::kSkipHidden && first == Fixed(-1)) current = LineStyle::kTransparent;
  });
  double y = pen_y;
  for (int32_t i = 1; i < plot.count; ++i) {
    Fixed rate = 0;
    const bool read = trap.Run([&] {
      const int64_t at = static_cast<int64_t>(index) + i;
      if (at > std::numeric_limits<int32_t>::max()) Raise(kErrSubscript);
      rate = buf.Value(static_cast<int32_t>(at)).*field;
    });
    if (read && gaps != Gaps::kNone && rate == Fixed(-1)) continue;
    if (read) y = std::nearbyint(std::clamp(height_of(rate), -plot.limit, plot.limit));
    const float x = static_cast<float>(plot.W) - plot.dx * static_cast<float>(i);
    trap.Run([&] { DrawSegment(pic, pen_x, pen_y, x, y, color, current); });
    pen_x = x;
    pen_y = y;
    current = style;
  }
}

// The click handlers change the view and redraw with it.
void ShowView(Program& prog) {
  GraphDataDisplay(prog, prog.graph.GraphViewIndex, prog.graph.GraphViewScale);
}

}  // namespace

void ZoomIn(Program& prog) {
  float s = prog.graph.GraphViewScale + 0.1f;
  if (s > 2.0f) s = 2.0f;
  prog.graph.GraphViewScale = s;
  ShowView(prog);
}

void ZoomOut(Program& prog) {
  float s = prog.graph.GraphViewScale - 0.1f;
  if (s < 0.2f) s = 0.2f;
  prog.graph.GraphViewScale = s;
  ShowView(prog);
}

void ScrollOlder(Program& prog) {
  DebugLog(prog, "Click : Graph Old View ", 0);
  if (!prog.graph.GraphBuffer) return;
  const int32_t span = prog.SettingData.GraphTimeScale;
  int32_t v = prog.graph.GraphViewIndex + span / 4;
  if (static_cast<int64_t>(v) + span >= prog.graph.GraphBuffer->BufferSize())
    v = prog.graph.GraphBuffer->BufferSize() - span - 1;
  prog.graph.GraphViewIndex = v;
  ShowView(prog);
}

void ScrollNewer(Program& prog) {
  DebugLog(prog, "Click : Graph New View ", 0);
  prog.graph.GraphViewIndex =
      std::max(0, prog.graph.GraphViewIndex - prog.SettingData.GraphTimeScale / 4);
  ShowView(prog);
}

void RefreshView(Program& prog) {
  if (!prog.SettingData.Graph) return;
  DebugLog(prog, "Click : Graph Refresh ", 0);
  ShowView(prog);
}

std::unique_ptr<clsGraphBuffer> CreateGraphBuffer(Program& prog) {
  return std::make_unique<clsGraphBuffer>(&prog.clock());
}

namespace {

// Places the picture, the axis values and titles and the grid lines for the frame's size and
// the labels' present widths.
void PlaceGraph(Program& prog, ErrorTrap& trap) {
  FormMain& f = Forms(prog).form_main;
  const int fw = f.frmGraph.Width();
  const int fh = f.frmGraph.Height();
  const int64_t ph = TwipsOfPixels(fh - 24);
  const int left_margin = LeftMargin(f), right_margin = RightMargin(f);
  trap.Run([&] {
    f.picGraph.Move(left_margin, PixelsOfTwips(90), fw - left_margin - right_margin, fh - 24);
  });
  const int64_t pic_left = TwipsOfPixels(f.picGraph.Left());
  const int64_t pic_width = TwipsOfPixels(f.picGraph.Width());

  for (Label& l : f.lblGraph_El) trap.Run([&] { l.SetLeft(0); });
  trap.Run([&] { f.lblGraph_Et.SetLeft(0); });
  const int money_left = fw - right_margin + kLabelGap;
  for (Label& l : f.lblGraph_Ml) trap.Run([&] { l.SetLeft(money_left); });
  trap.Run([&] { f.lblGraph_Mt.SetLeft(money_left); });

  trap.Run([&] {
    const int64_t w = TwipsOfPixels(f.lblGraph_Tl[0].Width());
    f.lblGraph_Tl[0].SetLeft(PixelsOfTwips(pic_left + pic_width - w / 2));
  });
  trap.Run([&] {
    const int64_t w = TwipsOfPixels(f.lblGraph_Tl[1].Width());
    f.lblGraph_Tl[1].SetLeft(PixelsOfTwips(pic_left - w / 2));
  });
  trap.Run([&] { PlaceTimeTitle(prog); });

  const int64_t tops[4] = {0, ph / 4, ph / 2, (ph / 4) * 3};
  for (int i = 0; i < 4; ++i) {
    trap.Run([&] { f.lblGraph_El[i].SetTop(PixelsOfTwips(tops[i])); });
    trap.Run([&] { f.lblGraph_Ml[i].SetTop(PixelsOfTwips(tops[i])); });
  }
  trap.Run([&] { f.lblGraph_Et.SetTop(PixelsOfTwips(ph - 120)); });
  trap.Run([&] { f.lblGraph_Mt.SetTop(PixelsOfTwips(ph - 120)); });
  int title_top = f.lblGraph_Tt.Top();
  trap.Run([&] {
    title_top = PixelsOfTwips(TwipsOfPixels(fh) - TwipsOfPixels(f.lblGraph_Tt.Height()));
    f.lblGraph_Tt.SetTop(title_top);
  });
  trap.Run([&] { f.lblGraph_Tl[0].SetTop(title_top); });
  trap.Run([&] { f.lblGraph_Tl[1].SetTop(title_top); });

  // Border and grid lines inside the picture, in its pixels.
  const int h1 = f.picGraph.Height() - 1;
  const int w1 = f.picGraph.Width() - 1;
  for (int i = 1; i <= 7; ++i)
    trap.Run([&] { f.linGraphY[i].SetPoints(0, (h1 / 8) * i, w1, (h1 / 8) * i); });
  trap.Run([&] { f.linGraphY[0].SetPoints(0, 0, w1, 0); });
  trap.Run([&] { f.linGraphY[8].SetPoints(0, h1, w1, h1); });
  for (int i = 1; i <= 3; ++i)
    trap.Run([&] { f.linGraphX[i].SetPoints((w1 / 4) * i, 0, (w1 / 4) * i, h1); });
  trap.Run([&] { f.linGraphX[0].SetPoints(0, 0, 0, h1); });
  trap.Run([&] { f.linGraphX[4].SetPoints(w1, 0, w1, h1); });
}

}  // namespace

void GraphFrameDisplay(Program& prog) {
  if (!prog.SettingData.Graph) return;
  ErrorTrap trap(prog, "GraphFrameDisplay");
  PlaceGraph(prog, trap);
  GraphDataDisplay(prog, prog.graph.GraphViewIndex, prog.graph.GraphViewScale);
  trap.Finish();
}

void GraphDataDisplay(Program& prog, int32_t index, float scale) {
  const SettingRecord& s = prog.SettingData;
  FormMain& f = Forms(prog).form_main;
  if (!s.Graph) return;
  // While the main window loads both menu items are disabled; nothing is drawn until then.
  if (f.menuRun.Enabled() == f.menuStop.Enabled()) return;
  // No buffer, no samples: the graph stays as it is.
  if (!prog.graph.GraphBuffer) return;
  const clsGraphBuffer& buf = *prog.graph.GraphBuffer;

  Fixed max_e = 0, max_m = 0;
  {
    ErrorTrap trap(prog, "GraphDataDisplay");
    int32_t span = 0;
    trap.Run([&] { span = GraphTimeSpan(s.CaptureInterval, s.GraphTimeScale); });
    trap.Run([&] { max_e = ScaledGraphMax(buf.MaxValueRateE(), scale); });
    trap.Run([&] { max_m = ScaledGraphMax(buf.MaxValueRateM(), scale); });
    trap.Run([&] {
      const std::string title = GraphTimeTitleText(span);
      if (title == prog.graph.GraphTimeTitle) return;
      prog.graph.GraphTimeTitle = title;
      // The title's width follows its text (empty until the first drawing, then the interval
      // settings): placed again, so that it never runs into "Memory" or "Now".
      PlaceTimeTitle(prog);
    });
    std::array<double, 4> qe{}, qm{};
    trap.Run([&] { qe = GraphQuarterValues(max_e); });
    trap.Run([&] { qm = GraphQuarterValues(max_m); });
    for (int i = 0; i < 4; ++i) {
      trap.Run([&] { f.lblGraph_El[i].SetCaption(GraphExpAxisCaption(qe[i])); });
      trap.Run([&] { f.lblGraph_Ml[i].SetCaption(GraphMoneyAxisCaption(qm[i])); });
    }
  }
  // An axis value that grew wider than its side's margin (or narrower again): the plot makes
  // room for it before it is drawn.
  if (!MarginsFit(f)) {
    ErrorTrap layout(prog, "GraphFrameDisplay");
    PlaceGraph(prog, layout);
    layout.Finish();
  }

  // Too few samples across the axis to draw: the picture keeps what it shows.
  if (s.GraphTimeScale < 10) return;

  ErrorTrap trap(prog, "GraphDataDisplay 2");
  PictureBox& pic = f.picGraph;
  trap.Run([&] { pic.Cls(); });
  Plot plot;
  plot.W = pic.Width();
  plot.H1 = pic.Height() - 1;
  plot.limit = 2.0 * plot.H1;
  plot.count = s.GraphTimeScale;
  plot.dx = static_cast<float>(plot.W) / static_cast<float>(plot.count - 1);
  float k_e = 0, k_m = 0;
  trap.Run([&] {
    if (max_e == Fixed(0)) Raise(kErrDivisionByZero);
    k_e = static_cast<float>(plot.H1) / static_cast<float>(max_e.ToDouble());
  });
  trap.Run([&] {
    if (max_m == Fixed(0)) Raise(kErrDivisionByZero);
    k_m = static_cast<float>(plot.H1) / static_cast<float>(max_m.ToDouble());
  });

  DrawCurve(trap, pic, buf, plot, index, &clsGraphFormat::RateE, k_e, kExpColor, LineStyle::kSolid,
            Gaps::kSkip);
  DrawCurve(trap, pic, buf, plot, index, &clsGraphFormat::RateAveE, k_e, kExpColor, LineStyle::kDot,
            Gaps::kNone);
  if (s.MoneyScan) {
    DrawCurve(trap, pic, buf, plot, index, &clsGraphFormat::RateM, k_m, kMoneyColor,
              LineStyle::kSolid, Gaps::kSkipHidden);
    DrawCurve(trap, pic, buf, plot, index, &clsGraphFormat::RateAveM, k_m, kMoneyColor,
              LineStyle::kDot, Gaps::kNone);
  }
  trap.Run([&] { pic.Refresh(); });
}

}  // namespace rw
