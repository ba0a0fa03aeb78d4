#pragma once
// The History window's chart of the last 30 days as a picture: one bar per day of the Exp (or
// money) gained and a line through the days' hourly rates, over a light grid of quarters.
// Computed here, shown by the window's picture box.
#include <cstdint>
#include <vector>

#include "measure/history.h"
#include "platform/image.h"

namespace rw {

// Pixel values (0x00RRGGBB) of the chart.
inline constexpr uint32_t kChartBackground = 0xFFFFFF;
inline constexpr uint32_t kChartGrid = 0xDDDDDD;
inline constexpr uint32_t kChartBar = 0x3B7DD8;
inline constexpr uint32_t kChartRate = 0xE8720C;

struct HistoryChart {
  Image image;
  int64_t gain_top = 0;  // the value of the top grid line for the bars
  int64_t rate_top = 0;  // and for the line (k/h)
};

// The smallest 1, 2 or 5 times a power of ten, times 4, at or above the largest value: four
// round steps of the axis reach it. 4 for nothing to show.
int64_t AxisTop(int64_t largest);

// The days (oldest first, as LastDays gives them) in a picture of width x height: day i's bar
// in the i-th of equal slots across, the rate's line joining the days that have rows.
HistoryChart DrawHistoryChart(const std::vector<HistoryDay>& days, bool money, int width,
                              int height);

}  // namespace rw
