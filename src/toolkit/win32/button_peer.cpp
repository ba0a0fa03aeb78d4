/*
 * Shows a Button model as a native push button and turns the user's presses into clicks on that
 * model. SyncContent carries caption, style and colours from the model to the window, while
 * OnCommand and the Enter key in OnMessage go the other way and call Click. A graphical button is
 * painted by OnDrawItem, which reads the model afresh at each paint.
 */
#include "toolkit/win32/button_peer.h"

#include "platform/win32/wide_text.h"

namespace rw {

ButtonPeer::ButtonPeer(UiContext& ctx, Button& button, ContainerSite& site)
    : ChildPeer(ctx, button, site), button_(button) {
  CreateStandard(L"BUTTON", win32::Widen(button.Caption()),
                 WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | BS_MULTILINE | ButtonType(), 0, 0, 0, 0,
                 0, site.site_window(), id_);
  Sync();
}

DWORD ButtonPeer::ButtonType() const {
  if (button_.Graphical()) return BS_OWNERDRAW;
  return button_.IsDefault() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void ButtonPeer::SyncContent() {
  SyncText(button_.Caption());
  const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
  const DWORD type = ButtonType();
  bool repaint = false;
  // Only the type bits are replaced, so BS_MULTILINE and the window's other style bits survive.
  // When a button stops being the default one, BS_DEFPUSHBUTTON (1) becomes BS_PUSHBUTTON (0) and
  // the rest stays.
  if (static_cast<DWORD>(style & BS_TYPEMASK) != type) {
    SetWindowLongPtrW(hwnd_, GWL_STYLE, (style & ~static_cast<LONG_PTR>(BS_TYPEMASK)) | type);
    repaint = true;
  }
  // Only the graphical style paints the colours.
  if (ColorsChanged()) repaint = button_.Graphical() || repaint;
  if (repaint) InvalidateRect(hwnd_, nullptr, TRUE);
}

LRESULT ButtonPeer::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_GETDLGCODE: {
      LRESULT code = Default(msg, wp, lp);
      // lp is null when the query is not about one particular message, hence the check before it
      // is read.
      const auto* m = reinterpret_cast<const MSG*>(lp);
      if (m != nullptr && m->message == WM_KEYDOWN && m->wParam == VK_RETURN)
        code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_KEYDOWN:
      // Once per press, not again while the key repeats. The click may unload the form (and
      // this peer): nothing after it.
      if (wp == VK_RETURN) {
        // Bit 30 of lp tells that the key was already down. A repeat or a disabled button gives no
        // click, yet the key is still swallowed.
        if ((lp & (1L << 30)) == 0 && IsWindowEnabled(hwnd_)) button_.Click();
        return 0;
      }
      break;
    case WM_CHAR:
      // The same press of Enter also arrives as a character; it has been dealt with at the
      // key-down.
      if (wp == '\r') return 0;
      break;
    default:
      break;
  }
  return Default(msg, wp, lp);
}

void ButtonPeer::OnCommand(WORD code) {
  // An owner-drawn button reports a quick second click as a double click; it is a click too.
  if (code == BN_CLICKED || (code == BN_DOUBLECLICKED && button_.Graphical())) button_.Click();
}

bool ButtonPeer::OnDrawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT rc = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  FillColor(dc, rc, ctx_, button_.BackColor());
  // BF_ADJUST shrinks rc to the inside of the edge, so the text and the focus frame below stay
  // clear of the border.
  DrawEdge(dc, &rc, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
  const std::wstring text = win32::Widen(button_.Caption());
  const int saved = SaveDC(dc);
  SelectObject(dc, CurrentFont() != nullptr ? CurrentFont() : ctx_.FontFor(button_.font(), dpi()));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc,
               disabled ? GetSysColor(COLOR_GRAYTEXT) : UiContext::ToColorRef(button_.ForeColor()));
  // Centre the (possibly wrapped) caption vertically.
  RECT measure = rc;
  // DT_CALCRECT draws nothing and only sizes the rectangle. With 40 pixels of room and 16 of text,
  // extra is 24 and the text starts 12 lower; text taller than the room starts at the top.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measure,
            DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
  RECT place = rc;
  const int extra = (rc.bottom - rc.top) - (measure.bottom - measure.top);
  if (extra > 0) place.top += extra / 2;
  if (pressed) OffsetRect(&place, 1, 1);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place, DT_WORDBREAK | DT_CENTER);
  RestoreDC(dc, saved);
  if ((item.itemState & ODS_FOCUS) != 0) {
    RECT focus = rc;
    InflateRect(&focus, -1, -1);
    DrawFocusRect(dc, &focus);
  }
  return true;
}

}  // namespace rw
