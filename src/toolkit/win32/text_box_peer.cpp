#include "toolkit/win32/text_box_peer.h"

#include "platform/win32/wide_text.h"

namespace rw {

TextBoxPeer::TextBoxPeer(UiContext& ctx, TextBox& box, ContainerSite& site)
    : ChildPeer(ctx, box, site), box_(box) {
  Create();
  Sync();
}

DWORD TextBoxPeer::FixedStyle() const {
  DWORD style = 0;
  switch (box_.alignment()) {
    case Alignment::kLeft:
      style |= ES_LEFT;
      break;
    case Alignment::kRight:
      style |= ES_RIGHT;
      break;
    case Alignment::kCenter:
      style |= ES_CENTER;
      break;
  }
  if (!box_.MultiLine()) return style | ES_AUTOHSCROLL;
  style |= ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;
  const ScrollBars bars = box_.scroll_bars();
  // Without a horizontal scroll bar a multi-line box wraps its lines.
  if (bars == ScrollBars::kHorizontal || bars == ScrollBars::kBoth)
    style |= ES_AUTOHSCROLL | WS_HSCROLL;
  if (bars == ScrollBars::kVertical || bars == ScrollBars::kBoth) style |= WS_VSCROLL;
  return style;
}

void TextBoxPeer::Create() {
  created_style_ = FixedStyle();
  CreateStandard(L"EDIT", L"", WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | created_style_,
                 WS_EX_CLIENTEDGE, 0, 0, 0, 0, site_.site_window(), id_);
  // No limit but the model's: the log box holds far more than the default 32767 characters.
  if (hwnd_ != nullptr) SendMessageW(hwnd_, EM_SETLIMITTEXT, 0, 0);
}

void TextBoxPeer::SyncContent() {
  if (FixedStyle() != created_style_) {
    // Multi-line, scroll bars and alignment are fixed when an edit window is made.
    DropWindow();
    Create();
    if (hwnd_ == nullptr) return;
  }
  const bool read_only = (GetWindowLongPtrW(hwnd_, GWL_STYLE) & ES_READONLY) != 0;
  if (read_only != box_.ReadOnly())
    SendMessageW(hwnd_, EM_SETREADONLY, box_.ReadOnly() ? TRUE : FALSE, 0);
  SendMessageW(hwnd_, EM_SETLIMITTEXT, static_cast<WPARAM>(box_.MaxLength()), 0);

  const std::wstring want = win32::Widen(box_.Text());
  if (WindowText(hwnd_) != want) {
    // A text set by the program is no user edit.
    setting_text_ = true;
    SetWindowTextW(hwnd_, want.c_str());
    setting_text_ = false;
  }
  DWORD start = 0, end = 0;
  SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const DWORD want_start = static_cast<DWORD>(box_.SelStart());
  const DWORD want_end = want_start + static_cast<DWORD>(box_.SelLength());
  if (start != want_start || end != want_end) {
    SendMessageW(hwnd_, EM_SETSEL, want_start, want_end);
    SendMessageW(hwnd_, EM_SCROLLCARET, 0, 0);
  }
  if (ColorsChanged()) InvalidateRect(hwnd_, nullptr, TRUE);
}

void TextBoxPeer::ScrollFromStart() {
  if (hwnd_ == nullptr) return;
  DWORD start = 0, end = 0;
  SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // The caret at the first character scrolls the text back to its start; put back at the end
  // of the selection, it scrolls only as far as the box is too narrow to show it.
  SendMessageW(hwnd_, EM_SETSEL, 0, 0);
  SendMessageW(hwnd_, EM_SCROLLCARET, 0, 0);
  SendMessageW(hwnd_, EM_SETSEL, start, end);
  SendMessageW(hwnd_, EM_SCROLLCARET, 0, 0);
}

void TextBoxPeer::ReportSelection() {
  if (hwnd_ == nullptr) return;
  DWORD start = 0, end = 0;
  SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const int s = static_cast<int>(start), l = static_cast<int>(end) - static_cast<int>(start);
  if (s != box_.SelStart() || l != box_.SelLength()) box_.UserSelection(s, l);
}

void TextBoxPeer::ReportScroll() {
  if (hwnd_ == nullptr || (GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_HSCROLL) == 0) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_POS;
  // The edit control's horizontal position is its text's offset in pixels.
  const int pos = GetScrollInfo(hwnd_, SB_HORZ, &si) ? si.nPos : 0;
  box_.Scrolled(ToModel(pos, ctx_.DpiOfWindow(hwnd_)));
}

void TextBoxPeer::OnCommand(WORD code) {
  if (code == EN_HSCROLL || code == EN_UPDATE) {
    if (hwnd_ != nullptr) PostMessageW(hwnd_, kReportScroll, 0, 0);
    return;
  }
  if (code != EN_CHANGE || setting_text_ || syncing_) return;
  const std::wstring text = WindowText(hwnd_);
  TextBox& box = box_;
  auto life = Life();
  box.UserEdit(win32::Narrow(text));
  if (!life.expired()) ReportSelection();
}

HBRUSH TextBoxPeer::OnCtlColor(HDC dc) { return ModelColors(dc); }

LRESULT TextBoxPeer::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case kReportScroll:
      ReportScroll();
      return 0;
    case WM_HSCROLL:
    case WM_MOUSEHWHEEL: {
      const LRESULT r = Default(msg, wp, lp);
      ReportScroll();
      return r;
    }
    case WM_CHAR: {
      auto life = Life();
      const int key = box_.KeyPress(static_cast<int>(wp));
      if (life.expired() || key == 0) return 0;  // discarded
      // A single-line box has no use for Enter (the edit control would only beep).
      if (key == '\r' && !box_.MultiLine()) return 0;
      const LRESULT r = Default(msg, static_cast<WPARAM>(key), lp);
      ReportSelection();
      return r;
    }
    case WM_GETDLGCODE: {
      // Tab moves on to the next control, as in the classic forms, even from a multi-line box.
      LRESULT code = Default(msg, wp, lp);
      const auto* m = reinterpret_cast<const MSG*>(lp);
      if (m != nullptr && m->message == WM_KEYDOWN && m->wParam == VK_TAB)
        code &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
      // Enter is the box's own key (its KeyPress sees it) unless the form has a default button
      // for Enter to press, as in the classic forms; the dialog handling would swallow it.
      if (m != nullptr && m->message == WM_KEYDOWN && m->wParam == VK_RETURN &&
          HIWORD(SendMessageW(GetAncestor(hwnd_, GA_ROOT), DM_GETDEFID, 0, 0)) != DC_HASDEFID)
        code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_SETFOCUS: {
      const LRESULT r = Default(msg, wp, lp);
      box_.GotFocus();
      return r;
    }
    case WM_KILLFOCUS: {
      ReportSelection();
      const LRESULT r = Default(msg, wp, lp);
      box_.LostFocus();
      return r;
    }
    case WM_SIZE:
    case WM_SETFONT: {
      const LRESULT r = Default(msg, wp, lp);
      if (!box_.MultiLine()) ScrollFromStart();
      return r;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_LBUTTONUP: {
      // A caret moved by keys or the mouse may scroll the text sideways too.
      const LRESULT r = Default(msg, wp, lp);
      auto life = Life();
      ReportSelection();
      if (!life.expired()) ReportScroll();
      return r;
    }
    case WM_MOUSEMOVE: {
      const LRESULT r = Default(msg, wp, lp);
      if ((wp & MK_LBUTTON) != 0) {
        auto life = Life();
        ReportSelection();
        if (!life.expired()) ReportScroll();
      }
      return r;
    }
    default:
      return Default(msg, wp, lp);
  }
}

}  // namespace rw
