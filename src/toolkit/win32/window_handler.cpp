/*
 * Connects Win32 windows with the C++ objects that handle them, and brings child windows in line
 * with the model. Windows of the program's own classes are bound during creation, standard
 * controls afterwards by subclassing; both then pass their messages through Dispatch to OnMessage.
 * Parents hand notifications back to the child they concern through RouteChildNotification. A
 * ChildPeer remembers what it last applied, so that Sync touches the window only where the model
 * differs. Shapes and lines have no window and are painted by their container.
 */
#include "toolkit/win32/window_handler.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "platform/win32/wide_text.h"
#include "toolkit/win32/form_window.h"
#include "toolkit/win32/tool_tips.h"

namespace rw {

namespace {
// The property that binds a window of ours to its handler. A property (rather than the
// window's user data) lets a container tell its own children from any other window.
constexpr wchar_t kHandlerProp[] = L"Ratewright.Handler";
// Together with the procedure this id names the subclass, so setting and removing it must use the
// same value.
constexpr UINT_PTR kSubclassId = 1;

WindowHandler* FromLparamWindow(LPARAM lp) {
  return WindowHandler::FromWindow(reinterpret_cast<HWND>(lp));
}
}  // namespace

WindowHandler::~WindowHandler() { ReleaseWindow(); }

WindowHandler* WindowHandler::FromWindow(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  return static_cast<WindowHandler*>(GetPropW(hwnd, kHandlerProp));
}

void WindowHandler::Bind(HWND hwnd) {
  hwnd_ = hwnd;
  SetPropW(hwnd, kHandlerProp, this);
}

// Cuts both ways from window to handler, the property and the subclass. Messages that come later
// get the default handling, so the window may outlive its handler.
void WindowHandler::Unbind() {
  if (hwnd_ == nullptr) return;
  RemovePropW(hwnd_, kHandlerProp);
  if (subclassed_) RemoveWindowSubclass(hwnd_, &WindowHandler::SubclassProc, kSubclassId);
  subclassed_ = false;
  hwnd_ = nullptr;
}

void WindowHandler::ReleaseWindow() {
  // Kept because Unbind clears hwnd_. Unbinding comes first, so that the messages of the
  // destruction do not reach a handler that may itself be in its destructor.
  HWND h = hwnd_;
  Unbind();
  if (h != nullptr) ctx_.DestroyWindowSoon(h);
}

void WindowHandler::CreateOwn(const wchar_t* cls, const std::wstring& text, DWORD style,
                              DWORD ex_style, int x, int y, int w, int h, HWND parent,
                              HMENU menu_or_id) {
  // The result is not needed: OwnWindowProc binds the window when WM_NCCREATE brings the pointer
  // passed here. The handler therefore already sees the later messages of the creation, such as
  // WM_CREATE.
  CreateWindowExW(ex_style, cls, text.c_str(), style, x, y, w, h, parent, menu_or_id,
                  ctx_.instance(), this);
}

void WindowHandler::CreateStandard(const wchar_t* cls, const std::wstring& text, DWORD style,
                                   DWORD ex_style, int x, int y, int w, int h, HWND parent,
                                   int id) {
  HWND hwnd =
      CreateWindowExW(ex_style, cls, text.c_str(), style, x, y, w, h, parent,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ctx_.instance(), nullptr);
  if (hwnd == nullptr) return;
  // Bound only after creation, so the handler does not see the messages a standard control gets
  // while it is made. For a child window the menu argument carries the control id.
  Bind(hwnd);
  subclassed_ = SetWindowSubclass(hwnd, &WindowHandler::SubclassProc, kSubclassId,
                                  reinterpret_cast<DWORD_PTR>(this)) != FALSE;
}

LRESULT WindowHandler::Default(UINT msg, WPARAM wp, LPARAM lp) {
  // The window may be gone when a handler asks for the default handling late. A subclassed control
  // continues with its original procedure, a window of our own with the system's.
  if (hwnd_ == nullptr) return 0;
  return subclassed_ ? DefSubclassProc(hwnd_, msg, wp, lp) : DefWindowProcW(hwnd_, msg, wp, lp);
}

// Runs one message through the handler. The handler may be gone when OnMessage returns (an
// event handler can unload the whole form), so nothing here touches it afterwards.
LRESULT WindowHandler::Dispatch(UINT msg, WPARAM wp, LPARAM lp) {
  // Local copies, because members must not be read once OnMessage has returned. The scope refers
  // to the context, not to the handler, so it can still lower the depth.
  UiContext& ctx = ctx_;
  HWND hwnd = hwnd_;
  HandlerScope scope(ctx);
  if (msg == WM_NCDESTROY) {
    // The default handling needs hwnd_, so it comes before Unbind. WM_NCDESTROY is the last
    // message of a window; afterwards the handler must not hold its handle.
    const LRESULT r = Default(msg, wp, lp);
    Unbind();
    hwnd_ = nullptr;
    return r;
  }
  try {
    return OnMessage(msg, wp, lp);
  } catch (...) {
    // Nothing crosses a window procedure; a paint that failed must still end.
    if (msg == WM_PAINT) ValidateRect(hwnd, nullptr);
    return 0;
  }
}

LRESULT CALLBACK WindowHandler::OwnWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lp);
    // Messages that arrive before WM_NCCREATE find no handler and go to the default procedure.
    if (auto* h = static_cast<WindowHandler*>(cs->lpCreateParams)) h->Bind(hwnd);
  }
  if (WindowHandler* h = FromWindow(hwnd)) return h->Dispatch(msg, wp, lp);
  return DefWindowProcW(hwnd, msg, wp, lp);
}

LRESULT CALLBACK WindowHandler::SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                             DWORD_PTR ref) {
  (void)id;
  auto* h = reinterpret_cast<WindowHandler*>(ref);
  if (h == nullptr || h->hwnd_ != hwnd) return DefSubclassProc(hwnd, msg, wp, lp);
  return h->Dispatch(msg, wp, lp);
}

// Returns true when a child has answered, with the answer in result. On false the caller still has
// to handle the message itself.
bool RouteChildNotification(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND: {
      WindowHandler* child = FromLparamWindow(lp);
      // Commands from menus and accelerators carry no window, so they end here and are left to the
      // caller.
      if (child == nullptr) return false;
      result = 0;
      child->OnCommand(HIWORD(wp));
      return true;
    }
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lp);
      if (hdr == nullptr) return false;
      WindowHandler* child = WindowHandler::FromWindow(hdr->hwndFrom);
      return child != nullptr && child->OnNotify(*hdr, result);
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: {
      WindowHandler* child = FromLparamWindow(lp);
      if (child == nullptr) return false;
      HBRUSH brush = child->OnCtlColor(reinterpret_cast<HDC>(wp));
      // A child without colours of its own returns null, and the default colours apply.
      if (brush == nullptr) return false;
      result = reinterpret_cast<LRESULT>(brush);
      return true;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      // For a menu item hwndItem holds a menu handle, in which no window can be looked up.
      if (item == nullptr || item->CtlType == ODT_MENU) return false;
      WindowHandler* child = WindowHandler::FromWindow(item->hwndItem);
      if (child == nullptr || !child->OnDrawItem(*item)) return false;
      result = TRUE;
      return true;
    }
    default:
      return false;
  }
}

bool AnswerPaintMessage(HWND hwnd, UINT msg, WPARAM wp, LRESULT& result,
                        const std::function<void(HDC dc, const RECT& area)>& paint) {
  switch (msg) {
    case WM_ERASEBKGND:
      // Claims the erasing is done without drawing anything, which avoids flicker. The paint
      // callback therefore has to fill the background too.
      result = 1;
      return true;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      paint(dc, ps.rcPaint);
      EndPaint(hwnd, &ps);
      result = 0;
      return true;
    }
    case WM_PRINTCLIENT: {
      RECT client;
      GetClientRect(hwnd, &client);
      // Here the sender supplies the device context, so there is no BeginPaint or EndPaint, and
      // the whole client area is drawn.
      paint(reinterpret_cast<HDC>(wp), client);
      result = 0;
      return true;
    }
    default:
      return false;
  }
}

void ClickTracker::Press(HWND hwnd) {
  // With the capture the window also gets the release when the mouse has left it by then.
  SetCapture(hwnd);
  down_ = true;
}

bool ClickTracker::Release(HWND hwnd, LPARAM lp) {
  // A release without a press seen here, such as one whose press began in another window, is no
  // click.
  if (!down_) return false;
  down_ = false;
  ReleaseCapture();
  RECT client;
  GetClientRect(hwnd, &client);
  // With the capture the point can lie left of or above the window, so the coordinates must be
  // read as signed. PtInRect leaves out the right and bottom edges: in a width of 80, x = 79 is
  // inside and 80 is not.
  const POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  return PtInRect(&client, p) != FALSE;
}

std::wstring WindowText(HWND hwnd) {
  const int len = GetWindowTextLengthW(hwnd);
  // One place more for the terminator that GetWindowTextW writes: a text of 5 characters needs 6,
  // and the last is cut off again below.
  std::wstring text(static_cast<size_t>(len) + 1, L'\0');
  GetWindowTextW(hwnd, text.data(), len + 1);
  text.resize(static_cast<size_t>(len));
  return text;
}

// ---------------------------------------------------------------------------------------------

void ContainerSite::InvalidateArea(const RECT& area) {
  // Only marks the area, child windows in it included; the painting follows with a later WM_PAINT.
  RedrawWindow(site_window(), &area, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

bool ContainerSite::AnswerPaint(UINT msg, WPARAM wp, LRESULT& result) {
  return AnswerPaintMessage(site_window(), msg, wp, result,
                            [this](HDC dc, const RECT& area) { PaintBackground(dc, area); });
}

void FillColor(HDC dc, const RECT& rc, UiContext& ctx, Color c) {
  FillRect(dc, &rc, ctx.BrushFor(c));
}

namespace {

int PenStyleOf(LineStyle s, bool shape) {
  switch (s) {
    case LineStyle::kTransparent:
      return PS_NULL;
    case LineStyle::kSolid:
      return PS_SOLID;
    case LineStyle::kDash:
      return PS_DASH;
    case LineStyle::kDot:
      return PS_DOT;
    case LineStyle::kDashDot:
      return PS_DASHDOT;
    case LineStyle::kDashDotDot:
      return PS_DASHDOTDOT;
    case LineStyle::kInsideSolid:
      // The inside frame keeps the border within the bounds of a shape. A line has no inside, so
      // it is drawn solid.
      return shape ? PS_INSIDEFRAME : PS_SOLID;
  }
  return PS_SOLID;
}

void PaintLine(HDC dc, const Line& line, UINT dpi) {
  if (line.BorderStyle() == LineStyle::kTransparent) return;
  // A thin line must not vanish when it is scaled down.
  const int width = std::max(1, ToDevice(line.BorderWidth(), dpi));
  HPEN pen = CreatePen(PenStyleOf(line.BorderStyle(), false), width,
                       UiContext::ToColorRef(line.BorderColor()));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, ToDevice(line.X1(), dpi), ToDevice(line.Y1(), dpi), nullptr);
  LineTo(dc, ToDevice(line.X2(), dpi), ToDevice(line.Y2(), dpi));
  // A pen cannot be deleted while it is selected, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(pen);
}

void PaintShape(HDC dc, const Shape& shape, UINT dpi) {
  int l = ToDevice(shape.Left(), dpi), t = ToDevice(shape.Top(), dpi);
  int w = ToDevice(shape.Width(), dpi), h = ToDevice(shape.Height(), dpi);
  const ShapeType type = shape.shape();
  if (type == ShapeType::kSquare || type == ShapeType::kCircle ||
      type == ShapeType::kRoundedSquare) {
    // These types take the shorter side and are centred in the rectangle: 100 by 60 gives a side
    // of 60, moved 20 to the right and 0 down.
    const int side = std::min(w, h);
    l += (w - side) / 2;
    t += (h - side) / 2;
    w = h = side;
  }
  HPEN pen = CreatePen(PenStyleOf(shape.BorderStyle(), true), 1,
                       UiContext::ToColorRef(shape.BorderColor()));
  HBRUSH brush = shape.fill_style() == FillStyle::kSolid
                     ? CreateSolidBrush(UiContext::ToColorRef(shape.FillColor()))
                     : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  HGDIOBJ old_pen = SelectObject(dc, pen);
  HGDIOBJ old_brush = SelectObject(dc, brush);
  switch (type) {
    case ShapeType::kRectangle:
    case ShapeType::kSquare:
      Rectangle(dc, l, t, l + w, t + h);
      break;
    case ShapeType::kOval:
    case ShapeType::kCircle:
      Ellipse(dc, l, t, l + w, t + h);
      break;
    case ShapeType::kRoundedRectangle:
    case ShapeType::kRoundedSquare: {
      // RoundRect takes the width and height of the corner ellipse, not its radius: a shorter side
      // of 60 gives 15, a corner radius of about 7.
      const int r = std::min(w, h) / 4;
      RoundRect(dc, l, t, l + w, t + h, r, r);
      break;
    }
  }
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  if (shape.fill_style() == FillStyle::kSolid) DeleteObject(brush);
  DeleteObject(pen);
}

}  // namespace

void PaintDrawnChildren(HDC dc, const Container& container, UINT dpi, bool lines) {
  // Restores the caller's background mode afterwards. Transparent mode keeps the gaps of dashed
  // lines from being filled.
  const int saved = SaveDC(dc);
  SetBkMode(dc, TRANSPARENT);
  // Drawn in the order of the list, so later children cover earlier ones. With lines false only
  // the shapes are drawn.
  for (const Control* c : container.children()) {
    if (!c->Visible()) continue;
    if (c->kind() == ControlKind::kShape) PaintShape(dc, *static_cast<const Shape*>(c), dpi);
    if (lines && c->kind() == ControlKind::kLine) PaintLine(dc, *static_cast<const Line*>(c), dpi);
  }
  RestoreDC(dc, saved);
}

// ---------------------------------------------------------------------------------------------

ChildPeer::ChildPeer(UiContext& ctx, Control& control, ContainerSite& site)
    : WindowHandler(ctx), control_(control), site_(site), id_(ctx.NextControlId()) {}

ChildPeer::~ChildPeer() {
  // Done here because the tool is found through the window, which the base destructor releases
  // afterwards.
  if (!tool_tip_.empty() && hwnd_ != nullptr) RemoveToolTip(tip_window_, hwnd_);
}

UINT ChildPeer::dpi() const { return site_.site_form().dpi(); }

RECT ChildPeer::ModelRect() const {
  return RECT{control_.Left(), control_.Top(), control_.Left() + control_.Width(),
              control_.Top() + control_.Height()};
}

void ChildPeer::Sync() {
  // Changing a window sends notifications, and these can lead back here through the model. The
  // nested call returns at once, so the outer one finishes its work undisturbed.
  if (hwnd_ == nullptr || syncing_) return;
  syncing_ = true;
  try {
    SyncContent();
    SyncCommon();
  } catch (...) {
    // Without this reset one failed sync would block all later ones.
    syncing_ = false;
    throw;
  }
  syncing_ = false;
}

void ChildPeer::SyncCommon() {
  if (hwnd_ == nullptr) return;
  const UINT d = dpi();
  const RECT m = ModelRect();
  // Converts the edges, not the size, so that neighbours still meet. At 120 DPI a control from 2
  // to 4 runs from 3 to 5, and one starting at 4 starts at 5. A width of 2 converted alone would
  // give 3 and overlap it.
  const RECT dev{ToDevice(m.left, d), ToDevice(m.top, d), ToDevice(m.right, d),
                 ToDevice(m.bottom, d)};
  if (!EqualRect(&dev, &applied_)) {
    applied_ = dev;
    SetWindowPos(hwnd_, nullptr, dev.left, dev.top, std::max(0L, dev.right - dev.left),
                 std::max(0L, dev.bottom - dev.top), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Reads the window's own style bit, because IsWindowVisible also reports false while a parent is
  // hidden.
  const bool shown = (GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
  if (shown != control_.Visible()) ::ShowWindow(hwnd_, control_.Visible() ? SW_SHOWNA : SW_HIDE);
  const bool enabled = (GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_DISABLED) == 0;
  if (enabled != control_.Enabled()) EnableWindow(hwnd_, control_.Enabled() ? TRUE : FALSE);
  HFONT f = ctx_.FontFor(control_.font(), d);
  // Comparing handles is enough, because FontFor returns the same handle for the same font and
  // DPI.
  if (f != font_) {
    font_ = f;
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(f), TRUE);
  }
  if (control_.ToolTipText() != tool_tip_) {
    tool_tip_ = control_.ToolTipText();
    // Asked for only when a tip text first differs, so a control without a tip does not need the
    // tip window.
    if (tip_window_ == nullptr) tip_window_ = site_.site_form().ToolTipWindow();
    SetToolTip(tip_window_, hwnd_, tool_tip_);
  }
}

void ChildPeer::SyncText(const std::string& utf8) {
  const std::wstring want = win32::Widen(utf8);
  // Setting equal text again would send needless notifications and move the caret of an edit box
  // back to the start.
  if (WindowText(hwnd_) != want) SetWindowTextW(hwnd_, want.c_str());
}

// Returns whether the style changed. The window is not redrawn here, so the caller can decide on
// that from the result.
bool ChildPeer::SetStyleBits(DWORD bits, bool on) {
  const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
  const LONG_PTR next =
      on ? (style | static_cast<LONG_PTR>(bits)) : (style & ~static_cast<LONG_PTR>(bits));
  if (next == style) return false;
  SetWindowLongPtrW(hwnd_, GWL_STYLE, next);
  return true;
}

bool ChildPeer::ColorsChanged() {
  if (control_.BackColor() == back_applied_ && control_.ForeColor() == fore_applied_) return false;
  // Remembers the new colours at once: a change is reported one time, and the caller has to act on
  // it then.
  back_applied_ = control_.BackColor();
  fore_applied_ = control_.ForeColor();
  return true;
}

HBRUSH ChildPeer::ModelColors(HDC dc) {
  SetTextColor(dc, UiContext::ToColorRef(control_.ForeColor()));
  SetBkColor(dc, UiContext::ToColorRef(control_.BackColor()));
  // The brush fills the area around the text in the same colour as the text background. It belongs
  // to the context and must not be deleted by the receiver.
  return ctx_.BrushFor(control_.BackColor());
}

void ChildPeer::DropWindow() {
  // The tool has to go while hwnd_ is still set. The values after it are reset to ones that do not
  // match normal settings, so that the first sync of a new window applies everything again.
  if (!tool_tip_.empty() && hwnd_ != nullptr) RemoveToolTip(tip_window_, hwnd_);
  tool_tip_.clear();
  font_ = nullptr;
  applied_ = RECT{-1, -1, -1, -1};
  back_applied_ = fore_applied_ = 0xFFFFFFFFu;
  ReleaseWindow();
}

void ChildPeer::Repaint() {
  // Paints before it returns, children included, where InvalidateArea leaves the painting for
  // later.
  if (hwnd_ != nullptr)
    RedrawWindow(hwnd_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void ChildPeer::Focus() {
  if (hwnd_ != nullptr) SetFocus(hwnd_);
}

}  // namespace rw
