#include "platform/win32/win32_desktop.h"

#include <algorithm>

#include "platform/bitmap_file.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/windows_headers.h"

#include <dwmapi.h>

namespace rw {

namespace {

HWND ToHwnd(WindowHandle w) { return reinterpret_cast<HWND>(w); }
WindowHandle FromHwnd(HWND h) { return reinterpret_cast<WindowHandle>(h); }

// width x height pixels from (x, y) of a device context, through a top-down 32-bit DIB section
// (GDI converts from whatever the display holds, palettes included). Nothing when the section
// cannot be made; black where the copy itself fails.
Image CopyFromDc(HDC source, int32_t x, int32_t y, int32_t width, int32_t height, DWORD rop) {
  if (source == nullptr || !GrabSizeAllowed(width, height)) return Image();
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = width;
  // A negative height makes the section top-down, so its rows lie in the order the loop below
  // copies them.
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC memory = CreateCompatibleDC(source);
  HBITMAP section = CreateDIBSection(source, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  Image out;
  if (memory != nullptr && section != nullptr && bits != nullptr) {
    HGDIOBJ previous = SelectObject(memory, section);
    const BOOL copied = BitBlt(memory, 0, 0, width, height, source, x, y, rop);
    // GDI may batch its drawing; the flush finishes the copy before the bits are read directly
    // from memory.
    GdiFlush();
    out = Image(width, height, 0);
    if (copied) {
      const auto* src = static_cast<const uint32_t*>(bits);
      // The high byte of a 32-bit BI_RGB pixel has no defined content, so it is cleared:
      // 0xFF102030 becomes 0x00102030.
      for (size_t i = 0; i < out.pixels.size(); ++i) out.pixels[i] = src[i] & 0x00FFFFFFu;
    }
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(memory, previous);
  }
  if (section != nullptr) DeleteObject(section);
  if (memory != nullptr) DeleteDC(memory);
  return out;
}

// EnumDisplayMonitors: grows the rectangle at `data` by each monitor's.
BOOL CALLBACK AddMonitor(HMONITOR, HDC, LPRECT monitor, LPARAM data) {
  RECT* sum = reinterpret_cast<RECT*>(data);
  // UnionRect ignores an empty rectangle, so the zeroed start value does not pull the point (0, 0)
  // into the sum.
  UnionRect(sum, sum, monitor);
  return TRUE;
}

}  // namespace

WindowHandle Win32Desktop::FindTopWindow(const std::string& title) {
  // The null class name matches windows of any class; the title must match as a whole, not in
  // part.
  return FromHwnd(FindWindowW(nullptr, win32::Widen(title).c_str()));
}

WindowHandle Win32Desktop::ForegroundWindow() { return FromHwnd(GetForegroundWindow()); }

bool Win32Desktop::IsAbove(WindowHandle window, WindowHandle other) {
  if (window == 0 || other == 0 || window == other) return false;
  const HWND target = ToHwnd(window);
  // Up from `other`: for an always-on-top window only the few windows above it are walked.
  for (HWND h = GetWindow(ToHwnd(other), GW_HWNDPREV); h != nullptr; h = GetWindow(h, GW_HWNDPREV))
    if (h == target) return true;
  return false;
}

std::optional<ScreenRect> Win32Desktop::WindowRect(WindowHandle window) {
  RECT r;
  if (window == 0 || !GetWindowRect(ToHwnd(window), &r)) return std::nullopt;
  return ScreenRect{r.left, r.top, r.right, r.bottom};
}

std::optional<ScreenRect> Win32Desktop::ClientRect(WindowHandle window) {
  RECT r;
  if (window == 0 || !GetClientRect(ToHwnd(window), &r)) return std::nullopt;
  POINT origin{0, 0};
  if (!ClientToScreen(ToHwnd(window), &origin)) return std::nullopt;
  // GetClientRect reports left and top as 0, so right and bottom are the size: an origin of (108,
  // 131) with 800 x 600 gives (108, 131, 908, 731).
  return ScreenRect{origin.x, origin.y, origin.x + r.right, origin.y + r.bottom};
}

std::optional<ScreenRect> Win32Desktop::VisibleFrame(WindowHandle window) {
  if (window == 0 || !IsWindow(ToHwnd(window))) return std::nullopt;
  RECT r{};
  // These bounds leave out the invisible resize borders that GetWindowRect counts in; an empty
  // answer is treated like a failed one.
  if (SUCCEEDED(
          DwmGetWindowAttribute(ToHwnd(window), DWMWA_EXTENDED_FRAME_BOUNDS, &r, sizeof(r))) &&
      r.right > r.left && r.bottom > r.top) {
    return ScreenRect{r.left, r.top, r.right, r.bottom};
  }
  return WindowRect(window);
}

bool Win32Desktop::IsMinimized(WindowHandle window) {
  return window != 0 && IsIconic(ToHwnd(window)) != FALSE;
}

ScreenRect Win32Desktop::VirtualScreen() {
  // The rectangle around every monitor, in one call: under Wine each GetSystemMetrics of the
  // virtual screen reads the display settings anew (about 0.2 ms each, more than a small grab).
  RECT all{};
  if (EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&all)) &&
      !IsRectEmpty(&all))
    return ScreenRect{all.left, all.top, all.right, all.bottom};
  // Fallback when the enumeration fails or yields nothing; the metrics give a corner and a size,
  // hence the additions.
  const int x = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int y = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return ScreenRect{x, y, x + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                    y + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

ScreenRect Win32Desktop::WorkArea(const ScreenRect& rect) {
  const RECT r{rect.left, rect.top, rect.right, rect.bottom};
  MONITORINFO info{};
  // GetMonitorInfoW fails unless the structure's size is filled in beforehand.
  info.cbSize = sizeof(info);
  HMONITOR monitor = MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST);
  if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) {
    // Without monitor data the primary monitor's work area stands in, and after that the whole
    // virtual screen.
    RECT work{};
    if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
      return ScreenRect{work.left, work.top, work.right, work.bottom};
    return VirtualScreen();
  }
  return ScreenRect{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

Image Win32Desktop::GrabScreenRect(const ScreenRect& rect) {
  if (!GrabSizeAllowed(rect.Width(), rect.Height())) return Image();
  const ScreenRect inside = Intersect(rect, VirtualScreen());
  Image out(rect.Width(), rect.Height(), 0);
  // Wholly off the screen is not a failure: the caller gets a black picture of the size asked for,
  // while an empty Image means the grab was refused or failed.
  if (inside.Empty()) return out;
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return Image();
  Image part =
      CopyFromDc(screen, inside.left, inside.top, inside.Width(), inside.Height(), SRCCOPY);
  ReleaseDC(nullptr, screen);
  if (part.empty()) return Image();
  // Wholly on the screen: the copy is the picture.
  if (inside == rect) return part;
  // Where the visible part starts within the picture: a rect with left -10 on a screen starting at
  // 0 gives dx = 10, so ten black columns come first.
  const int dx = inside.left - rect.left;
  const int dy = inside.top - rect.top;
  for (int j = 0; j < part.height; ++j) {
    // Row by row, because the part and the picture can differ in width.
    std::copy_n(&part.pixels[static_cast<size_t>(j) * part.width], part.width,
                &out.pixels[static_cast<size_t>(j + dy) * out.width + dx]);
  }
  return out;
}

std::string Win32Desktop::GrabScreenRectBmp24(const ScreenRect& rect) {
  if (!GrabSizeAllowed(rect.Width(), rect.Height())) return {};
  const ScreenRect inside = Intersect(rect, VirtualScreen());
  const int32_t width = rect.Width();
  const int32_t height = rect.Height();
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = height;  // bottom-up, as the file stores its rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  bi.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return {};
  void* bits = nullptr;
  HDC memory = CreateCompatibleDC(screen);
  // A new section is all zeros: what lies off the screen stays black.
  HBITMAP section = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::string out;
  if (memory != nullptr && section != nullptr && bits != nullptr) {
    HGDIOBJ previous = SelectObject(memory, section);
    // With nothing on the screen there is nothing to copy, which counts as success and gives a
    // black file; a failed BitBlt gives an empty string instead.
    const BOOL copied =
        inside.Empty() ||
        BitBlt(memory, inside.left - rect.left, inside.top - rect.top, inside.Width(),
               inside.Height(), screen, inside.left, inside.top, SRCCOPY);
    GdiFlush();
    if (copied) {
      // DIB rows are padded to a multiple of four bytes: 5 pixels need 15 bytes and take 16. The
      // section holds that padding too, so one append takes all rows.
      const size_t pixel_bytes = static_cast<size_t>(BitmapRowLength(width, 24)) * height;
      out = Bmp24Headers(width, height);
      out.reserve(kBitmapPlainPixelOffset + pixel_bytes);
      out.append(static_cast<const char*>(bits), pixel_bytes);
    }
    SelectObject(memory, previous);
  }
  if (section != nullptr) DeleteObject(section);
  if (memory != nullptr) DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return out;
}

Image Win32Desktop::GrabScreen() {
  const int x = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int y = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  HDC screen = GetDC(nullptr);
  if (screen == nullptr) return Image();
  Image out = CopyFromDc(screen, x, y, width, height, SRCCOPY | CAPTUREBLT);
  ReleaseDC(nullptr, screen);
  return out;
}

Image Win32Desktop::GrabWindow(WindowHandle window, bool client_only, int32_t x, int32_t y,
                               int32_t width, int32_t height) {
  // The one case that returns an empty Image; later failures give black at the requested size, so
  // callers can rely on the dimensions.
  if (!GrabSizeAllowed(width, height)) return Image();
  HWND hwnd = ToHwnd(window);
  // This choice also sets what x and y count from: the client area's corner, or the corner of the
  // whole window with its frame.
  HDC dc = client_only ? GetDC(hwnd) : GetWindowDC(hwnd);
  if (dc == nullptr) return Image(width, height, 0);
  Image out = CopyFromDc(dc, x, y, width, height, SRCCOPY);
  ReleaseDC(hwnd, dc);
  if (out.empty()) return Image(width, height, 0);
  return out;
}

void Win32Desktop::SetBusyCursor(bool busy) {
  // The shape lasts only until the next SetCursor, which window procedures commonly call when the
  // mouse moves.
  SetCursor(LoadCursorW(nullptr, busy ? IDC_WAIT : IDC_ARROW));
}

}  // namespace rw
