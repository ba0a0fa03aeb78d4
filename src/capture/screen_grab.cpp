/*
 * Passes a window grab to the desktop once a desktop and an allowed size are confirmed; the
 * foreground variant waits first.
 */
#include "capture/screen_grab.h"

#include "core/program.h"
#include "toolkit/event_loop.h"

namespace rw {

Image GrabWindow(Program& prog, WindowHandle window, bool clientOnly, int32_t x, int32_t y,
                 int32_t width, int32_t height) {
  if (prog.sys.desktop == nullptr || !GrabSizeAllowed(width, height)) return Image();
  return prog.sys.desktop->GrabWindow(window, clientOnly, x, y, width, height);
}

Image GrabForegroundWindow(Program& prog, const GrabRect& rect, int32_t waitMs, bool clientOnly) {
  WaitMs(prog.ui(), waitMs);
  // Looked up after the wait, because events handled there can change the front window.
  const WindowHandle window =
      prog.sys.desktop != nullptr ? prog.sys.desktop->ForegroundWindow() : WindowHandle{0};
  return GrabWindow(prog, window, clientOnly, rect.x, rect.y, rect.width, rect.height);
}

}  // namespace rw
