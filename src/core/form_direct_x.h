#pragma once
// The hidden window that holds the mouse gestures: loaded while the setting Gesture is on, it
// owns the mouse input (through the MouseButtons service) from its load to its unload, and the
// tokens received so far. It is never shown. LoadFormDirectX (capture/gestures.cpp) makes it
// and sets its two handlers, the load and the unload.
#include <cstdint>
#include <string>

#include "toolkit/controls.h"

namespace rw {

class FormDirectX : public Form {
 public:
  explicit FormDirectX(UiBackend& ui);

  // Tokens of the recent batches ("Ld", "Lu", "Rd", "Ru"); cleared by a recognised gesture
  // and replaced when GestureTime or more passes between two batches with tokens.
  std::string GestureString;
  // Tick of the last batch that held a token; 0 at start.
  uint32_t GestureLastTime = 0;
  // The identifier of the device's notification; 0 while none is set up.
  int event_id = 0;
};

}  // namespace rw
