#pragma once
// A simulated desktop for tests: a screen image and a list of top-level windows (title,
// rectangle, client area) that the test sets up, one of them in front.
//
//   HeadlessDesktop desk;
//   desk.screen = Image(800, 600, 0x000000);
//   WindowHandle game = desk.AddWindow("MapleStory", {0, 0, 800, 600});
//   desk.SetForeground(game);
#include <cstddef>  // image.h uses size_t
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/image.h"

namespace rw {

class HeadlessDesktop : public Desktop {
 public:
  struct Window {
    WindowHandle handle = 0;
    std::string title;
    ScreenRect rect;    // the whole window, screen coordinates
    ScreenRect client;  // its client area, screen coordinates
    // What VisibleFrame reports; the window rectangle when unset.
    std::optional<ScreenRect> frame;
    bool minimized = false;
  };

  // The whole virtual screen. Grabs read from it; its pixel (0, 0) lies at the screen
  // coordinates (screen_left, screen_top), which are negative when a monitor is left of or above
  // the primary one. Window rectangles are in screen coordinates.
  Image screen;
  int32_t screen_left = 0;
  int32_t screen_top = 0;
  // The monitors' work areas, in screen coordinates; none: the whole virtual screen is one.
  std::vector<ScreenRect> work_areas;
  // GrabScreen gives nothing while this is set (the screen cannot be read).
  bool screen_unavailable = false;
  // Runs before every grab of the screen, whole or a rectangle of it, with the number of that
  // grab (1, 2, ...), so that a test can change what the next grab sees.
  std::function<void(int grab_number)> before_screen_grab;
  // Grabs of the screen so far, whole (GrabScreen) or a rectangle of it (GrabScreenRect).
  int screen_grabs = 0;
  // The rectangle of every GrabScreenRect, in order.
  std::vector<ScreenRect> rect_grabs;
  // The busy cursor now, and every change asked for.
  bool busy_cursor = false;
  std::vector<bool> cursor_changes;

  // Adds a window on top of the others (not in front); client defaults to the whole window.
  WindowHandle AddWindow(const std::string& title, const ScreenRect& rect,
                         std::optional<ScreenRect> client = std::nullopt);
  void RemoveWindow(WindowHandle window);
  // Moves a window (its rectangle, client area and frame keep their places relative to it).
  void MoveWindow(WindowHandle window, int32_t left, int32_t top);
  void SetMinimized(WindowHandle window, bool minimized);
  // The window's record, for a test to change it; nullptr for an unknown window.
  Window* Edit(WindowHandle window);
  // Puts the window in front (and on top); 0: no window is in front.
  void SetForeground(WindowHandle window);
  const std::vector<Window>& windows() const { return windows_; }  // top first

  WindowHandle FindTopWindow(const std::string& title) override;
  WindowHandle ForegroundWindow() override { return foreground_; }
  std::optional<ScreenRect> WindowRect(WindowHandle window) override;
  std::optional<ScreenRect> ClientRect(WindowHandle window) override;
  std::optional<ScreenRect> VisibleFrame(WindowHandle window) override;
  bool IsMinimized(WindowHandle window) override;
  // By the order of the list (top first); a window not in the list is above none.
  bool IsAbove(WindowHandle window, WindowHandle other) override;
  ScreenRect VirtualScreen() override;
  // The listed work area that overlaps the rectangle the most, else the nearest to it.
  ScreenRect WorkArea(const ScreenRect& rect) override;
  Image GrabScreen() override;
  Image GrabScreenRect(const ScreenRect& rect) override;
  // Reads the screen below the window (window 0: the screen itself); what lies outside the
  // window or the screen, and every pixel of an unknown window, is black.
  Image GrabWindow(WindowHandle window, bool client_only, int32_t x, int32_t y, int32_t width,
                   int32_t height) override;
  void SetBusyCursor(bool busy) override;

 private:
  const Window* Find(WindowHandle window) const;
  // The screen's pixel at screen coordinates (x, y), black outside it.
  uint32_t ScreenPixel(int64_t x, int64_t y) const;
  std::vector<Window> windows_;
  WindowHandle foreground_ = 0;
  WindowHandle next_handle_ = 0x10010;
};

}  // namespace rw
