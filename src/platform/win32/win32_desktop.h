#pragma once
// The real desktop: windows found through FindWindowW, pictures through GDI (BitBlt into a
// 32-bit DIB section). The clipboard is never touched.
#include "platform/desktop.h"

namespace rw {

class Win32Desktop : public Desktop {
 public:
  WindowHandle FindTopWindow(const std::string& title) override;
  WindowHandle ForegroundWindow() override;
  std::optional<ScreenRect> WindowRect(WindowHandle window) override;
  std::optional<ScreenRect> ClientRect(WindowHandle window) override;
  // DWMWA_EXTENDED_FRAME_BOUNDS where the desktop window manager answers, else GetWindowRect.
  std::optional<ScreenRect> VisibleFrame(WindowHandle window) override;
  bool IsMinimized(WindowHandle window) override;
  bool IsAbove(WindowHandle window, WindowHandle other) override;
  ScreenRect VirtualScreen() override;
  // MonitorFromRect (nearest) and its rcWork.
  ScreenRect WorkArea(const ScreenRect& rect) override;
  // The virtual screen (SM_XVIRTUALSCREEN ...) from the screen DC, layered windows included
  // (CAPTUREBLT).
  Image GrabScreen() override;
  // From the screen DC, without CAPTUREBLT (which makes the mouse pointer flicker at every
  // grab on Windows); only the part inside the virtual screen is copied, the rest stays black.
  Image GrabScreenRect(const ScreenRect& rect) override;
  // Straight into a 24-bit bottom-up DIB section, whose rows are the file's rows: no picture in
  // between, no conversion.
  std::string GrabScreenRectBmp24(const ScreenRect& rect) override;
  // From the window's DC (GetWindowDC) or its client DC (GetDC); a window that has vanished
  // gives a black picture.
  Image GrabWindow(WindowHandle window, bool client_only, int32_t x, int32_t y, int32_t width,
                   int32_t height) override;
  void SetBusyCursor(bool busy) override;
};

}  // namespace rw
