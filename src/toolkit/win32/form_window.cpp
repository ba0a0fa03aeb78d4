#include "toolkit/win32/form_window.h"

#include <algorithm>
#include <functional>

#include "platform/error.h"
#include "platform/win32/wide_text.h"
#include "toolkit/win32/child_peers.h"
#include "toolkit/win32/menu_peer.h"
#include "toolkit/win32/tool_tips.h"

namespace rw {

namespace {

// Style bits that follow the model (the system adds or keeps the others).
constexpr DWORD kManagedStyle =
    WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD kManagedExStyle =
    WS_EX_DLGMODALFRAME | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TRANSPARENT;
// The one key a window takes with RegisterHotKey.
constexpr int kHotKeyId = 1;

// A context menu's items into a popup menu of the system: ids from 1 in `ids`.
void AppendContextItems(HMENU popup, const Menu& menu, std::vector<Menu*>& ids) {
  for (Menu* item : menu.items()) {
    if (!item->Visible()) continue;
    if (item->Caption() == "-") {
      AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const UINT flags =
        MF_STRING | (item->Checked() ? MF_CHECKED : 0u) | (item->Enabled() ? 0u : MF_GRAYED);
    const std::wstring text = win32::Widen(item->Caption());
    if (!item->items().empty()) {
      HMENU sub = CreatePopupMenu();
      AppendContextItems(sub, *item, ids);
      AppendMenuW(popup, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str());
    } else {
      ids.push_back(item);
      AppendMenuW(popup, flags, static_cast<UINT_PTR>(ids.size()), text.c_str());
    }
  }
}

void DetachMenuPeers(Menu& m) {
  for (Menu* item : m.items()) DetachMenuPeers(*item);
  m.DetachPeer();
}

}  // namespace

FormWindow::FormWindow(UiContext& ctx, Form& form) : WindowHandler(ctx), form_(form) {
  ctx_.AddForm(this);
  // A provisional value: the DPI of the window can be asked for only once it exists.
  dpi_ = ctx_.SystemDpi();
  DWORD style = 0, ex_style = 0;
  StylesOf(style, ex_style);
  // Owned from the start: the task bar never sees a window that should not have a button.
  // Where the system puts a new window: only an overlapped window may ask for that.
  const bool system_place = form_.start_up_position() == StartUpPosition::kWindowsDefault &&
                            (style & (WS_POPUP | WS_CHILD)) == 0;
  CreateOwn(kFormClass, win32::Widen(form_.Caption()), style, ex_style,
            system_place ? CW_USEDEFAULT : ToDevice(form_.Left(), dpi_),
            system_place ? 0 : ToDevice(form_.Top(), dpi_), ToDevice(form_.Width(), dpi_),
            ToDevice(form_.Height(), dpi_), WantedOwner(), nullptr);
  if (hwnd_ == nullptr) {
    ctx_.RemoveForm(this);
    Raise(kErrInvalidCall, "The window of " + form_.name() + " cannot be created");
  }
  // Forms that name this one as their owner may have windows already; they can be tied to it now.
  ResyncOwnedForms();
  try {
    dpi_ = ctx_.DpiOfWindow(hwnd_);
    if (system_place) {
      RECT placed;
      GetWindowRect(hwnd_, &placed);
      // The model takes over the place the system chose before Sync runs; otherwise SyncGeometry
      // would move the window back to the old Left and Top.
      form_.DefaultPlaced(ToModel(placed.left, dpi_), ToModel(placed.top, dpi_));
    }
    // The topmost state is recorded as applied without being set; showing the form sets it. A new
    // window is enabled, so a model with Enabled false differs from enabled_applied_ and the first
    // Sync disables the window.
    top_most_applied_ = form_.TopMost();
    enabled_applied_ = true;
    SyncMenus();
    CreateChildPeers(ctx_, form_, *this);
    Sync();
  } catch (...) {
    // The destructor does not run when the constructor throws, so the peers attached so far and
    // the entry in the list are taken back here.
    for (Menu* m : form_.menus()) DetachMenuPeers(*m);
    DetachChildPeers(form_);
    ctx_.RemoveForm(this);
    throw;
  }
  creating_ = false;
}

FormWindow::~FormWindow() {
  if (hot_key_ && hwnd_ != nullptr) UnregisterHotKey(hwnd_, kHotKeyId);
  ctx_.EndModal(form_);
  ctx_.RemoveForm(this);
  // The system would destroy the windows ours owns together with it, behind their forms' backs.
  ResyncOwnedForms();
  if (tip_window_ != nullptr) ctx_.DestroyWindowSoon(tip_window_);
  ReleaseWindow();
}

HWND FormWindow::ToolTipWindow() {
  if (tip_window_ == nullptr && hwnd_ != nullptr) tip_window_ = CreateToolTipWindow(ctx_, hwnd_);
  return tip_window_;
}

HWND FormWindow::OwnerFormWindow() const {
  const Form* owner = form_.Owner();
  if (owner == nullptr) return nullptr;
  // Through the list of forms, not the owner's peer: that is not attached yet while its
  // window is being made, and already detached while it goes.
  for (FormWindow* f : ctx_.forms())
    if (f != this && &f->form() == owner) return f->hwnd();
  return nullptr;
}

// The window of the form's owner comes first. Without one, a form shown in the task bar has no
// owner at all, and one kept out of it is owned by the context's window, since an owned window
// gets no button by default.
HWND FormWindow::WantedOwner() {
  if (HWND owner = OwnerFormWindow()) return owner;
  return form_.ShowInTaskbar() ? nullptr : ctx_.OwnerWindow();
}

void FormWindow::SyncOwner() {
  if (hwnd_ == nullptr) return;
  HWND owner = WantedOwner();
  // For a top-level window GWLP_HWNDPARENT sets the owner, not a parent.
  if (GetWindow(hwnd_, GW_OWNER) != owner)
    SetWindowLongPtrW(hwnd_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  const DWORD ex = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE));
  // The style gives an owned window its task bar button back; a window without an owner has one
  // anyway.
  const DWORD app = owner != nullptr && form_.ShowInTaskbar() ? WS_EX_APPWINDOW : 0u;
  const DWORD next = (ex & ~static_cast<DWORD>(WS_EX_APPWINDOW)) | app;
  if (next != ex) SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, static_cast<LONG_PTR>(next));
}

void FormWindow::ResyncOwnedForms() {
  for (FormWindow* f : ctx_.forms()) {
    if (f == this || f->hwnd() == nullptr) continue;
    // The first test finds forms that should be owned by this one, the second those whose windows
    // still are. The second catches an owner changed in the model since the last sync.
    if (f->form().Owner() == &form_ ||
        (hwnd_ != nullptr && GetWindow(f->hwnd(), GW_OWNER) == hwnd_))
      f->SyncOwner();
  }
}

void FormWindow::StylesOf(DWORD& style, DWORD& ex_style) const {
  style = WS_CLIPCHILDREN;
  ex_style = WS_EX_CONTROLPARENT;
  if (form_.ShowInTaskbar() && OwnerFormWindow() != nullptr) ex_style |= WS_EX_APPWINDOW;
  const bool boxes = form_.ControlBox();
  switch (form_.border_style()) {
    case FormBorderStyle::kNone:
      style |= WS_POPUP;
      break;
    case FormBorderStyle::kFixedSingle:
      style |= WS_CAPTION;
      break;
    case FormBorderStyle::kSizable:
      style |= WS_CAPTION | WS_THICKFRAME;
      break;
    case FormBorderStyle::kFixedDialog:
      style |= WS_CAPTION;
      ex_style |= WS_EX_DLGMODALFRAME;
      break;
    case FormBorderStyle::kFixedToolWindow:
      style |= WS_CAPTION;
      ex_style |= WS_EX_TOOLWINDOW;
      break;
    case FormBorderStyle::kSizableToolWindow:
      style |= WS_CAPTION | WS_THICKFRAME;
      ex_style |= WS_EX_TOOLWINDOW;
      break;
  }
  if (form_.NoActivate()) ex_style |= WS_EX_NOACTIVATE;
  // See-through and click-through windows are layered; the alpha is set after the style.
  if (form_.Opacity() < 100 || form_.ClickThrough()) ex_style |= WS_EX_LAYERED;
  if (form_.ClickThrough()) ex_style |= WS_EX_TRANSPARENT;
  if (boxes && form_.border_style() != FormBorderStyle::kNone) {
    style |= WS_SYSMENU;
    // Dialog and tool-window frames never carry the minimise and maximise boxes.
    const bool plain = form_.border_style() == FormBorderStyle::kFixedSingle ||
                       form_.border_style() == FormBorderStyle::kSizable;
    if (plain && form_.MinButton()) style |= WS_MINIMIZEBOX;
    if (plain && form_.MaxButton()) style |= WS_MAXIMIZEBOX;
  }
}

void FormWindow::Sync() {
  if (hwnd_ == nullptr || syncing_) return;
  syncing_ = true;
  geometry_pending_ = false;
  try {
    SyncOwner();
    SyncStyles();
    SyncAlpha();
    const std::wstring caption = win32::Widen(form_.Caption());
    if (WindowText(hwnd_) != caption) SetWindowTextW(hwnd_, caption.c_str());
    // Only a change of the model's Enabled is applied: a modal loop disables the other forms
    // for a while without the model knowing.
    if (form_.Enabled() != enabled_applied_) {
      enabled_applied_ = form_.Enabled();
      EnableWindow(hwnd_, enabled_applied_ ? TRUE : FALSE);
    }
    if (form_.TopMost() != top_most_applied_) {
      top_most_applied_ = form_.TopMost();
      SetWindowPos(hwnd_, top_most_applied_ ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    SyncGeometry();
    SyncWindowState();
    if (form_.BackColor() != back_applied_) {
      back_applied_ = form_.BackColor();
      RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
  } catch (...) {
    syncing_ = false;
    throw;
  }
  syncing_ = false;
  if (geometry_pending_ && !creating_) {
    geometry_pending_ = false;
    ReportGeometry();
  }
}

void FormWindow::SyncStyles() {
  DWORD style = 0, ex_style = 0;
  StylesOf(style, ex_style);
  const DWORD cur = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE));
  const DWORD cur_ex = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE));
  // Bits outside the mask, such as WS_VISIBLE, keep their current value.
  const DWORD next = (cur & ~kManagedStyle) | (style & kManagedStyle);
  const DWORD next_ex = (cur_ex & ~kManagedExStyle) | (ex_style & kManagedExStyle);
  if (next == cur && next_ex == cur_ex) return;
  SetWindowLongPtrW(hwnd_, GWL_STYLE, static_cast<LONG_PTR>(next));
  SetWindowLongPtrW(hwnd_, GWL_EXSTYLE, static_cast<LONG_PTR>(next_ex));
  // The system keeps the old frame until SWP_FRAMECHANGED makes it work the frame out again.
  SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::SyncAlpha() {
  const DWORD ex = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE));
  if ((ex & WS_EX_LAYERED) == 0) {
    alpha_applied_ = -1;  // a window made layered again needs its alpha anew
    return;
  }
  const int alpha = (form_.Opacity() * 255 + 50) / 100;
  if (alpha == alpha_applied_) return;
  alpha_applied_ = alpha;
  SetLayeredWindowAttributes(hwnd_, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
}

void FormWindow::ShowContextMenu(Menu& menu) {
  if (hwnd_ == nullptr) return;
  HMENU popup = CreatePopupMenu();
  if (popup == nullptr) return;
  std::vector<Menu*> ids;
  AppendContextItems(popup, menu, ids);
  POINT at{0, 0};
  GetCursorPos(&at);
  // The choice comes back here rather than as a command, so that its Click runs after the
  // menu's own loop has ended.
  const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(
      popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, hwnd_, nullptr));
  DestroyMenu(popup);
  if (chosen >= 1 && chosen <= ids.size()) ids[chosen - 1]->Click();
}

bool FormWindow::RegisterHotKey(char key) {
  if (hwnd_ == nullptr) return false;
  if (hot_key_) UnregisterHotKey(hwnd_, kHotKeyId);
  hot_key_ = ::RegisterHotKey(hwnd_, kHotKeyId, MOD_CONTROL | MOD_ALT | MOD_NOREPEAT,
                              static_cast<UINT>(static_cast<unsigned char>(key))) != FALSE;
  return hot_key_;
}

void FormWindow::SyncGeometry() {
  // The rectangle of a minimised or maximised window is not the form's normal one, so it is
  // neither compared nor changed.
  if (IsIconic(hwnd_) || IsZoomed(hwnd_) || form_.window_state() != WindowState::kNormal) return;
  RECT have;
  GetWindowRect(hwnd_, &have);
  // The comparison is made in model units, so a window whose pixels convert to the model's values
  // is left where it is.
  if (ToModel(have.left, dpi_) == form_.Left() && ToModel(have.top, dpi_) == form_.Top() &&
      ToModel(have.right - have.left, dpi_) == form_.Width() &&
      ToModel(have.bottom - have.top, dpi_) == form_.Height()) {
    return;
  }
  SetWindowPos(hwnd_, nullptr, ToDevice(form_.Left(), dpi_), ToDevice(form_.Top(), dpi_),
               ToDevice(form_.Width(), dpi_), ToDevice(form_.Height(), dpi_),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::SyncWindowState() {
  // For a hidden window ShowWindow picks the state when it shows it; SW_MINIMIZE or SW_MAXIMIZE
  // here would make the window appear too early.
  if (!IsWindowVisible(hwnd_)) return;
  switch (form_.window_state()) {
    case WindowState::kMinimized:
      if (!IsIconic(hwnd_)) ::ShowWindow(hwnd_, SW_MINIMIZE);
      break;
    case WindowState::kMaximized:
      if (!IsZoomed(hwnd_)) ::ShowWindow(hwnd_, SW_MAXIMIZE);
      break;
    case WindowState::kNormal:
      if (IsIconic(hwnd_) || IsZoomed(hwnd_)) ::ShowWindow(hwnd_, SW_RESTORE);
      break;
  }
}

void FormWindow::ReportGeometry() {
  if (hwnd_ == nullptr || IsIconic(hwnd_)) return;
  RECT wr, cr;
  GetWindowRect(hwnd_, &wr);
  GetClientRect(hwnd_, &cr);
  const int left = ToModel(wr.left, dpi_), top = ToModel(wr.top, dpi_);
  const int width = ToModel(wr.right - wr.left, dpi_), height = ToModel(wr.bottom - wr.top, dpi_);
  const int cw = ToModel(cr.right, dpi_), ch = ToModel(cr.bottom, dpi_);
  // All values are worked out before the first call into the model, and nothing of this object is
  // used after it, since a handler may release the peer. UserResized is called even when the size
  // is the same, as the client area may have changed alone.
  Form& form = form_;
  if (left != form.Left() || top != form.Top()) form.UserMoved(left, top);
  form.UserResized(width, height, cw, ch);
}

void FormWindow::Repaint() {
  if (hwnd_ != nullptr)
    RedrawWindow(hwnd_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void FormWindow::Focus() {
  if (hwnd_ == nullptr) return;
  SetForegroundWindow(hwnd_);
  SetFocus(hwnd_);
}

void FormWindow::ShowWindow(bool visible) {
  if (hwnd_ == nullptr) return;
  if (!visible) {
    // The forms a modal loop disabled come back first, so that the activation can pass to
    // them as the window goes.
    ctx_.EndModal(form_);
    if (ctx_.active_form == this) ctx_.active_form = nullptr;
    ::ShowWindow(hwnd_, SW_HIDE);
    return;
  }
  if (form_.NoActivate()) {
    // Shown without the activation: the window the user works in keeps it.
    if (!IsWindowVisible(hwnd_)) ::ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    BringToTop();
    return;
  }
  // While this is set, WM_ACTIVATE does not raise Activated on the model.
  showing_ = true;
  if (!IsWindowVisible(hwnd_)) {
    int cmd = SW_SHOWNORMAL;
    if (form_.window_state() == WindowState::kMinimized) cmd = SW_SHOWMINIMIZED;
    if (form_.window_state() == WindowState::kMaximized) cmd = SW_SHOWMAXIMIZED;
    ::ShowWindow(hwnd_, cmd);
  }
  // Without a window manager a topmost window is only raised when its state is set anew.
  if (form_.TopMost())
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (!IsIconic(hwnd_)) SetForegroundWindow(hwnd_);
  showing_ = false;
  // The system may refuse to bring the window to the foreground; the active form and the focus are
  // then left as they are.
  if (GetActiveWindow() != hwnd_) return;
  ctx_.active_form = this;
  // Like a dialog, a form shows with the focus on its first control.
  HWND focus = GetFocus();
  // A focus already on one of the form's controls is kept.
  if (focus == nullptr || focus == hwnd_ || !IsChild(hwnd_, focus)) {
    HWND first = GetNextDlgTabItem(hwnd_, nullptr, FALSE);
    if (first != nullptr) SetFocus(first);
  }
}

void FormWindow::BringToTop() {
  if (hwnd_ == nullptr || !IsWindowVisible(hwnd_)) return;
  if (form_.TopMost()) {
    // Without a window manager a topmost window is only raised when its topmost state is set
    // anew.
    SetWindowPos(hwnd_, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  } else {
    // The window is raised without being activated.
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

// --- Dragging --------------------------------------------------------------------------------

void FormWindow::BeginDrag() {
  // Both starting points are in screen pixels. The capture keeps mouse messages coming when the
  // pointer leaves the window.
  GetCursorPos(&drag_from_);
  RECT wr;
  GetWindowRect(hwnd_, &wr);
  drag_origin_ = POINT{wr.left, wr.top};
  dragging_ = true;
  drag_moved_ = false;
  SetCapture(hwnd_);
}

void FormWindow::DragStep() {
  POINT at;
  GetCursorPos(&at);
  // Only the first movement is tested. After it, coming back to the starting point moves the
  // window back too.
  if (!drag_moved_ && at.x == drag_from_.x && at.y == drag_from_.y) return;
  drag_moved_ = true;
  // The place is worked out from the start of the drag, so no error adds up. With the window at
  // (40, 50) and the press at (100, 100), a pointer at (130, 90) puts the window at (70, 40).
  SetWindowPos(hwnd_, nullptr, drag_origin_.x + at.x - drag_from_.x,
               drag_origin_.y + at.y - drag_from_.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool FormWindow::EndDrag() {
  if (!dragging_) return false;
  // Cleared before the capture is released, because that sends WM_CAPTURECHANGED, which would end
  // the drag a second time.
  dragging_ = false;
  if (GetCapture() == hwnd_) ReleaseCapture();
  // One report for the whole drag, where it ended.
  if (drag_moved_) ReportGeometry();
  return drag_moved_;
}

void FormWindow::NonClientSize(int& dx, int& dy) {
  // Before the window exists the size is worked out from the border style and the menu bar alone.
  if (hwnd_ == nullptr) {
    ClassicNonClientSize(form_.border_style(), form_.HasMenuBar(), dx, dy);
    return;
  }
  RECT wr, cr;
  GetWindowRect(hwnd_, &wr);
  GetClientRect(hwnd_, &cr);
  if (!IsIconic(hwnd_) && cr.right > 0 && cr.bottom > 0) {
    // Measured: this also counts a menu bar that wraps into more rows.
    dx = ToModel((wr.right - wr.left) - cr.right, dpi_);
    dy = ToModel((wr.bottom - wr.top) - cr.bottom, dpi_);
    return;
  }
  // A minimised window or an empty client area cannot be measured. Growing an empty rectangle by
  // the frame gives the frame alone: (-8, -31, 8, 8) means 16 by 39 pixels.
  RECT rc{0, 0, 0, 0};
  ctx_.AdjustRectForDpi(rc, static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE)),
                        GetMenu(hwnd_) != nullptr,
                        static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE)), dpi_);
  dx = ToModel(rc.right - rc.left, dpi_);
  dy = ToModel(rc.bottom - rc.top, dpi_);
}

void FormWindow::PaintBackground(HDC dc, const RECT& area) {
  FillColor(dc, area, ctx_, form_.BackColor());
  PaintDrawnChildren(dc, form_, dpi_, true);
}

// --- Menus -----------------------------------------------------------------------------------

void FormWindow::AttachMenuPeers() {
  // A menu that has a peer keeps it, so repeated calls only serve items added since.
  std::function<void(Menu&)> attach = [&](Menu& m) {
    if (m.peer() == nullptr) m.AttachPeer(std::make_unique<MenuPeer>(*this));
    for (Menu* item : m.items()) attach(*item);
  };
  for (Menu* m : form_.menus()) attach(*m);
}

std::vector<FormWindow::MenuShapeEntry> FormWindow::MenuShape() const {
  // A flat list of the visible menus, each parent before its items. A File menu with Open, a
  // separator and Exit gives four entries with depths 0, 1, 1, 1. A hidden menu drops out with
  // everything below it. Checked, Enabled and ordinary caption changes are not recorded, as
  // UpdateMenuItems can apply them in place.
  std::vector<MenuShapeEntry> shape;
  std::function<void(const Menu&, int)> walk = [&](const Menu& m, int depth) {
    if (!m.Visible()) return;
    shape.push_back({&m, depth, m.Caption() == "-", !m.items().empty()});
    for (const Menu* item : m.items()) walk(*item, depth + 1);
  };
  for (const Menu* m : form_.menus()) walk(*m, 0);
  return shape;
}

void FormWindow::SyncMenus() {
  AttachMenuPeers();
  if (hwnd_ == nullptr) return;
  // An unchanged shape means the native items still match the model one for one, so their text and
  // state can be renewed without a rebuild.
  if (MenuShape() == menu_shape_) {
    UpdateMenuItems();
    return;
  }
  if (in_menu_loop_) {
    // A menu is open: its items are not pulled away under the user; the bar is rebuilt when
    // the menu closes.
    menus_stale_ = true;
    UpdateMenuItems();
    return;
  }
  RebuildMenus();
}

UINT FormWindow::NextMenuId() {
  const UINT id = next_menu_id_++;
  // The number must fit the low 16 bits of WM_COMMAND and stay below the system commands, which
  // start at 0xF000. After 0xEFFF the count goes on at 0x8000.
  if (next_menu_id_ > 0xEFFF) next_menu_id_ = 0x8000;
  return id;
}

void FormWindow::AppendMenuItem(HMENU owner, Menu& m) {
  // The count before appending is the index of the new item. Separators count although they get no
  // slot: after Open and a separator, Exit has position 2.
  const UINT position = static_cast<UINT>(GetMenuItemCount(owner));
  if (m.Caption() == "-") {
    AppendMenuW(owner, MF_SEPARATOR, 0, nullptr);
    return;
  }
  const UINT flags = MF_STRING | (m.Checked() ? MF_CHECKED : 0u) | (m.Enabled() ? 0u : MF_GRAYED);
  const std::wstring text = win32::Widen(m.Caption());
  if (!m.items().empty()) {
    HMENU popup = CreatePopupMenu();
    for (Menu* item : m.items())
      if (item->Visible()) AppendMenuItem(popup, *item);
    // From here on the popup belongs to the menu above it and is destroyed with it. A submenu is
    // found by its handle in popups_, a plain item by its number in menu_ids_.
    AppendMenuW(owner, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(popup), text.c_str());
    popups_[popup] = &m;
  } else {
    const UINT id = NextMenuId();
    AppendMenuW(owner, flags, id, text.c_str());
    menu_ids_[id] = &m;
  }
  menu_slots_.push_back({owner, position, &m});
}

void FormWindow::RebuildMenus() {
  // These hold handles and numbers of the old bar and are filled again by AppendMenuItem.
  menu_slots_.clear();
  menu_ids_.clear();
  popups_.clear();
  HMENU bar = CreateMenu();
  for (Menu* m : form_.menus())
    if (m->Visible()) AppendMenuItem(bar, *m);
  // With no visible menu the window gets no bar at all, rather than an empty row.
  if (GetMenuItemCount(bar) <= 0) {
    DestroyMenu(bar);
    bar = nullptr;
  }
  HMENU old = menu_bar_;
  menu_bar_ = bar;
  // The shape and the flag are settled before SetMenu, which can resize the client area and so
  // send messages back to this window.
  menu_shape_ = MenuShape();
  menus_stale_ = false;
  SetMenu(hwnd_, bar);
  // The old bar is destroyed only when the window no longer uses it, and its submenus go with it.
  // SetMenu by itself does not destroy the bar it replaces.
  if (old != nullptr) DestroyMenu(old);
  DrawMenuBar(hwnd_);
}

void FormWindow::UpdateMenuItems() {
  for (const MenuSlot& slot : menu_slots_) {
    std::wstring text = win32::Widen(slot.menu->Caption());
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_STRING | MIIM_STATE;
    mii.fState =
        (slot.menu->Checked() ? MFS_CHECKED : 0u) | (slot.menu->Enabled() ? 0u : MFS_GRAYED);
    mii.dwTypeData = text.data();
    // TRUE means the item is addressed by position, which also reaches the titles of submenus, as
    // they have no number from NextMenuId.
    SetMenuItemInfoW(slot.owner, slot.position, TRUE, &mii);
  }
  if (menu_bar_ != nullptr) DrawMenuBar(hwnd_);
}

void FormWindow::OnMenuCommand(UINT id) {
  auto it = menu_ids_.find(id);
  // A number from before the last rebuild may no longer be known; it is ignored.
  if (it == menu_ids_.end()) return;
  it->second->Click();
}

// --- Messages --------------------------------------------------------------------------------

int FormWindow::DefaultButtonId() const {
  // Searches depth first in the order of the children and takes the first default button that is
  // visible and enabled. A hidden or disabled one is passed over and the search goes on. 0 means
  // there is none.
  std::function<int(const Container&)> find = [&](const Container& c) -> int {
    for (const Control* child : c.children()) {
      if (child->kind() == ControlKind::kButton && static_cast<const Button*>(child)->IsDefault()) {
        auto* peer = dynamic_cast<ChildPeer*>(child->peer());
        if (peer != nullptr && peer->hwnd() != nullptr && IsWindowVisible(peer->hwnd()) &&
            IsWindowEnabled(peer->hwnd()))
          return peer->id();
      }
      if (auto* inner = dynamic_cast<const Container*>(child))
        if (int id = find(*inner); id != 0) return id;
    }
    return 0;
  };
  return find(form_);
}

void FormWindow::OnDpiChanged(UINT dpi, const RECT& suggested) {
  // The new value must be in place before anything is converted. The flag silences WM_SIZE and
  // WM_MOVE during the resize, so the model gets a single report at the end, after the controls
  // have been brought to the new scale.
  dpi_ = dpi;
  syncing_ = true;
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  syncing_ = false;
  SyncChildPeers(form_);
  ReportGeometry();
}

LRESULT FormWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT routed = 0;
  if (RouteChildNotification(msg, wp, lp, routed) || AnswerPaint(msg, wp, routed)) return routed;
  switch (msg) {
    case WM_CLOSE:
      form_.UserClose();
      return 0;
    case WM_ENDSESSION:
      if (wp) form_.Unload(UnloadReason::kAppWindows);
      return 0;
    case WM_SIZE: {
      if (creating_) return 0;
      if (syncing_) {
        geometry_pending_ = true;
        return 0;
      }
      const WindowState state = wp == SIZE_MINIMIZED   ? WindowState::kMinimized
                                : wp == SIZE_MAXIMIZED ? WindowState::kMaximized
                                                       : WindowState::kNormal;
      auto life = Life();
      if (state != form_.window_state()) {
        form_.UserStateChanged(state);
        if (life.expired()) return 0;
      }
      if (state != WindowState::kMinimized) {
        ReportGeometry();
        // The bits the system kept on a resize are not always what was shown: a window
        // manager may hold the frame smaller than the window (the window's minimum set back
        // above while the frame is dragged), and what was painted outside the frame is lost
        // but still counted as valid when the frame grows again. So the whole window,
        // children too, is painted anew once the size changes of this turn are through.
        if (!life.expired() && !repaint_posted_)
          repaint_posted_ = PostMessageW(hwnd_, kRepaintAfterSize, 0, 0) != FALSE;
      }
      return 0;
    }
    case kRepaintAfterSize:
      repaint_posted_ = false;
      RedrawWindow(hwnd_, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      return 0;
    case WM_MOVE: {
      if (creating_ || syncing_ || dragging_ || IsIconic(hwnd_)) return 0;
      RECT wr;
      GetWindowRect(hwnd_, &wr);
      const int left = ToModel(wr.left, dpi_), top = ToModel(wr.top, dpi_);
      if (left != form_.Left() || top != form_.Top()) form_.UserMoved(left, top);
      return 0;
    }
    case WM_ACTIVATE: {
      const bool active = LOWORD(wp) != WA_INACTIVE;
      if (!active) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(hwnd_, focus)) focus_ = focus;
        // The model's Activate follows the program's active form: leaving for another
        // program and coming back raises nothing, as with the classic forms.
        if (ctx_.FormOfWindow(reinterpret_cast<HWND>(lp)) != nullptr) form_.Deactivated();
        return 0;
      }
      ctx_.active_form = this;
      Form& form = form_;
      const bool raise = !showing_ && !creating_ && !HIWORD(wp);
      auto life = Life();
      LRESULT r = 0;
      if (focus_ != nullptr && IsWindow(focus_) && IsChild(hwnd_, focus_) && !HIWORD(wp)) {
        SetFocus(focus_);  // back to the control that had it, as dialogs do
      } else {
        r = Default(msg, wp, lp);
      }
      if (raise && !life.expired()) form.Activated();
      return r;
    }
    case WM_COMMAND:
      if (lp == 0 && HIWORD(wp) == 0) OnMenuCommand(LOWORD(wp));
      return 0;
    case WM_INITMENUPOPUP: {
      // Opening a drop-down menu is a click on its title, as the classic menus report it.
      if (HIWORD(lp) != 0) break;
      auto it = popups_.find(reinterpret_cast<HMENU>(wp));
      if (it != popups_.end()) it->second->Click();
      return 0;
    }
    case WM_ENTERMENULOOP:
      in_menu_loop_ = true;
      return 0;
    case WM_EXITMENULOOP:
      in_menu_loop_ = false;
      if (menus_stale_) RebuildMenus();
      return 0;
    case DM_GETDEFID: {
      const int id = DefaultButtonId();
      return id != 0 ? MAKELRESULT(id, DC_HASDEFID) : 0;
    }
    case WM_MOUSEACTIVATE:
      if (form_.NoActivate()) return MA_NOACTIVATE;
      break;
    case WM_NCLBUTTONDOWN:
      // The system's own move loop activates the window it moves.
      if (wp == HTCAPTION && form_.NoActivate()) {
        BeginDrag();
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
      if (form_.MoveByClient()) {
        BeginDrag();
        return 0;
      }
      click_.Press(hwnd_);
      return 0;
    case WM_MOUSEMOVE:
      if (!dragging_) break;
      DragStep();
      return 0;
    case WM_LBUTTONUP:
      if (dragging_) {
        // A press that did not move is a click on the form.
        if (!EndDrag() && form_.MoveByClient()) form_.Click();
        return 0;
      }
      if (click_.Release(hwnd_, lp)) form_.Click();
      return 0;
    case WM_RBUTTONUP:
      form_.ContextMenuRequested();
      return 0;
    case WM_HOTKEY:
      if (wp == kHotKeyId) form_.HotKeyPressed();
      return 0;
    case WM_CAPTURECHANGED:
      click_.Lost();
      if (dragging_ && reinterpret_cast<HWND>(lp) != hwnd_) EndDrag();
      return 0;
    case WM_DPICHANGED:
      OnDpiChanged(HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
      return 0;
    default:
      break;
  }
  return Default(msg, wp, lp);
}

}  // namespace rw
