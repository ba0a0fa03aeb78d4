#pragma once
// Pictures of one window, for the screenshots: a rectangle of a window (with or without its
// frame), or of whatever window is in front once a wait is over.
#include <cstddef>  // image.h uses size_t
#include <cstdint>

#include "platform/desktop.h"
#include "platform/image.h"

namespace rw {

class Program;

// A rectangle of a grab: top-left corner in the window's device coordinates, and its size.
struct GrabRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// A width x height picture of the window from (x, y): of its client area when clientOnly is
// set, else of the whole window, frame and title bar included. A vanished window gives what
// its device context delivers (black). Empty without a desktop or for a size <= 0.
Image GrabWindow(Program& prog, WindowHandle window, bool clientOnly, int32_t x, int32_t y,
                 int32_t width, int32_t height);

// Waits waitMs (at least 1 ms, handling events), then grabs the rectangle of the window that
// is in front at that moment.
Image GrabForegroundWindow(Program& prog, const GrabRect& rect, int32_t waitMs, bool clientOnly);

}  // namespace rw
