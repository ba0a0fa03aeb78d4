#pragma once
// The small modal dialog of the area page's "Learn": the numbers the game shows now, one text
// box per area ("Lv", "Exp", "MMO Money"), "OK" and "Cancel". The form holds its controls and
// the outcome of one call; the options dialog (ui/option_dialog.cpp) fills it, wires it and
// shows it.
#include <array>
#include <optional>
#include <string>

#include "core/setting_record.h"
#include "toolkit/controls.h"

namespace rw {

class FormLearnDigits : public Form {
 public:
  explicit FormLearnDigits(UiBackend& ui);

  std::array<Label, kAreaCount> lblLearn{Label{"lblLearn(0)", "Lv"}, Label{"lblLearn(1)", "Exp"},
                                         Label{"lblLearn(2)", "MMO Money"}};
  std::array<TextBox, kAreaCount> txtLearn{TextBox{"txtLearn(0)"}, TextBox{"txtLearn(1)"},
                                           TextBox{"txtLearn(2)"}};
  Button cmdOK{"cmdOK", "OK"};
  Button cmdCancel{"cmdCancel", "Cancel"};

  // After the dialog is hidden: "OK" was pressed.
  bool accepted = false;
};

// Fills the dialog with the numbers to start from ("" for none) and wires its buttons: the
// boxes take digits only (Enter is "OK", Escape "Cancel"), "OK" and "Cancel" hide it, closing
// it counts as "Cancel".
void PrepareLearnDigits(FormLearnDigits& f, const std::array<std::string, kAreaCount>& numbers);

// The numbers of a dialog closed with "OK": per area its digits, nothing for an empty box.
std::array<std::optional<std::string>, kAreaCount> LearnNumbers(const FormLearnDigits& f);

}  // namespace rw
