#pragma once
// The small modal dialog through which every number the user types reaches the program: a
// guide text, the bounds, the value with "<" and ">" to step it, "Fixed" and "Cancel". The form
// holds its controls and the numbers of one call; InputCheckBox (ui/input_check.h) fills it,
// wires its handlers (WireFormInputCheck) and shows it.
#include <cstdint>

#include "toolkit/controls.h"

namespace rw {

// The result of a cancelled or closed dialog.
inline constexpr int16_t InputCancelValue = 19999;

class FormInputCheck : public Form {
 public:
  explicit FormInputCheck(UiBackend& ui);

  Button cmdDec{"cmdDec", "<"};
  TextBox txtInput{"txtInput"};
  Button cmdInc{"cmdInc", ">"};
  Button cmdEnter{"cmdEnter", "Fixed"};
  Button cmdCancel{"cmdCancel", "Cancel"};
  Label lblmin{"lblmin", "MIN："};
  Label lblminV{"lblminV"};
  Label lblmax{"lblmax", "MAX："};
  Label lblmaxv{"lblmaxv"};
  Label lblmsg{"lblmsg"};

  // After the dialog is hidden: true only when "Fixed" accepted an in-range value.
  bool Confirmed() const { return accepted; }
  // The dialog's value: the confirmed number, or 19999 after a cancel or close.
  double Value() const { return entered; }
  double Lower() const { return lower; }
  double Upper() const { return upper; }
  double Step() const { return increment; }

  // The numbers of one call, set by PrepareInputCheck and changed by the buttons.
  double entered = InputCancelValue;
  double lower = 0;
  double upper = 0;
  double increment = 0;
  bool accepted = false;
  // The text box takes the focus when the dialog next comes up.
  bool focus_pending = false;
};

}  // namespace rw
