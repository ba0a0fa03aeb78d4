#pragma once
// The small modal dialog through which every number the user types reaches the program: a
// guide text, the bounds, the value with "<" and ">" to step it, "Fixed" and "Cancel". It
// hands back an in-range number or the cancel value 19999.
#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/controls.h"

namespace rw {

class Program;

// The result of a cancelled or closed dialog.
inline constexpr int16_t InputCancelValue = 19999;

// The value of the longest leading part of a text that reads as a decimal number: blanks
// (spaces, tabs, line feeds) anywhere are ignored, an optional sign, digits with at most one
// ".", then an optional exponent "E"/"e" with optional sign and digits. No number at all
// gives 0. A value beyond the double range reads as an infinity of its sign (the dialog's
// bound checks then refuse it); one too small to hold reads as 0.
double NumericReading(std::string_view text);

// The shortest text of a number with up to 15 significant digits and "." as the decimal
// point: "6", "2.5", "-0.25", "1440". Magnitudes from 1E-4 below 1E15 are written out; others
// take an exponent as "1.5E+20" or "1E-05", which the reading above reads back.
std::string NumberText(double v);

// True when every character may belong to a typed number: digits, blank, "-", ".", "E", "e".
bool InputCharactersValid(std::string_view text);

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

  // Fills the dialog for one call (the bounds in either order, the start value, the step,
  // the guide text and the caption, "Input parameter" when title is empty). Show it modally
  // afterwards; the text box gets the focus with its whole text selected when it appears.
  void Prepare(const std::string& min, const std::string& max, double ini,
               const std::string& increment, const std::string& msg, const std::string& title);

  // After the dialog is hidden: true only when "Fixed" accepted an in-range value.
  bool Confirmed() const { return confirmed_; }
  // The dialog's value: the confirmed number, or 19999 after a cancel or close.
  double Value() const { return value_; }
  double Lower() const { return lower_; }
  double Upper() const { return upper_; }
  double Step() const { return step_; }

 private:
  // The button handlers; the character check comes first in each of them.
  void DecClick();
  void IncClick();
  void EnterClick();
  void CancelClick();
  void InputKeyPress(int& key_ascii);
  void SelectAllInput();
  bool CheckCharacters();
  // Any close other than "Fixed" ends as a cancel.
  void MarkCancelled();

  double value_ = InputCancelValue;
  double lower_ = 0;
  double upper_ = 0;
  double step_ = 0;
  bool confirmed_ = false;
  bool focus_pending_ = false;
};

// Asks for a number: min, max and increment are decimal texts (read with NumericReading; the
// bounds may come in either order), ini the value to start from. Returns the confirmed
// number, or 19999 when the user cancelled or closed the dialog. Every call also sets
// prog.InputCheckCancelled, which tells a cancel from a confirmed 19999.
double InputCheckBox(Program& prog, const std::string& min, const std::string& max, double ini,
                     const std::string& increment, const std::string& Msg,
                     const std::string& Title);

}  // namespace rw
