#pragma once
// What the graph's axes show, computed from the buffer's maxima and the settings: the value
// axis maximum and its four captions per side, and the time axis title with its shorter forms.
// The display layer (ui/graph_display.h) places and draws them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fixed.h"

namespace rw {

// The value axis maximum for a largest rate x: the smallest step of the fixed table above x,
// 100000 from 95000 up.
Fixed GraphScaleMax(Fixed x);
// The axis maximum of a largest rate seen at a view scale (the rate times the scale, stepped).
Fixed ScaledGraphMax(Fixed max, float scale);
// The axis values at the top, 3/4, 1/2 and 1/4 heights of an axis maximum (tenths, cut
// towards zero). A maximum whose tenfold leaves 32 bits raises overflow.
std::array<double, 4> GraphQuarterValues(Fixed max);
// "#,##0" of an axis value: rounded (halves away from zero), thousands separated. The Exp side
// right-aligns it in 6 characters (a longer text is kept whole); the money side shows it plain.
std::string GraphExpAxisCaption(double v);
std::string GraphMoneyAxisCaption(double v);

// Minutes across the time axis: CaptureInterval x GraphTimeScale (overflow beyond 32 bits).
int32_t GraphTimeSpan(int32_t capture_interval, int32_t time_scale);
// "Elapase Time(Interval N min)" with N a quarter of the span.
std::string GraphTimeTitleText(int32_t span);
// The forms of the time title, for a frame too narrow for the whole: the whole,
// "Interval 30min", "30min", then none.
std::vector<std::string> GraphTimeTitleForms(const std::string& full);

}  // namespace rw
