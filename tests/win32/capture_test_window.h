#pragma once
// A real top-level window for the capture tests: it shows an image (known colours, or the
// game's glyphs from the glyph painter) in its client area and can be put in front.
#include "platform/win32/windows_headers.h"

#include <cstdint>
#include <string>

#include "platform/image.h"
#include "platform/win32/wide_text.h"

namespace rw {

class CaptureTestWindow {
 public:
  // style WS_POPUP gives a frameless window whose client origin is (x, y).
  CaptureTestWindow(const std::string& title, int x, int y, const Image& picture,
                    DWORD style = WS_POPUP)
      : picture_(picture) {
    static const ATOM atom = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = Proc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      wc.lpszClassName = L"RatewrightCaptureTestWindow";
      return RegisterClassExW(&wc);
    }();
    (void)atom;
    RECT r{0, 0, picture.width, picture.height};
    AdjustWindowRectEx(&r, style, FALSE, WS_EX_TOPMOST);
    hwnd_ = CreateWindowExW(WS_EX_TOPMOST, L"RatewrightCaptureTestWindow",
                            win32::Widen(title).c_str(), style, x, y, r.right - r.left,
                            r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    ShowWindow(hwnd_, SW_SHOW);
    BringToFront();
  }
  ~CaptureTestWindow() {
    if (hwnd_ != nullptr) DestroyWindow(hwnd_);
    Pump(50);
  }
  CaptureTestWindow(const CaptureTestWindow&) = delete;
  CaptureTestWindow& operator=(const CaptureTestWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  void Destroy() {
    DestroyWindow(hwnd_);
    hwnd_ = nullptr;
    Pump(50);
  }
  // Topmost anew (only that raises it), in front, painted.
  void BringToFront() {
    SetWindowPos(hwnd_, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(hwnd_);
    InvalidateRect(hwnd_, nullptr, FALSE);
    UpdateWindow(hwnd_);
    Pump(300);
  }

  // Other test programs share the display and may take the front at any moment: tries a few
  // times until this window is in front.
  bool EnsureInFront() {
    for (int attempt = 0; attempt < 10; ++attempt) {
      if (GetForegroundWindow() == hwnd_) return true;
      BringToFront();
    }
    return GetForegroundWindow() == hwnd_;
  }

  // Handles this thread's window messages for a while.
  static void Pump(DWORD ms) {
    const DWORD start = GetTickCount();
    MSG msg;
    do {
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      Sleep(5);
    } while (GetTickCount() - start < ms);
  }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<CaptureTestWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self != nullptr && message == WM_PAINT) {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      BITMAPINFO bi{};
      bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
      bi.bmiHeader.biWidth = self->picture_.width;
      bi.bmiHeader.biHeight = -self->picture_.height;
      bi.bmiHeader.biPlanes = 1;
      bi.bmiHeader.biBitCount = 32;
      bi.bmiHeader.biCompression = BI_RGB;
      SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(self->picture_.width),
                        static_cast<DWORD>(self->picture_.height), 0, 0, 0,
                        static_cast<UINT>(self->picture_.height), self->picture_.pixels.data(), &bi,
                        DIB_RGB_COLORS);
      EndPaint(hwnd, &ps);
      return 0;
    }
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    return DefWindowProcW(hwnd, message, wparam, lparam);
  }

  Image picture_;
  HWND hwnd_ = nullptr;
};

// Held while a test needs its window in front: the capture test programs run side by side on
// one display and would otherwise take the front from each other.
class ForegroundLock {
 public:
  ForegroundLock()
      : mutex_(CreateMutexW(nullptr, FALSE, L"Local\\RatewrightCaptureTestForeground")) {
    // An abandoned lock (a test program that crashed) is taken over.
    if (mutex_ != nullptr) WaitForSingleObject(mutex_, 240000);
  }
  ~ForegroundLock() {
    if (mutex_ == nullptr) return;
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
  }
  ForegroundLock(const ForegroundLock&) = delete;
  ForegroundLock& operator=(const ForegroundLock&) = delete;

 private:
  HANDLE mutex_;
};

// A title no other window of the machine has.
inline std::string UniqueTitle(const std::string& what) {
  return "Ratewright " + what + " " + std::to_string(GetCurrentProcessId());
}

}  // namespace rw
