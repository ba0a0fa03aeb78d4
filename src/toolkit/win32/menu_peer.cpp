/*
 * Passes model changes on to the window that shows them: a menu item refreshes its form's menus,
 * and a line or shape invalidates its container.
 */
#include "toolkit/win32/menu_peer.h"

#include <algorithm>

#include "toolkit/win32/form_window.h"

namespace rw {

void MenuPeer::Sync() { form_.SyncMenus(); }

DrawnPeer::DrawnPeer(Control& control, ContainerSite& site) : control_(control), site_(site) {
  Sync();
}

RECT DrawnPeer::DeviceBounds() const {
  const UINT dpi = site_.site_form().dpi();
  int pen = 1;
  if (control_.kind() == ControlKind::kLine) pen = static_cast<const Line&>(control_).BorderWidth();
  // The margin covers the pen and keeps the area from being empty: at 96 DPI a level line at y =
  // 10 with pen 1 gives 8 to 12.
  const int margin = ToDevice(pen, dpi) + 1;
  return RECT{ToDevice(control_.Left(), dpi) - margin, ToDevice(control_.Top(), dpi) - margin,
              ToDevice(control_.Left() + control_.Width(), dpi) + margin,
              ToDevice(control_.Top() + control_.Height(), dpi) + margin};
}

void DrawnPeer::Sync() {
  const RECT now = DeviceBounds();
  if (!IsRectEmpty(&shown_)) site_.InvalidateArea(shown_);
  site_.InvalidateArea(now);
  shown_ = now;
}

void DrawnPeer::Repaint() {
  Sync();
  if (HWND h = site_.site_window()) UpdateWindow(h);
}

}  // namespace rw
