#pragma once
// The hidden window that holds the mouse gestures: loaded while the setting Gesture is on, it
// owns the mouse input (through the MouseButtons service) from its load to its unload; the
// tokens received so far are the program's (ShotsState). It is never shown. LoadFormDirectX
// (ui/gesture_window.cpp) makes it and sets its two handlers, the load and the unload.
#include "toolkit/controls.h"

namespace rw {

class FormDirectX : public Form {
 public:
  explicit FormDirectX(UiBackend& ui);
};

}  // namespace rw
