/*
 * Draws days of history as a small chart, with bars for each day's gain and a line through the
 * hourly rates. Both share the base line and the grid, but each is scaled to its own axis top,
 * which is returned with the image for the caller to label. Drawing goes from back to front, grid
 * first, so later shapes cover earlier ones.
 */
#include "measure/history_chart.h"

#include <algorithm>
#include <cstdlib>

namespace rw {

namespace {

// The right and bottom edges are exclusive; a rectangle that is empty after clipping draws
// nothing.
void FillRect(Image& img, int x0, int y0, int x1, int y1, uint32_t colour) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, img.width);
  y1 = std::min(y1, img.height);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) img.Set(x, y, colour);
}

// A line two pixels thick.
void ThickLine(Image& img, int x0, int y0, int x1, int y1, uint32_t colour) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // Bresenham's method: err tracks the distance from the true line in whole numbers, and one pass
  // may step along both axes. The loop ends exactly on the end point.
  int err = dx + dy;
  while (true) {
    FillRect(img, x0, y0 - 1, x0 + 2, y0 + 1, colour);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// Height in pixels of a value on an axis of `top` over `span` pixels.
int Scaled(int64_t value, int64_t top, int span) {
  if (value <= 0 || top <= 0) return 0;
  // Floating point avoids overflow in value times span. With top 40 and span 100, a value of 30
  // gives 75.
  const long double v = std::min<long double>(static_cast<long double>(value), top);
  return static_cast<int>(v * span / static_cast<long double>(top) + 0.5L);
}

}  // namespace

// Picks the smallest 1, 2 or 5 times a power of ten whose fourfold covers the largest value, so
// the four grid steps are whole numbers: 37 gives 40, in steps of 10.
int64_t AxisTop(int64_t largest) {
  if (largest <= 0) return 4;
  for (int64_t unit = 1;; unit *= 10) {
    for (const int64_t m : {1, 2, 5})
      if (unit * m * 4 >= largest) return unit * m * 4;
    // The next round could need unit x 200, so the search stops before that overflows.
    if (unit > INT64_MAX / 200) return largest;
  }
}

HistoryChart DrawHistoryChart(const std::vector<HistoryDay>& days, bool money, int width,
                              int height) {
  HistoryChart chart;
  width = std::max(width, 1);
  height = std::max(height, 1);
  chart.image = Image(width, height, kChartBackground);
  Image& img = chart.image;
  int64_t most = 0, fastest = 0;
  for (const HistoryDay& d : days) {
    most = std::max(most, money ? d.sum.money_gained : d.sum.exp_gained);
    fastest = std::max(fastest, money ? d.sum.money_per_hour_k : d.sum.exp_per_hour_k);
  }
  chart.gain_top = AxisTop(most);
  chart.rate_top = AxisTop(fastest);
  // A margin of two pixels above the top grid line and below the base line.
  const int base = height - 2, span = std::max(height - 4, 1);
  for (int q = 0; q <= 4; ++q)
    FillRect(img, 0, base - span * q / 4, width, base - span * q / 4 + 1, kChartGrid);
  if (days.empty()) return chart;
  const int n = static_cast<int>(days.size());
  std::vector<std::pair<int, int>> points;
  for (int i = 0; i < n; ++i) {
    const HistoryDay& d = days[static_cast<size_t>(i)];
    // Neighbouring columns share an edge, and the division spreads spare pixels: 100 pixels over
    // 30 days start 0-3, 3-6, 6-10.
    const int left = width * i / n, right = width * (i + 1) / n;
    const int gap = std::max((right - left) / 6, 1);
    const int bar = Scaled(money ? d.sum.money_gained : d.sum.exp_gained, chart.gain_top, span);
    if (bar > 0) FillRect(img, left + gap, base - bar + 1, right - gap, base + 1, kChartBar);
    // Days without rows get no point, so the line runs straight across them.
    if (d.sum.rows > 0)
      points.push_back(
          {(left + right) / 2, base - Scaled(money ? d.sum.money_per_hour_k : d.sum.exp_per_hour_k,
                                             chart.rate_top, span)});
  }
  for (size_t i = 0; i < points.size(); ++i) {
    const auto [x, y] = points[i];
    FillRect(img, x - 2, y - 2, x + 3, y + 3, kChartRate);
    if (i > 0) ThickLine(img, points[i - 1].first, points[i - 1].second, x, y, kChartRate);
  }
  return chart;
}

}  // namespace rw
