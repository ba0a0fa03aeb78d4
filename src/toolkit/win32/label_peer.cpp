#include "toolkit/win32/label_peer.h"

#include <cmath>

#include "platform/win32/wide_text.h"

namespace rw {

namespace {
// Device pixels to model pixels, rounded up: a measured text must fit again when scaled back.
int ToModelCeil(int device_px, UINT dpi) {
  return static_cast<int>(std::ceil(device_px * 96.0 / static_cast<double>(dpi) - 1e-9));
}
}  // namespace

LabelPeer::LabelPeer(UiContext& ctx, Label& label, ContainerSite& site)
    : ChildPeer(ctx, label, site), label_(label) {
  CreateStandard(L"STATIC", win32::Widen(label.Caption()),
                 WS_CHILD | WS_CLIPSIBLINGS | SS_NOTIFY | SS_NOPREFIX | SS_LEFT, 0, 0, 0, 0, 0,
                 site.site_window(), id_);
  alignment_applied_ = label.alignment();
  transparent_applied_ = label.Transparent();
  Sync();
}

void LabelPeer::MeasureText(int& width, int& height) {
  const UINT d = dpi();
  HDC dc = GetDC(hwnd_);
  HGDIOBJ old = SelectObject(dc, ctx_.FontFor(label_.font(), d));
  const std::wstring text = win32::Widen(label_.Caption());
  RECT r{0, 0, 0, 0};
  if (text.empty()) {
    TEXTMETRICW tm;
    GetTextMetricsW(dc, &tm);
    r.bottom = tm.tmHeight;
  } else {
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
  }
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  width = ToModelCeil(r.right, d);
  height = ToModelCeil(r.bottom, d);
  if (label_.Border()) {
    width += 2;
    height += 2;
  }
}

void LabelPeer::SyncContent() {
  bool repaint = false;
  // The window keeps the text (for reading it back and for accessibility); the paint below
  // draws it.
  const std::wstring want = win32::Widen(label_.Caption());
  if (WindowText(hwnd_) != want) {
    SetWindowTextW(hwnd_, want.c_str());
    repaint = true;
  }
  if (SetStyleBits(WS_BORDER, label_.Border())) {
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    repaint = true;
  }
  if (label_.AutoSize()) {
    int w = 0, h = 0;
    MeasureText(w, h);
    label_.TextMeasured(w, h);
  }
  if (ColorsChanged() || label_.alignment() != alignment_applied_ ||
      label_.Transparent() != transparent_applied_) {
    alignment_applied_ = label_.alignment();
    transparent_applied_ = label_.Transparent();
    repaint = true;
  }
  if (repaint) InvalidateRect(hwnd_, nullptr, TRUE);
}

void LabelPeer::Paint(HDC dc) {
  RECT rc;
  GetClientRect(hwnd_, &rc);
  if (label_.Transparent()) {
    // Paint what the container shows beneath the label, shifted into the label's corner.
    POINT origin{0, 0};
    MapWindowPoints(hwnd_, site_.site_window(), &origin, 1);
    POINT old_origin;
    OffsetViewportOrgEx(dc, -origin.x, -origin.y, &old_origin);
    RECT area = rc;
    OffsetRect(&area, origin.x, origin.y);
    site_.PaintBackground(dc, area);
    SetViewportOrgEx(dc, old_origin.x, old_origin.y, nullptr);
  } else {
    FillColor(dc, rc, ctx_, label_.BackColor());
  }
  const std::wstring text = win32::Widen(label_.Caption());
  if (text.empty()) return;
  const int saved = SaveDC(dc);
  SelectObject(dc, ctx_.FontFor(label_.font(), dpi()));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, IsWindowEnabled(hwnd_) ? UiContext::ToColorRef(label_.ForeColor())
                                          : GetSysColor(COLOR_GRAYTEXT));
  UINT format = DT_NOPREFIX | DT_EXPANDTABS;
  if (!label_.AutoSize()) format |= DT_WORDBREAK;
  switch (label_.alignment()) {
    case Alignment::kLeft:
      format |= DT_LEFT;
      break;
    case Alignment::kRight:
      format |= DT_RIGHT;
      break;
    case Alignment::kCenter:
      format |= DT_CENTER;
      break;
  }
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rc, format);
  RestoreDC(dc, saved);
}

void LabelPeer::OnCommand(WORD code) {
  // The handler may unload the form (and this peer): nothing after the call.
  if (code == STN_CLICKED) {
    label_.Click();
  } else if (code == STN_DBLCLK) {
    label_.DblClick();
  }
}

LRESULT LabelPeer::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT painted = 0;
  if (AnswerPaintMessage(hwnd_, msg, wp, painted, [this](HDC dc, const RECT&) { Paint(dc); }))
    return painted;
  switch (msg) {
    // The static control would paint its own text at once on these; the text is kept by
    // the default handling and painted here instead.
    case WM_SETTEXT: {
      const LRESULT r = DefWindowProcW(hwnd_, msg, wp, lp);
      InvalidateRect(hwnd_, nullptr, TRUE);
      return r;
    }
    case WM_ENABLE:
      InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_NCHITTEST: {
      // On a form moved by its client area a label that is not clicked lets the press through
      // to the form, which moves the window.
      const Form* form = label_.form();
      if (form != nullptr && form->MoveByClient() && !label_.on_click && !label_.on_dbl_click)
        return HTTRANSPARENT;
      return Default(msg, wp, lp);
    }
    case WM_SETCURSOR:
      if (label_.LinkCursor() && LOWORD(lp) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      return Default(msg, wp, lp);
    default:
      return Default(msg, wp, lp);
  }
}

}  // namespace rw
