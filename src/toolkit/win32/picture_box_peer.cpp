/*
 * Keeps the picture's rendering in a bitmap and copies it to the window when painting. Changes
 * only set dirty_ and invalidate; the next PaintBackground or ShownImage call then renders through
 * UpdateDib. The bitmap, its pixel pointer and its size belong together: FreeDib clears them all,
 * and bits_ is valid only while dib_ exists.
 */
#include "toolkit/win32/picture_box_peer.h"

#include <cstring>

#include "toolkit/win32/form_window.h"

namespace rw {

PictureBoxPeer::PictureBoxPeer(UiContext& ctx, PictureBox& box, ContainerSite& site)
    : ChildPeer(ctx, box, site), box_(box) {
  CreateOwn(kPictureClass, L"", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
            box.Border() ? WS_EX_CLIENTEDGE : 0, 0, 0, 0, 0, site.site_window(),
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)));
  Sync();
}

PictureBoxPeer::~PictureBoxPeer() { FreeDib(); }

void PictureBoxPeer::FreeDib() {
  if (dib_ != nullptr) DeleteObject(dib_);
  dib_ = nullptr;
  bits_ = nullptr;
  dib_width_ = dib_height_ = 0;
}

void PictureBoxPeer::SyncContent() {
  const LONG_PTR ex = GetWindowLongPtrW(hwnd_, GWL_EXSTYLE);
  const bool edged = (ex & WS_EX_CLIENTEDGE) != 0;
  if (edged != box_.Border()) {
    SetWindowLongPtrW(hwnd_, GWL_EXSTYLE,
                      box_.Border() ? (ex | WS_EX_CLIENTEDGE) : (ex & ~WS_EX_CLIENTEDGE));
    // A changed edge style takes effect only once SWP_FRAMECHANGED makes the window recalculate
    // its frame.
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  dirty_ = true;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

// The area is ignored because lines are part of the rendering: a moved line means a new picture,
// not just a repaint of its rectangle.
void PictureBoxPeer::InvalidateArea(const RECT& area) {
  (void)area;
  dirty_ = true;
  if (hwnd_ != nullptr) RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void PictureBoxPeer::Repaint() {
  dirty_ = true;
  ChildPeer::Repaint();
}

void PictureBoxPeer::UpdateDib() {
  // Cleared before rendering, so that a change reported meanwhile would mark the picture dirty
  // again.
  dirty_ = false;
  const Image image = box_.Render();
  // A picture of the same size reuses the bitmap and only its pixels are overwritten.
  if (image.width != dib_width_ || image.height != dib_height_ || dib_ == nullptr) {
    FreeDib();
    // With no bitmap left, PaintBackground shows the back color alone.
    if (image.empty()) return;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = image.width;
    bi.bmiHeader.biHeight = -image.height;  // top-down, like Image
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    dib_ = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (dib_ == nullptr) {
      bits_ = nullptr;
      return;
    }
    dib_width_ = image.width;
    dib_height_ = image.height;
  }
  // Image pixels are 0x00RRGGBB, which is the DIB's blue-green-red-x byte order.
  std::memcpy(bits_, image.pixels.data(), image.pixels.size() * sizeof(uint32_t));
  GdiFlush();
}

Image PictureBoxPeer::ShownImage() {
  if (dirty_) UpdateDib();
  // Without a bitmap both sizes are 0 and the result is an empty image.
  Image out(dib_width_, dib_height_);
  if (bits_ != nullptr) std::memcpy(out.pixels.data(), bits_, out.pixels.size() * sizeof(uint32_t));
  return out;
}

void PictureBoxPeer::PaintBackground(HDC dc, const RECT& area) {
  if (dirty_) UpdateDib();
  FillColor(dc, area, ctx_, box_.BackColor());
  if (dib_ != nullptr) {
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, dib_);
    const UINT d = dpi();
    if (d == 96) {
      BitBlt(dc, 0, 0, dib_width_, dib_height_, mem, 0, 0, SRCCOPY);
    } else {
      // Model pixels grow with the DPI; whole pixels keep the graph crisp.
      SetStretchBltMode(dc, COLORONCOLOR);
      // At 144 DPI a picture 100 pixels wide is drawn 150 wide.
      StretchBlt(dc, 0, 0, ToDevice(dib_width_, d), ToDevice(dib_height_, d), mem, 0, 0, dib_width_,
                 dib_height_, SRCCOPY);
    }
    // The bitmap must leave the memory DC before that is deleted; a bitmap still selected into a
    // DC cannot be deleted by FreeDib later.
    SelectObject(mem, old);
    DeleteDC(mem);
  }
  // Lines are part of the rendering; shapes are drawn over it.
  PaintDrawnChildren(dc, box_, dpi(), false);
}

LRESULT PictureBoxPeer::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT routed = 0;
  if (RouteChildNotification(msg, wp, lp, routed) || AnswerPaint(msg, wp, routed)) return routed;
  switch (msg) {
    case WM_LBUTTONDOWN:
      click_.Press(hwnd_);
      return 0;
    case WM_LBUTTONUP:
      // The click handler may unload the form and this peer with it, so no member is used after
      // the call.
      if (click_.Release(hwnd_, lp)) box_.Click();
      return 0;
    case WM_CAPTURECHANGED:
      click_.Lost();
      return 0;
    default:
      return Default(msg, wp, lp);
  }
}

}  // namespace rw
