#include "platform/headless/headless_desktop.h"

#include <algorithm>

namespace rw {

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

void HeadlessDesktop::SetForeground(WindowHandle window) {
  foreground_ = 0;
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [window](const Window& w) { return w.handle == window; });
  if (it == windows_.end()) return;
  std::rotate(windows_.begin(), it, it + 1);
  foreground_ = window;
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
  ScreenRect area{0, 0, screen.width, screen.height};
  if (window != 0) {
    const Window* w = Find(window);
    if (w == nullptr) return out;
    area = client_only ? w->client : w->rect;
  }
  for (int32_t j = 0; j < height; ++j) {
    const int64_t sy = static_cast<int64_t>(area.top) + y + j;
    if (sy < area.top || sy >= area.bottom || sy < 0 || sy >= screen.height) continue;
    for (int32_t i = 0; i < width; ++i) {
      const int64_t sx = static_cast<int64_t>(area.left) + x + i;
      if (sx < area.left || sx >= area.right || sx < 0 || sx >= screen.width) continue;
      out.Set(i, j, screen.At(static_cast<int>(sx), static_cast<int>(sy)));
    }
  }
  return out;
}

void HeadlessDesktop::SetBusyCursor(bool busy) {
  busy_cursor = busy;
  cursor_changes.push_back(busy);
}

}  // namespace rw
