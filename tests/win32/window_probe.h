#pragma once
// Reading the real windows back in the Wine tests: a control's window, a window's text and
// class and place, a child found by class and text, a window of this thread found by class and
// caption (a message box among them), a window's client area as pixels.
#include "platform/win32/windows_headers.h"

#include <cstdint>
#include <string>

#include "platform/image.h"
#include "platform/win32/wide_text.h"
#include "toolkit/controls.h"
#include "toolkit/win32/form_window.h"
#include "toolkit/win32/window_handler.h"

namespace rw {

// The native window that shows a control (or a form); nullptr while it has none.
inline HWND WindowOf(const Control& c) {
  if (c.kind() == ControlKind::kForm) {
    auto* f = dynamic_cast<FormWindow*>(static_cast<const Form&>(c).form_peer());
    return f != nullptr ? f->hwnd() : nullptr;
  }
  auto* p = dynamic_cast<ChildPeer*>(c.peer());
  return p != nullptr ? p->hwnd() : nullptr;
}

inline std::string TextOf(HWND h) {
  const int len = GetWindowTextLengthW(h);
  std::wstring text(static_cast<size_t>(len) + 1, L'\0');
  GetWindowTextW(h, text.data(), len + 1);
  text.resize(static_cast<size_t>(len));
  return win32::Narrow(text);
}

inline std::string ClassNameOf(HWND h) {
  wchar_t name[64] = {};
  GetClassNameW(h, name, 64);
  return win32::Narrow(name);
}

// The window's rectangle in its parent's client area.
inline RECT RectInParent(HWND h) {
  RECT r;
  GetWindowRect(h, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The middle of a window on the screen, where a click lands on it.
inline POINT CentreOf(HWND h) {
  RECT r;
  GetWindowRect(h, &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Whether a window is of the class (any case) and, when one is given, has the text.
inline bool HasClassAndText(HWND h, const std::string& cls, const std::string& text) {
  if (_wcsicmp(win32::Widen(ClassNameOf(h)).c_str(), win32::Widen(cls).c_str()) != 0) return false;
  return text.empty() || TextOf(h) == text;
}

// A child window by class (any case) and, when given, its text.
inline HWND FindChild(HWND parent, const std::string& cls, const std::string& text) {
  struct Search {
    std::string cls, text;
    HWND found = nullptr;
  } search{cls, text};
  EnumChildWindows(
      parent,
      [](HWND h, LPARAM lp) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lp);
        if (!HasClassAndText(h, s->cls, s->text)) return TRUE;
        s->found = h;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A visible top-level window of this thread by class (any case) and, when given, its caption:
// a form the program opened, a message box, a system dialog.
inline HWND FindOwnWindow(const std::string& caption, const std::string& cls) {
  struct Search {
    std::string caption, cls;
    HWND found = nullptr;
  } search{caption, cls};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM lp) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lp);
        if (!IsWindowVisible(h) || !HasClassAndText(h, s->cls, s->caption)) return TRUE;
        s->found = h;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A visible message box of this thread (the system's dialog class) with the caption, when given.
inline HWND FindMessageBox(const std::string& caption = {}) {
  return FindOwnWindow(caption, "#32770");
}

// The client area of a window as 0x00RRGGBB pixels, drawn into a DIB by `draw(dc, client)`.
template <typename Draw>
Image CaptureClient(HWND h, Draw draw) {
  RECT client;
  GetClientRect(h, &client);
  Image out(client.right, client.bottom);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = client.right;
  bi.bmiHeader.biHeight = -client.bottom;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib == nullptr) return Image();
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, dib);
  draw(dc, client);
  GdiFlush();
  const auto* px = static_cast<const uint32_t*>(bits);
  for (size_t i = 0; i < out.pixels.size(); ++i) out.pixels[i] = px[i] & 0x00FFFFFFu;
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(dib);
  return out;
}

// The client area of a window as it is on the screen, once its pending paint is done.
inline Image ShownClient(HWND h) {
  UpdateWindow(h);
  return CaptureClient(h, [h](HDC dc, const RECT& client) {
    HDC window_dc = GetDC(h);
    BitBlt(dc, 0, 0, client.right, client.bottom, window_dc, 0, 0, SRCCOPY);
    ReleaseDC(h, window_dc);
  });
}

}  // namespace rw
