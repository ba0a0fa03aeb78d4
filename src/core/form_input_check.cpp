/*
 * Asks the user for one number in a modal dialog and converts between numbers and their texts.
 * InputCheckBox builds a fresh dialog, Prepare fills it, ShowModal runs it, and the result is read
 * once a handler has hidden the form. Between clicks the text box holds the truth: each step and
 * each confirmation reads its text again through NumericReading, and steps write back through
 * NumberText. Only EnterClick sets the confirmed flag; cancelling or unloading puts the cancel
 * value in its place.
 */
#include "core/form_input_check.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "core/program.h"
#include "platform/error.h"

namespace rw {

namespace {

constexpr char kCheckCaption[] = "Input check";
constexpr char kInvalidCharacter[] = "An invalid character is included.";
constexpr char kLowerExceeded[] = "The input lower bound is exceeded.";
constexpr char kUpperExceeded[] = "The input upper bound is exceeded.";
constexpr char kDefaultTitle[] = "Input parameter";

// The dialog was laid out in twips; the model works in pixels (15 twips each).
constexpr int Px(int twips) { return twips / 15; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Scans the number by hand to find where it ends, then lets std::from_chars convert just that
// part. For "-1 2.5E3kg" the blanks go first, the sign is set aside, "12.5E3" is converted and the
// result is -12500.
double NumericReading(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') s.push_back(c);

  size_t i = 0;
  bool negative = false;
  // The sign is kept apart because std::from_chars takes no leading "+".
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const size_t mantissa_start = i;
  size_t int_digits = 0, frac_digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++int_digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++frac_digits;
  }
  // A sign or a point without digits ends here as 0, so the conversion below gets at least one
  // digit.
  if (int_digits + frac_digits == 0) return 0;
  size_t end = i;
  int64_t exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    bool exp_negative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp_negative = s[j++] == '-';
    const size_t exp_digits_start = j;
    while (j < s.size() && IsDigit(s[j])) {
      // Digits stop counting once the exponent reaches 1000000000, so a very long exponent cannot
      // overflow the integer; the loop still walks past them all.
      if (exponent < 1000000000) exponent = exponent * 10 + (s[j] - '0');
      ++j;
    }
    // An "E" without digits is not part of the number.
    if (j > exp_digits_start) {
      end = j;
      if (exp_negative) exponent = -exponent;
    }
  }

  const std::string_view number(s.data() + mantissa_start, end - mantissa_start);
  double value = 0;
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) {
    // Where the first significant digit stands decides between too large and too small.
    const std::string_view mantissa =
        number.substr(0, int_digits + (frac_digits > 0 ? 1 + frac_digits : 0));
    // The power of ten of the first non-zero digit plus the exponent gives the size. In
    // "0.001E400" that digit stands at -3, and -3 + 400 is positive: infinity. "1E-400" gives 0 -
    // 400: zero. A mantissa of zeros stays 0.
    int64_t magnitude = 0;
    bool found = false;
    int64_t position = static_cast<int64_t>(int_digits) - 1;
    for (char c : mantissa) {
      if (c == '.') continue;
      if (c != '0') {
        found = true;
        magnitude = position;
        break;
      }
      --position;
    }
    value = found && magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (ec != std::errc()) {
    value = 0;
  }
  return negative ? -value : value;
}

std::string NumberText(double v) {
  if (!std::isfinite(v)) Raise(kErrOverflow);
  // Also catches negative zero, which would otherwise be written with a minus sign.
  if (v == 0) return "0";
  // Fifteen significant digits, correctly rounded: d.dddddddddddddde[+-]xx.
  char buf[40];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
  if (ec != std::errc()) Raise(kErrOverflow);
  const std::string sci(buf, end);
  size_t i = 0;
  const bool negative = sci[i] == '-';
  if (negative) ++i;
  std::string digits;
  while (i < sci.size() && sci[i] != 'e') {
    if (IsDigit(sci[i])) digits.push_back(sci[i]);
    ++i;
  }
  const int exponent = std::atoi(sci.c_str() + i + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  if (exponent >= -4 && exponent < 15) {
    if (exponent >= 0) {
      const size_t whole = static_cast<size_t>(exponent) + 1;
      if (digits.size() <= whole) {
        // Trimmed zeros before the point are put back: 1440 has digits "144" and exponent 3, so
        // one zero is added.
        out += digits + std::string(whole - digits.size(), '0');
      } else {
        out += digits.substr(0, whole) + "." + digits.substr(whole);
      }
    } else {
      // 0.0025 has digits "25" and exponent -3: two zeros follow the point before the digits.
      out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return out;
  }
  out += digits.substr(0, 1);
  if (digits.size() > 1) out += "." + digits.substr(1);
  const int magnitude = exponent < 0 ? -exponent : exponent;
  out += exponent < 0 ? "E-" : "E+";
  if (magnitude < 10) out += "0";
  out += std::to_string(magnitude);
  return out;
}

bool InputCharactersValid(std::string_view text) {
  for (char c : text) {
    if (!(IsDigit(c) || c == ' ' || c == '-' || c == '.' || c == 'E' || c == 'e')) return false;
  }
  return true;
}

FormInputCheck::FormInputCheck(UiBackend& ui) : Form(ui, "FormInputCheck") {
  SetCaption("Parameter Input");
  SetBorderStyle(FormBorderStyle::kFixedDialog);
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(StartUpPosition::kCenterScreen);
  // 312 by 107 pixels after the conversion from twips.
  SetClientSize(Px(4680), Px(1605));

  Font large;
  large.size = 12;
  Add(cmdDec);
  cmdDec.Move(Px(240), Px(240), Px(375), Px(375));
  Add(txtInput);
  txtInput.Move(Px(600), Px(240), Px(2295), Px(390));
  txtInput.SetAlignment(Alignment::kCenter);
  txtInput.SetFont(large);
  Add(cmdInc);
  cmdInc.Move(Px(2880), Px(240), Px(375), Px(375));
  Add(cmdEnter);
  cmdEnter.Move(Px(3360), Px(180), Px(1095), Px(435));
  Add(cmdCancel);
  cmdCancel.Move(Px(3360), Px(600), Px(1095), Px(435));
  Add(lblmin);
  lblmin.Move(Px(240), Px(840), Px(600), Px(240));
  Add(lblminV);
  lblminV.Move(Px(840), Px(840), Px(960), Px(240));
  Add(lblmax);
  lblmax.Move(Px(1800), Px(840), Px(600), Px(240));
  Add(lblmaxv);
  lblmaxv.Move(Px(2400), Px(840), Px(960), Px(240));
  Add(lblmsg);
  lblmsg.Move(Px(240), Px(1140), Px(4680 - 240 - 120), Px(1605 - 1140 - 30));

  cmdDec.on_click = [this] { DecClick(); };
  cmdInc.on_click = [this] { IncClick(); };
  cmdEnter.on_click = [this] { EnterClick(); };
  cmdCancel.on_click = [this] { CancelClick(); };
  txtInput.on_key_press = [this](int& key) { InputKeyPress(key); };
  txtInput.on_got_focus = [this] { SelectAllInput(); };
  // The text box takes the focus when the dialog comes up for a call.
  on_activate = [this] {
    // Prepare arms this once per call, so a later activation, such as after a message box, does
    // not move the focus again.
    if (!focus_pending_) return;
    focus_pending_ = false;
    txtInput.SetFocus();
  };
  // Both handlers overwrite the result, whereas Hide leaves it for the caller to read.
  on_query_unload = [this](bool&, UnloadReason) { MarkCancelled(); };
  on_unload = [this](bool&) { MarkCancelled(); };
}

void FormInputCheck::Prepare(const std::string& min, const std::string& max, double ini,
                             const std::string& increment, const std::string& msg,
                             const std::string& title) {
  const double a = NumericReading(min);
  const double b = NumericReading(max);
  // Bounds given as "10" and "1" become lower 1 and upper 10.
  lower_ = b > a ? a : b;
  upper_ = b > a ? b : a;
  const std::string ini_text = NumberText(ini);
  // The start value is read back from its own text, so it equals what the box shows, rounded to 15
  // digits.
  value_ = NumericReading(ini_text);
  // A negative increment loses its sign, so "<" still lowers and ">" still raises.
  step_ = std::fabs(NumericReading(increment));
  confirmed_ = false;
  focus_pending_ = true;

  lblminV.SetCaption(NumberText(lower_));
  lblmaxv.SetCaption(NumberText(upper_));
  lblmsg.SetCaption(msg);
  SetCaption(title.empty() ? kDefaultTitle : title);
  txtInput.SetText(ini_text);
  SelectAllInput();
}

bool FormInputCheck::CheckCharacters() {
  if (InputCharactersValid(txtInput.Text())) return true;
  ui().MsgBox(kInvalidCharacter, MsgButtons::kOk, MsgIcon::kNone, kCheckCaption);
  return false;
}

void FormInputCheck::DecClick() {
  if (!CheckCharacters()) return;
  // Steps from the text as typed, not from the last value. With 5 typed, a step of 2 and a lower
  // bound of 4, the result 3 is raised to 4. Only the lower bound is applied here; a number still
  // above the upper one is refused by EnterClick.
  double v = NumericReading(txtInput.Text()) - step_;
  if (v < lower_) v = lower_;
  // A typed number too large to step leaves the text as it is.
  if (!std::isfinite(v)) Raise(kErrOverflow);
  value_ = v;
  txtInput.SetText(NumberText(value_));
}

void FormInputCheck::IncClick() {
  if (!CheckCharacters()) return;
  double v = NumericReading(txtInput.Text()) + step_;
  // Clamping comes before the finite check, so a typed number beyond the double range becomes the
  // upper bound here instead of raising the error.
  if (v > upper_) v = upper_;
  if (!std::isfinite(v)) Raise(kErrOverflow);
  value_ = v;
  txtInput.SetText(NumberText(value_));
}

void FormInputCheck::EnterClick() {
  if (!CheckCharacters()) return;
  // Stored before the bounds are checked, so after a refusal value_ may be out of range while
  // confirmed_ is still false. Both bounds are themselves accepted, and an empty text counts as 0.
  value_ = NumericReading(txtInput.Text());
  const char* refusal = nullptr;
  if (value_ < lower_) {
    refusal = kLowerExceeded;
  } else if (value_ > upper_) {
    refusal = kUpperExceeded;
  }
  if (refusal != nullptr) {
    ui().MsgBox(refusal, MsgButtons::kOk, MsgIcon::kNone, kCheckCaption);
    txtInput.SetFocus();
    // Also when the text box kept the focus all along (no new GotFocus).
    SelectAllInput();
    return;
  }
  confirmed_ = true;
  Hide();
}

void FormInputCheck::CancelClick() {
  MarkCancelled();
  Hide();
}

void FormInputCheck::MarkCancelled() {
  value_ = InputCancelValue;
  confirmed_ = false;
}

void FormInputCheck::InputKeyPress(int& key_ascii) {
  const int k = key_ascii;
  // 8 and 127 are the backspace and delete codes, let through so that the text can be edited.
  if ((k >= '0' && k <= '9') || k == 8 || k == '-' || k == '.' || k == 'E' || k == 'e' || k == 127)
    return;
  key_ascii = 0;
  // Enter only moves on to "Fixed"; it does not confirm by itself.
  if (k == 13) cmdEnter.SetFocus();
}

void FormInputCheck::SelectAllInput() { txtInput.SetSelection(0, INT_MAX); }

double InputCheckBox(Program& prog, const std::string& min, const std::string& max, double ini,
                     const std::string& increment, const std::string& Msg,
                     const std::string& Title) {
  // Set before the dialog exists, so an error raised while preparing or showing it leaves the call
  // marked as cancelled.
  prog.InputCheckCancelled = true;
  FormInputCheck dialog(prog.ui());
  dialog.Prepare(min, max, ini, increment, Msg, Title);
  dialog.ShowModal();
  prog.InputCheckCancelled = !dialog.Confirmed();
  return dialog.Confirmed() ? dialog.Value() : InputCancelValue;
}

}  // namespace rw
