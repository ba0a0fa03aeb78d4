/*
 * Answers window queries and screen grabs from an in-memory picture and a list of windows instead
 * of a real system. The list is kept topmost first, and that order decides title searches and
 * IsAbove. Windows hold no pixels of their own: rectangle grabs and window grabs both read the one
 * screen image through ScreenPixel, which turns screen coordinates into image coordinates. The
 * foreground handle is stored apart from the list, so the methods that remove or raise a window
 * must keep the two in step.
 */
#include "platform/headless/headless_desktop.h"

#include <algorithm>
#include <limits>

namespace rw {

// Inserting at the head puts the new window on top, while the foreground handle stays as it was.
// Handles count up by 0x10 from 0x10010, so the handle of a removed window is not given to the
// next one.
WindowHandle HeadlessDesktop::AddWindow(const std::string& title, const ScreenRect& rect,
                                        std::optional<ScreenRect> client) {
  Window w;
  w.handle = next_handle_;
  next_handle_ += 0x10;
  w.title = title;
  w.rect = rect;
  w.client = client.value_or(rect);
  windows_.insert(windows_.begin(), w);
  return w.handle;
}

void HeadlessDesktop::RemoveWindow(WindowHandle window) {
  std::erase_if(windows_, [window](const Window& w) { return w.handle == window; });
  if (foreground_ == window) foreground_ = 0;
}

// The old value is cleared before the search, so an unknown handle, 0 included, leaves no window
// in front.
void HeadlessDesktop::SetForeground(WindowHandle window) {
  foreground_ = 0;
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [window](const Window& w) { return w.handle == window; });
  if (it == windows_.end()) return;
  // Moves this one window to the head and shifts those above it down by one: A B C with C chosen
  // becomes C A B.
  std::rotate(windows_.begin(), it, it + 1);
  foreground_ = window;
}

void HeadlessDesktop::MoveWindow(WindowHandle window, int32_t left, int32_t top) {
  Window* w = Edit(window);
  if (w == nullptr) return;
  const int32_t dx = left - w->rect.left;
  const int32_t dy = top - w->rect.top;
  auto shift = [dx, dy](ScreenRect& r) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  };
  shift(w->rect);
  shift(w->client);
  if (w->frame) shift(*w->frame);
}

void HeadlessDesktop::SetMinimized(WindowHandle window, bool minimized) {
  if (Window* w = Edit(window)) w->minimized = minimized;
}

// The pointer leads into the vector, so adding, removing or raising a window can leave it dangling
// or on another window's record; look it up again after such a call.
HeadlessDesktop::Window* HeadlessDesktop::Edit(WindowHandle window) {
  return const_cast<Window*>(Find(window));
}

const HeadlessDesktop::Window* HeadlessDesktop::Find(WindowHandle window) const {
  for (const Window& w : windows_) {
    if (w.handle == window) return &w;
  }
  return nullptr;
}

WindowHandle HeadlessDesktop::FindTopWindow(const std::string& title) {
  for (const Window& w : windows_) {
    if (w.title == title) return w.handle;
  }
  return 0;
}

std::optional<ScreenRect> HeadlessDesktop::WindowRect(WindowHandle window) {
  const Window* w = Find(window);
  if (w == nullptr) return std::nullopt;
  return w->rect;
}

std::optional<ScreenRect> HeadlessDesktop::ClientRect(WindowHandle window) {
  const Window* w = Find(window);
  if (w == nullptr) return std::nullopt;
  return w->client;
}

std::optional<ScreenRect> HeadlessDesktop::VisibleFrame(WindowHandle window) {
  const Window* w = Find(window);
  if (w == nullptr) return std::nullopt;
  return w->frame.value_or(w->rect);
}

bool HeadlessDesktop::IsMinimized(WindowHandle window) {
  const Window* w = Find(window);
  return w != nullptr && w->minimized;
}

// The walk runs from the top, so whichever of the two is met first is the upper one. Find then
// makes sure that the lower one exists at all.
bool HeadlessDesktop::IsAbove(WindowHandle window, WindowHandle other) {
  if (window == other) return false;
  for (const Window& w : windows_) {
    if (w.handle == other) return false;
    if (w.handle == window) return Find(other) != nullptr;
  }
  return false;
}

ScreenRect HeadlessDesktop::VirtualScreen() {
  return ScreenRect{screen_left, screen_top, screen_left + screen.width,
                    screen_top + screen.height};
}

ScreenRect HeadlessDesktop::WorkArea(const ScreenRect& rect) {
  if (work_areas.empty()) return VirtualScreen();
  // Most overlap first; with none, the smallest distance between the rectangles.
  auto area = [](const ScreenRect& r) { return int64_t{r.Width()} * r.Height(); };
  // Free space between two spans on one axis, 0 when they touch or overlap: 0..100 and 130..200
  // give 30.
  auto gap = [](int64_t a0, int64_t a1, int64_t b0, int64_t b1) {
    return std::max<int64_t>({0, b0 - a1, a0 - b1});
  };
  const ScreenRect* best = &work_areas.front();
  // Starting below 0 lets the first area win even without an overlap, so later areas compare their
  // distance with a real one. On a full tie the area listed earlier stays.
  int64_t best_overlap = -1;
  int64_t best_distance = std::numeric_limits<int64_t>::max();
  for (const ScreenRect& w : work_areas) {
    const int64_t overlap = area(Intersect(w, rect));
    const int64_t dx = gap(w.left, w.right, rect.left, rect.right);
    const int64_t dy = gap(w.top, w.bottom, rect.top, rect.bottom);
    const int64_t distance = dx * dx + dy * dy;
    if (overlap > best_overlap || (overlap == 0 && best_overlap == 0 && distance < best_distance)) {
      best = &w;
      best_overlap = overlap;
      best_distance = distance;
    }
  }
  return *best;
}

// The coordinates are 64-bit so that a corner plus an offset cannot overflow. With screen_left at
// -800, x = -790 reads column 10 of the image.
uint32_t HeadlessDesktop::ScreenPixel(int64_t x, int64_t y) const {
  const int64_t ix = x - screen_left;
  const int64_t iy = y - screen_top;
  if (ix < 0 || iy < 0 || ix >= screen.width || iy >= screen.height) return 0;
  return screen.At(static_cast<int>(ix), static_cast<int>(iy));
}

Image HeadlessDesktop::GrabScreenRect(const ScreenRect& rect) {
  ++screen_grabs;
  rect_grabs.push_back(rect);
  // The hook runs after the counting but before the screen is read, so it gets this grab's own
  // number and can still change the picture or make the screen unavailable.
  if (before_screen_grab) before_screen_grab(screen_grabs);
  if (screen_unavailable || !GrabSizeAllowed(rect.Width(), rect.Height())) return Image();
  Image out(rect.Width(), rect.Height(), 0);
  for (int32_t j = 0; j < out.height; ++j) {
    for (int32_t i = 0; i < out.width; ++i) {
      out.Set(i, j, ScreenPixel(int64_t{rect.left} + i, int64_t{rect.top} + j));
    }
  }
  return out;
}

Image HeadlessDesktop::GrabScreen() {
  ++screen_grabs;
  if (before_screen_grab) before_screen_grab(screen_grabs);
  if (screen_unavailable) return Image();
  return screen;
}

Image HeadlessDesktop::GrabWindow(WindowHandle window, bool client_only, int32_t x, int32_t y,
                                  int32_t width, int32_t height) {
  if (!GrabSizeAllowed(width, height)) return Image();
  Image out(width, height, 0);
  // The screen's device coordinates are screen coordinates; a window's start at its corner.
  ScreenRect area = VirtualScreen();
  // For window 0 the origin stays at zero, so x and y are then screen coordinates and may be
  // negative.
  int64_t origin_x = 0;
  int64_t origin_y = 0;
  if (window != 0) {
    const Window* w = Find(window);
    if (w == nullptr) return out;
    area = client_only ? w->client : w->rect;
    origin_x = area.left;
    origin_y = area.top;
  }
  for (int32_t j = 0; j < height; ++j) {
    const int64_t sy = origin_y + y + j;
    if (sy < area.top || sy >= area.bottom) continue;
    for (int32_t i = 0; i < width; ++i) {
      const int64_t sx = origin_x + x + i;
      if (sx < area.left || sx >= area.right) continue;
      out.Set(i, j, ScreenPixel(sx, sy));
    }
  }
  return out;
}

void HeadlessDesktop::SetBusyCursor(bool busy) {
  busy_cursor = busy;
  cursor_changes.push_back(busy);
}

}  // namespace rw
