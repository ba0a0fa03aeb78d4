#pragma once
// The small message window that tells the user about a notice such as the missing game
// window. It is shown without being modal and stays up until the program hides it
// (capture/popup.h). Its handlers, the label that keeps itself centred and the close that is
// refused while the program runs, are set by WirePopupClose (ui/popup_close.cpp).
#include "toolkit/controls.h"

namespace rw {

class FormPopup : public Form {
 public:
  explicit FormPopup(UiBackend& ui);

  Label lblPopUpMsg{"lblPopUpMsg", "Wait a moment"};
};

}  // namespace rw
