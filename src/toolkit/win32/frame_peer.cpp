/*
 * Gives a frame its own window, which is the parent of the frame's controls and draws the
 * background behind them. SyncContent compares the model's caption, border and colors with what
 * was last applied and redraws only on a difference. Painting goes through PaintBackground, which
 * a transparent label inside the frame also calls to show what lies beneath it.
 */
#include "toolkit/win32/frame_peer.h"

#include "platform/win32/wide_text.h"
#include "toolkit/win32/form_window.h"

namespace rw {

FramePeer::FramePeer(UiContext& ctx, Frame& frame, ContainerSite& site)
    : ChildPeer(ctx, frame, site), frame_(frame) {
  CreateOwn(kFrameClass, win32::Widen(frame.Caption()),
            WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, 0, 0, 0, 0,
            site.site_window(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)));
  // Recorded before Sync, so that SyncContent compares against what the window was created with.
  caption_applied_ = frame.Caption();
  border_applied_ = frame.Border();
  Sync();
}

void FramePeer::SyncContent() {
  SyncText(frame_.Caption());
  if (ColorsChanged() || frame_.Caption() != caption_applied_ ||
      frame_.Border() != border_applied_) {
    caption_applied_ = frame_.Caption();
    border_applied_ = frame_.Border();
    // The children are redrawn too: a transparent label carries a copy of this background and
    // would keep the old one.
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
}

void FramePeer::PaintBackground(HDC dc, const RECT& area) {
  FillColor(dc, area, ctx_, frame_.BackColor());
  if (frame_.Border()) {
    RECT client;
    GetClientRect(hwnd_, &client);
    // Font, text color and background mode are changed below; restoring them hands the DC on
    // unchanged to the drawn children and the caller.
    const int saved = SaveDC(dc);
    SelectObject(dc, ctx_.FontFor(frame_.font(), dpi()));
    TEXTMETRICW tm;
    GetTextMetricsW(dc, &tm);
    // The etched border runs through the middle of the caption's line.
    RECT box = client;
    box.top += tm.tmHeight / 2;
    DrawEdge(dc, &box, EDGE_ETCHED, BF_RECT);
    const std::wstring text = win32::Widen(frame_.Caption());
    if (!text.empty()) {
      SIZE size{0, 0};
      GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
      const int left = ToDevice(8, dpi());
      const int pad = ToDevice(2, dpi());
      // Blanks the edge behind the caption. At 96 DPI a caption 50 pixels wide clears x from 6 to
      // 60, leaving a gap of 2 on both sides.
      RECT behind{left - pad, 0, left + size.cx + pad, tm.tmHeight};
      FillColor(dc, behind, ctx_, frame_.BackColor());
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, IsWindowEnabled(hwnd_) ? UiContext::ToColorRef(frame_.ForeColor())
                                              : GetSysColor(COLOR_GRAYTEXT));
      TextOutW(dc, left, 0, text.c_str(), static_cast<int>(text.size()));
    }
    RestoreDC(dc, saved);
  }
  PaintDrawnChildren(dc, frame_, dpi(), true);
}

LRESULT FramePeer::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT routed = 0;
  if (RouteChildNotification(msg, wp, lp, routed) || AnswerPaint(msg, wp, routed)) return routed;
  switch (msg) {
    case WM_ENABLE:
      // The caption's color depends on the enabled state, so it must be drawn again.
      RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE);
      return 0;
    default:
      return Default(msg, wp, lp);
  }
}

}  // namespace rw
