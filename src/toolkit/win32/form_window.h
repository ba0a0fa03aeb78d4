#pragma once
// The peer of a form: a top-level window with the menu bar, the child windows of its controls,
// and the tool tips. Positions and sizes are model pixels scaled by the window's DPI.
#include <map>
#include <vector>

#include "toolkit/win32/window_handler.h"

namespace rw {

class FormWindow : public FormPeer, public WindowHandler, public ContainerSite {
 public:
  // Creates the (hidden) window, its menu bar and the peers of all its controls.
  FormWindow(UiContext& ctx, Form& form);
  ~FormWindow() override;

  Form& form() const { return form_; }
  UINT dpi() const { return dpi_; }
  // The form's tool-tip window, made when the first control asks for a tip.
  HWND ToolTipWindow();

  void Sync() override;
  void Repaint() override;
  void Focus() override;
  void ShowWindow(bool visible) override;
  void BringToTop() override;
  void NonClientSize(int& dx, int& dy) override;
  void SyncMenus() override;
  void ShowContextMenu(Menu& menu) override;
  bool RegisterHotKey(char key) override;

  WindowHandle native_window() const override {
    return reinterpret_cast<WindowHandle>(hwnd_);
  }

  HWND site_window() const override { return hwnd_; }
  FormWindow& site_form() override { return *this; }
  void PaintBackground(HDC dc, const RECT& area) override;

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  struct MenuSlot {
    HMENU owner;    // the menu the item sits in
    UINT position;  // its position there
    Menu* menu;
  };
  void StylesOf(DWORD& style, DWORD& ex_style) const;
  void SyncStyles();
  // The layered window's alpha from the form's opacity.
  void SyncAlpha();
  // The window of the owner form, when that is loaded (nullptr otherwise).
  HWND OwnerFormWindow() const;
  // The window that owns ours: the owner form's; without one the hidden owner window for a
  // form kept out of the task bar; else none. An owned window in the task bar carries
  // WS_EX_APPWINDOW, which gives it its button all the same.
  HWND WantedOwner();
  void SyncOwner();
  // Forms whose owner form this is, or whose window ours owns, take their owners anew
  // (after our window came, or before it goes).
  void ResyncOwnedForms();
  void SyncGeometry();
  void SyncWindowState();
  // Tells the model what the window now shows, when it differs.
  void ReportGeometry();
  void RebuildMenus();
  void UpdateMenuItems();
  void AppendMenuItem(HMENU owner, Menu& m);
  // What decides the layout of the menu bar: the visible items, their nesting, separators.
  struct MenuShapeEntry {
    const Menu* menu;
    int depth;
    bool separator;
    bool popup;
    friend bool operator==(const MenuShapeEntry&, const MenuShapeEntry&) = default;
  };
  std::vector<MenuShapeEntry> MenuShape() const;
  void AttachMenuPeers();
  UINT NextMenuId();
  void OnMenuCommand(UINT id);
  void OnDpiChanged(UINT dpi, const RECT& suggested);
  // Moving the window with the mouse ourselves (a form moved by its client area, or one that
  // must not be activated by the system's move loop): from the press to the release.
  void BeginDrag();
  void DragStep();
  // Ends a drag; true when the window moved.
  bool EndDrag();
  int DefaultButtonId() const;

  Form& form_;
  UINT dpi_ = 96;
  bool creating_ = true;
  bool syncing_ = false;
  // A whole repaint is on its way after a size change the system made.
  bool repaint_posted_ = false;
  static constexpr UINT kRepaintAfterSize = WM_APP + 0x60;
  bool showing_ = false;
  bool geometry_pending_ = false;
  ClickTracker click_;
  bool dragging_ = false;
  bool drag_moved_ = false;
  POINT drag_from_{0, 0};    // the cursor where the drag began (screen)
  POINT drag_origin_{0, 0};  // the window's top-left corner then
  bool top_most_applied_ = false;
  int alpha_applied_ = -1;
  bool hot_key_ = false;
  bool enabled_applied_ = true;
  HWND focus_ = nullptr;  // the child that had the focus when the form was deactivated
  Color back_applied_ = 0xFFFFFFFFu;
  HWND tip_window_ = nullptr;

  HMENU menu_bar_ = nullptr;
  std::vector<MenuShapeEntry> menu_shape_;
  std::vector<MenuSlot> menu_slots_;
  std::map<UINT, Menu*> menu_ids_;
  std::map<HMENU, Menu*> popups_;
  UINT next_menu_id_ = 0x8000;
  bool in_menu_loop_ = false;
  bool menus_stale_ = false;
};

}  // namespace rw
