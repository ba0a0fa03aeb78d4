#pragma once
// The graph's process-wide state: the sample buffer (present while the graph is on) and the
// view the main window shows.
#include <cstdint>
#include <memory>
#include <string>

namespace rw {

class clsGraphBuffer;

// The buffer is the graph's own type (graph/graph_buffer.h); the record holds it through its
// pointer only, so its constructor and destructor are defined beside the buffer.
struct GraphState {
  GraphState();
  ~GraphState();
  GraphState(const GraphState&) = delete;
  GraphState& operator=(const GraphState&) = delete;

  std::unique_ptr<clsGraphBuffer> GraphBuffer;
  int32_t GraphViewIndex = 0;   // buffer index of the newest sample drawn; 0 = now
  float GraphViewScale = 1.0f;  // factor on the maxima before the axis rounding
  // The time axis title in full, as the last drawing set it; the title label shows a shorter
  // form where the frame is too narrow for it between "Memory" and "Now".
  std::string GraphTimeTitle;
};

}  // namespace rw
