#pragma once
// The common ground of the window peers: an object behind each window of ours (found through
// a window property), the container a child window sits in, and the base of the child peers.
#include <functional>
#include <memory>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/win32/ui_context.h"

namespace rw {

class FormWindow;

// The object behind a window. Own window classes route every message through Dispatch;
// standard controls are subclassed and route the same way. A window procedure never lets an
// exception out, and the window forgets its object when it goes away.
class WindowHandler {
 public:
  explicit WindowHandler(UiContext& ctx) : ctx_(ctx) {}
  virtual ~WindowHandler();
  WindowHandler(const WindowHandler&) = delete;
  WindowHandler& operator=(const WindowHandler&) = delete;

  HWND hwnd() const { return hwnd_; }
  UiContext& ctx() const { return ctx_; }
  // Expires when the handler is destroyed: code that calls into the model (whose event
  // handlers may unload the whole form) checks it before touching the handler again.
  std::weak_ptr<char> Life() const { return life_; }

  // The handler of one of our windows (nullptr for any other window).
  static WindowHandler* FromWindow(HWND hwnd);
  // Window procedure of our own classes (the handler comes with WM_NCCREATE).
  static LRESULT CALLBACK OwnWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  // Notifications a container passes on to the child window they came from.
  virtual void OnCommand(WORD code) { (void)code; }
  virtual bool OnNotify(NMHDR& hdr, LRESULT& result) {
    (void)hdr;
    (void)result;
    return false;
  }
  // Colours of a standard control: returns the background brush, or nullptr for the default.
  virtual HBRUSH OnCtlColor(HDC dc) {
    (void)dc;
    return nullptr;
  }
  virtual bool OnDrawItem(const DRAWITEMSTRUCT& item) {
    (void)item;
    return false;
  }

 protected:
  // Creates a window of one of our classes, bound to this handler.
  void CreateOwn(const wchar_t* cls, const std::wstring& text, DWORD style, DWORD ex_style, int x,
                 int y, int w, int h, HWND parent, HMENU menu_or_id);
  // Creates a standard control and subclasses it, bound to this handler.
  void CreateStandard(const wchar_t* cls, const std::wstring& text, DWORD style, DWORD ex_style,
                      int x, int y, int w, int h, HWND parent, int id);
  // Unbinds the window and destroys it (later, when a handler is running).
  void ReleaseWindow();

  // Messages of the window; the default is the class's own handling.
  virtual LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) { return Default(msg, wp, lp); }
  LRESULT Default(UINT msg, WPARAM wp, LPARAM lp);

  UiContext& ctx_;
  HWND hwnd_ = nullptr;

 private:
  static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR id,
                                       DWORD_PTR ref);
  void Bind(HWND hwnd);
  void Unbind();
  LRESULT Dispatch(UINT msg, WPARAM wp, LPARAM lp);
  bool subclassed_ = false;
  std::shared_ptr<char> life_ = std::make_shared<char>('\0');
};

// Routes the notifications a container window receives from its children (WM_COMMAND,
// WM_NOTIFY, WM_CTLCOLOR*, WM_DRAWITEM) to the children's handlers. Returns true when handled.
bool RouteChildNotification(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);

// The paint messages of a window that paints all of its client area itself: nothing is erased
// beforehand (WM_ERASEBKGND), and WM_PAINT and WM_PRINTCLIENT both come to `paint` with the
// area to paint, in client coordinates. Returns true when `msg` was one of them.
bool AnswerPaintMessage(HWND hwnd, UINT msg, WPARAM wp, LRESULT& result,
                        const std::function<void(HDC dc, const RECT& area)>& paint);

// A press of the left button released over the same window's client area is a click, as the
// classic controls count one; the window holds the mouse from the press to the release.
class ClickTracker {
 public:
  // WM_LBUTTONDOWN.
  void Press(HWND hwnd);
  // WM_LBUTTONUP (its lp): true when it completes a click.
  bool Release(HWND hwnd, LPARAM lp);
  // WM_CAPTURECHANGED: the window lost the mouse, the press comes to nothing.
  void Lost() { down_ = false; }

 private:
  bool down_ = false;
};

// The window's text as it holds it.
std::wstring WindowText(HWND hwnd);

// What a child control's window sits in: the form, a frame or a picture box.
class ContainerSite {
 public:
  virtual ~ContainerSite() = default;
  virtual HWND site_window() const = 0;
  virtual FormWindow& site_form() = 0;
  // Draws what the container shows beneath its child windows (back colour, border, lines and
  // shapes) into dc, for `area` in the container's client coordinates (device pixels).
  virtual void PaintBackground(HDC dc, const RECT& area) = 0;
  // Something the container draws changed over `area` (device pixels): repaint it, and the
  // child windows over it.
  virtual void InvalidateArea(const RECT& area);

 protected:
  // The paint messages of the container's window, all painted by PaintBackground (see
  // AnswerPaintMessage).
  bool AnswerPaint(UINT msg, WPARAM wp, LRESULT& result);
};

// Draws the shapes (and, with `lines`, the lines) among a container's children, in their order.
void PaintDrawnChildren(HDC dc, const Container& container, UINT dpi, bool lines);
// Fills a rectangle with a model colour.
void FillColor(HDC dc, const RECT& rc, UiContext& ctx, Color c);

// The base of the peers of child controls with a window.
class ChildPeer : public ControlPeer, public WindowHandler {
 public:
  ChildPeer(UiContext& ctx, Control& control, ContainerSite& site);
  ~ChildPeer() override;

  // Brings the window up to the model: the control's own properties (SyncContent), then the
  // position, visibility, enabled state, font and tool tip.
  void Sync() final;
  void Repaint() override;
  void Focus() override;

  Control& control() const { return control_; }
  ContainerSite& site() const { return site_; }
  UINT dpi() const;
  int id() const { return id_; }

 protected:
  virtual void SyncContent() {}
  // The window's rectangle in its container, in model pixels (the control's own by default).
  virtual RECT ModelRect() const;
  HFONT CurrentFont() const { return font_; }
  // Sets the window text when it differs from the model's.
  void SyncText(const std::string& utf8);
  // Sets or clears style bits; returns true when they changed.
  bool SetStyleBits(DWORD bits, bool on);
  // Takes note of the control's back and fore colours; true when they differ from the ones
  // noted before (the window shows other colours now).
  bool ColorsChanged();
  // A standard control's answer to WM_CTLCOLOR*: its text in the fore colour on the back
  // colour; returns the back colour's brush.
  HBRUSH ModelColors(HDC dc);
  // Lets go of the window (to make a new one with other fixed styles): forgets what was
  // applied to it (colours too), so that the next Sync applies everything to the new window.
  void DropWindow();

  Control& control_;
  ContainerSite& site_;
  int id_;
  bool syncing_ = false;

 private:
  void SyncCommon();
  RECT applied_{-1, -1, -1, -1};
  Color back_applied_ = 0xFFFFFFFFu, fore_applied_ = 0xFFFFFFFFu;
  HFONT font_ = nullptr;
  std::string tool_tip_;
  HWND tip_window_ = nullptr;
};

}  // namespace rw
