#pragma once
// The graph in the main window's frame: its layout, the curves of the buffer's samples, the
// value axis, and the clicks on its labels that zoom and scroll the view.
#include <cstdint>
#include <memory>

#include "graph/graph_axis.h"
#include "graph/graph_buffer.h"
#include "platform/fixed.h"

namespace rw {

class Program;

// A new, empty graph buffer whose samples take their time from the program's clock. Whoever
// creates GraphBuffer (start, options dialog) uses this.
std::unique_ptr<clsGraphBuffer> CreateGraphBuffer(Program& prog);

// Lays out the graph's controls inside frmGraph, then draws (nothing when Graph is off).
void GraphFrameDisplay(Program& prog);
// Updates the axis labels and redraws the curves from the view offset and scale.
void GraphDataDisplay(Program& prog, int32_t index, float scale);

// The clicks on the graph: the value labels at the top zoom in (the view's scale up by 0.1, at
// most 2), the axis titles zoom out (down by 0.1, at least 0.2), "Memory" scrolls a quarter
// of the time span into the past and "Now" back towards now, the picture redraws.
void ZoomIn(Program& prog);
void ZoomOut(Program& prog);
void ScrollOlder(Program& prog);
void ScrollNewer(Program& prog);
void RefreshView(Program& prog);

}  // namespace rw
