#pragma once
// Peers without a window of their own: menu items (shown by the form's menu bar), timers
// (run by the backend), lines and shapes (drawn by their container).
#include "toolkit/win32/window_handler.h"

namespace rw {

class MenuPeer : public ControlPeer {
 public:
  explicit MenuPeer(FormWindow& form) : form_(form) {}
  // Any change of an item refreshes the menu bar (in place when its layout stays).
  void Sync() override;

 private:
  FormWindow& form_;
};

class TimerPeer : public ControlPeer {
 public:
  void Sync() override {}
};

class DrawnPeer : public ControlPeer {
 public:
  DrawnPeer(Control& control, ContainerSite& site);
  // Repaints the container where the line or shape was and where it is now.
  void Sync() override;
  void Repaint() override;

 private:
  RECT DeviceBounds() const;
  Control& control_;
  ContainerSite& site_;
  RECT shown_{0, 0, 0, 0};
};

}  // namespace rw
