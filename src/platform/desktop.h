#pragma once
// The desktop the program reads: top-level windows found by their exact title, the foreground
// window, window rectangles, and pictures of the whole screen or of a window. Nothing here
// ever touches the clipboard.
#include <cstddef>  // image.h uses size_t
#include <cstdint>
#include <optional>
#include <string>

#include "platform/bitmap_file.h"
#include "platform/image.h"
#include "platform/window_handle.h"

namespace rw {

// A rectangle in screen pixels; right and bottom are exclusive.
struct ScreenRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The part two rectangles share; an empty rectangle (Empty()) when they do not overlap.
constexpr ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
  const ScreenRect r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                     a.right < b.right ? a.right : b.right,
                     a.bottom < b.bottom ? a.bottom : b.bottom};
  if (r.right <= r.left || r.bottom <= r.top) return ScreenRect{r.left, r.top, r.left, r.top};
  return r;
}

// The largest grab a caller may ask for (pixels); anything larger comes back empty instead of
// allocating gigabytes for a nonsense rectangle.
inline constexpr int64_t kMaxGrabPixels = int64_t{1} << 28;

class Desktop {
 public:
  virtual ~Desktop() = default;

  // The top-level window whose title is exactly `title` (the topmost such one), or 0.
  virtual WindowHandle FindTopWindow(const std::string& title) = 0;
  // The window the user works in now, or 0.
  virtual WindowHandle ForegroundWindow() = 0;
  // The whole window, frame and title bar included, in screen coordinates.
  virtual std::optional<ScreenRect> WindowRect(WindowHandle window) = 0;
  // The client area in screen coordinates.
  virtual std::optional<ScreenRect> ClientRect(WindowHandle window) = 0;
  // The window as the screen shows it: its visible frame (without the invisible resize borders
  // that a window rectangle holds on current Windows) where the system tells it, else the
  // window rectangle. Physical pixels, screen coordinates.
  virtual std::optional<ScreenRect> VisibleFrame(WindowHandle window) = 0;
  // Whether the window is minimised (shown only as a task-bar button).
  virtual bool IsMinimized(WindowHandle window) = 0;
  // Whether top-level window `window` lies above `other` in the stacking order (false when
  // either is 0 or unknown, or they are the same). A backend without a stacking order says no.
  virtual bool IsAbove(WindowHandle window, WindowHandle other) {
    (void)window;
    (void)other;
    return false;
  }

  // The virtual screen: the rectangle around every monitor, in screen coordinates. Its corner
  // is negative when a monitor lies left of or above the primary one.
  virtual ScreenRect VirtualScreen() = 0;
  // The work area (the monitor less task bars and docked bars) of the monitor that holds the
  // most of `rect`, or the nearest one to it.
  virtual ScreenRect WorkArea(const ScreenRect& rect) = 0;

  // A picture of the whole virtual screen (every monitor), its (0, 0) at the top-left corner of
  // the leftmost and topmost monitor. Empty when the screen cannot be read.
  virtual Image GrabScreen() = 0;
  // A picture of a rectangle of the screen in screen coordinates, whatever windows lie there;
  // what lies outside the virtual screen is black. Empty for a size <= 0 or above
  // kMaxGrabPixels, or when the screen cannot be read.
  virtual Image GrabScreenRect(const ScreenRect& rect) = 0;
  // The same picture as the bytes of a 24-bit bottom-up bitmap file, what EncodeBmp24 makes of
  // it; empty where GrabScreenRect gives nothing. The capture file is written from it: a
  // backend that can read the screen in that layout saves the picture's copies.
  virtual std::string GrabScreenRectBmp24(const ScreenRect& rect) {
    const Image picture = GrabScreenRect(rect);
    return picture.empty() ? std::string() : EncodeBmp24(picture);
  }
  // A width x height picture of a window from (x, y) of its device coordinates: the client area
  // when client_only is set, else the whole window with its frame. Window 0 means the screen.
  // What the window does not cover reads as whatever its device context delivers (black for a
  // vanished window). Empty for a size <= 0 or above kMaxGrabPixels.
  virtual Image GrabWindow(WindowHandle window, bool client_only, int32_t x, int32_t y,
                           int32_t width, int32_t height) = 0;

  // The hourglass while a slow operation runs (true), the normal pointer again (false).
  virtual void SetBusyCursor(bool busy) = 0;
};

// Whether a grab of that size may be made (both sides above 0, the area within kMaxGrabPixels).
constexpr bool GrabSizeAllowed(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width * height <= kMaxGrabPixels;
}

}  // namespace rw
