#pragma once
// The graph's process-wide state: the sample buffer (present while the graph is on) and the
// view the main window shows.
#include <cstdint>
#include <memory>
#include <string>

#include "graph/graph_buffer.h"
#include "platform/fixed.h"

namespace rw {

struct GraphState {
  std::unique_ptr<clsGraphBuffer> GraphBuffer;
  int32_t GraphViewIndex = 0;   // buffer index of the newest sample drawn; 0 = now
  float GraphViewScale = 1.0f;  // factor on the maxima before the axis rounding
  // The time axis title in full, as the last drawing set it; the title label shows a shorter
  // form where the frame is too narrow for it between "Memory" and "Now".
  std::string GraphTimeTitle;
};

class Program;

// A new, empty graph buffer whose samples take their time from the program's clock. Whoever
// creates GraphBuffer (start, options dialog) uses this.
std::unique_ptr<clsGraphBuffer> CreateGraphBuffer(Program& prog);

// Lays out the graph's controls inside frmGraph, then draws (nothing when Graph is off).
void GraphFrameDisplay(Program& prog);
// Updates the axis labels and redraws the curves from the view offset and scale.
void GraphDataDisplay(Program& prog, int32_t index, float scale);
// The value axis maximum for a largest rate x: the smallest step of the fixed table above x,
// 100000 from 95000 up.
Fixed GraphScaleMax(Fixed x);

// Sets the click handlers of the graph's labels and picture (zoom, scroll, refresh). The main
// window's load calls it once.
void WireGraphHandlers(Program& prog);

}  // namespace rw
