#include "capture/game_window.h"

#include <algorithm>

#include "config/settings.h"
#include "core/program.h"

namespace rw {

std::optional<ScreenRect> GameFrame(Desktop& desktop, WindowHandle game) {
  if (game == 0 || desktop.IsMinimized(game)) return std::nullopt;
  const std::optional<ScreenRect> frame = desktop.VisibleFrame(game);
  if (!frame || frame->Empty()) return std::nullopt;
  return frame;
}

std::optional<ScreenRect> FindGameFrame(Program& prog) {
  Desktop* desktop = prog.sys.desktop;
  if (desktop == nullptr) return std::nullopt;
  return GameFrame(*desktop, desktop->FindTopWindow(prog.WindowName));
}

bool GameReadable(Desktop& desktop, WindowHandle game) {
  return game != 0 && desktop.ForegroundWindow() == game && !desktop.IsMinimized(game);
}

ScreenRect AreaInFrame(const ScreenRect& frame, const CaptureRect& area) {
  // In the frame's own coordinates first (64-bit: a setting may lie anywhere in 32 bits), then
  // clipped to the frame, which brings every side back into its 32-bit screen range.
  const int64_t width = frame.Width();
  const int64_t height = frame.Height();
  const int64_t left = std::max<int64_t>(area.sx, 0);
  const int64_t top = std::max<int64_t>(area.sy, 0);
  const int64_t right = std::min<int64_t>(int64_t{area.sx} + area.ex, width);
  const int64_t bottom = std::min<int64_t>(int64_t{area.sy} + area.ey, height);
  if (area.ex <= 0 || area.ey <= 0 || right <= left || bottom <= top)
    return ScreenRect{frame.left, frame.top, frame.left, frame.top};
  return ScreenRect{static_cast<int32_t>(frame.left + left), static_cast<int32_t>(frame.top + top),
                    static_cast<int32_t>(frame.left + right),
                    static_cast<int32_t>(frame.top + bottom)};
}

}  // namespace rw
