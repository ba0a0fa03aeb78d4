#pragma once
// The graph in the main window's frame: its layout, the curves of the buffer's samples, the
// value axis, and the clicks on its labels that zoom and scroll the view.
#include <cstdint>
#include <memory>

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
// The value axis maximum for a largest rate x: the smallest step of the fixed table above x,
// 100000 from 95000 up.
Fixed GraphScaleMax(Fixed x);

// Sets the click handlers of the graph's labels and picture (zoom, scroll, refresh). The main
// window's load calls it once.
void WireGraphHandlers(Program& prog);

}  // namespace rw
