/*
 * Runs a modal dialog that asks for one number within a range, and converts between typed text and
 * doubles for it. InputCheckBox builds a new dialog for each call, wires its handlers, fills it
 * and reads the result after ShowModal returns. The buttons share the form's entered, lower, upper
 * and accepted fields: the step buttons rewrite the text, and only a value that passes the range
 * check sets accepted. Cancelling or unloading resets both entered and accepted.
 */
#include "ui/input_check.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "core/program.h"
#include "platform/error.h"
#include "ui/forms/form_input_check.h"

namespace rw {

namespace {

constexpr char kCheckCaption[] = "Input check";
constexpr char kInvalidCharacter[] = "An invalid character is included.";
constexpr char kLowerExceeded[] = "The input lower bound is exceeded.";
constexpr char kUpperExceeded[] = "The input upper bound is exceeded.";
constexpr char kDefaultTitle[] = "Input parameter";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Reads the longest number at the start of the text and ignores what follows, so "12abc" gives 12.
// Spaces, tabs and line feeds are dropped first, even between digits: "1 000" gives 1000. Text
// without a leading number gives 0, and one too large gives infinity, which callers must handle.
double NumericReading(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') s.push_back(c);

  size_t i = 0;
  bool negative = false;
  // The sign is kept apart because std::from_chars does not accept a leading plus; it is applied
  // at the return.
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const size_t mantissa_start = i;
  size_t int_digits = 0, frac_digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++int_digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++frac_digits;
  }
  if (int_digits + frac_digits == 0) return 0;
  size_t end = i;
  int64_t exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    bool exp_negative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp_negative = s[j++] == '-';
    const size_t exp_digits_start = j;
    while (j < s.size() && IsDigit(s[j])) {
      // Stops growing once it reaches 1000000000, so a long run of digits cannot overflow the
      // integer; the loop still consumes the rest of them.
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
  // from_chars reports both extremes with this one code and leaves value unchanged. For "1e400"
  // the first significant digit has position 0, and 0 + 400 is positive, so the result is
  // infinity. For "0.001e-400" it has position -3, the sum is -403 and the result is 0.
  if (ec == std::errc::result_out_of_range) {
    // Where the first significant digit stands decides between too large and too small.
    const std::string_view mantissa =
        number.substr(0, int_digits + (frac_digits > 0 ? 1 + frac_digits : 0));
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
  // Also catches negative zero, which would otherwise come out as "-0".
  if (v == 0) return "0";
  // Fifteen significant digits, correctly rounded: d.dddddddddddddde[+-]xx.
  char buf[40];
  // The 14 counts the digits after the point, which makes 15 with the one before it. Rounding
  // there hides binary residue: 0.1 + 0.2 becomes "0.3".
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
  // Plain notation covers exponents -4 to 14. 1234.5 has digits "12345" and exponent 3, so the
  // point goes after four digits; 500 has digits "5" and exponent 2 and gets two zeros appended;
  // 0.00012 has exponent -4 and gets three zeros after "0.". Beyond that range the result looks
  // like "1E+15".
  if (exponent >= -4 && exponent < 15) {
    if (exponent >= 0) {
      const size_t whole = static_cast<size_t>(exponent) + 1;
      if (digits.size() <= whole) {
        out += digits + std::string(whole - digits.size(), '0');
      } else {
        out += digits.substr(0, whole) + "." + digits.substr(whole);
      }
    } else {
      out += "0.";
      out.append(static_cast<size_t>(-exponent - 1), '0');
      out += digits;
    }
    return out;
  }
  out += digits.substr(0, 1);
  // Appended piece by piece: GCC 12 at -O3 takes "." + digits.substr(1) for an overlapping
  // copy (-Wrestrict, a known false positive of its inliner).
  if (digits.size() > 1) {
    out += '.';
    out.append(digits, 1, std::string::npos);
  }
  const int magnitude = exponent < 0 ? -exponent : exponent;
  out += exponent < 0 ? "E-" : "E+";
  if (magnitude < 10) out += "0";
  out += std::to_string(magnitude);
  return out;
}

// Checks characters, not the form of the number: "1-2" passes and is read as 1. Empty text passes
// too and is read as 0.
bool InputCharactersValid(std::string_view text) {
  for (char c : text) {
    if (!(IsDigit(c) || c == ' ' || c == '-' || c == '.' || c == 'E' || c == 'e')) return false;
  }
  return true;
}

namespace {

void SelectAllInput(FormInputCheck& f) { f.txtInput.SetSelection(0, INT_MAX); }

bool CheckCharacters(FormInputCheck& f) {
  if (InputCharactersValid(f.txtInput.Text())) return true;
  f.ui().MsgBox(kInvalidCharacter, MsgButtons::kOk, MsgIcon::kNone, kCheckCaption);
  return false;
}

// Only the lower bound is applied here: with a range of 0 to 100 and a step of 1, a typed 500
// becomes 499, and EnterClick still checks both bounds. IncClick mirrors this with the upper
// bound.
void DecClick(FormInputCheck& f) {
  if (!CheckCharacters(f)) return;
  double v = NumericReading(f.txtInput.Text()) - f.increment;
  if (v < f.lower) v = f.lower;
  // A typed number too large to step leaves the text as it is.
  if (!std::isfinite(v)) Raise(kErrOverflow);
  f.entered = v;
  f.txtInput.SetText(NumberText(f.entered));
}

void IncClick(FormInputCheck& f) {
  if (!CheckCharacters(f)) return;
  double v = NumericReading(f.txtInput.Text()) + f.increment;
  if (v > f.upper) v = f.upper;
  if (!std::isfinite(v)) Raise(kErrOverflow);
  f.entered = v;
  f.txtInput.SetText(NumberText(f.entered));
}

void EnterClick(FormInputCheck& f) {
  if (!CheckCharacters(f)) return;
  // Stored before the range check, so entered can hold a refused number while the dialog stays
  // open; accepted is what marks it as valid.
  f.entered = NumericReading(f.txtInput.Text());
  const char* refusal = nullptr;
  if (f.entered < f.lower) {
    refusal = kLowerExceeded;
  } else if (f.entered > f.upper) {
    refusal = kUpperExceeded;
  }
  if (refusal != nullptr) {
    f.ui().MsgBox(refusal, MsgButtons::kOk, MsgIcon::kNone, kCheckCaption);
    f.txtInput.SetFocus();
    // Also when the text box kept the focus all along (no new GotFocus).
    SelectAllInput(f);
    return;
  }
  f.accepted = true;
  // Hides instead of unloading, because the unload handlers call MarkCancelled and would wipe the
  // accepted value.
  f.Hide();
}

// Any close other than "Fixed" ends as a cancel.
void MarkCancelled(FormInputCheck& f) {
  f.entered = InputCancelValue;
  f.accepted = false;
}

void CancelClick(FormInputCheck& f) {
  MarkCancelled(f);
  f.Hide();
}

void InputKeyPress(FormInputCheck& f, int& key_ascii) {
  // A copy, because key_ascii is zeroed to drop the key before the test for Enter (13).
  const int k = key_ascii;
  if ((k >= '0' && k <= '9') || k == 8 || k == '-' || k == '.' || k == 'E' || k == 'e' || k == 127)
    return;
  key_ascii = 0;
  // Enter only moves on to "Fixed"; it does not confirm by itself.
  if (k == 13) f.cmdEnter.SetFocus();
}

}  // namespace

void PrepareInputCheck(FormInputCheck& f, const std::string& min, const std::string& max,
                       double ini, const std::string& increment, const std::string& msg,
                       const std::string& title) {
  const double a = NumericReading(min);
  const double b = NumericReading(max);
  // Bounds given in the wrong order are swapped: min "10" and max "5" give 5 to 10.
  f.lower = b > a ? a : b;
  f.upper = b > a ? b : a;
  const std::string ini_text = NumberText(ini);
  // Read back from the rounded text, so that entered matches what the box shows.
  f.entered = NumericReading(ini_text);
  // The step's sign is dropped, so "-5" still makes the Inc button go up by 5.
  f.increment = std::fabs(NumericReading(increment));
  f.accepted = false;
  f.focus_pending = true;

  f.lblminV.SetCaption(NumberText(f.lower));
  f.lblmaxv.SetCaption(NumberText(f.upper));
  f.lblmsg.SetCaption(msg);
  f.SetCaption(title.empty() ? kDefaultTitle : title);
  f.txtInput.SetText(ini_text);
  SelectAllInput(f);
}

void WireFormInputCheck(FormInputCheck& f) {
  f.cmdDec.on_click = [&f] { DecClick(f); };
  f.cmdInc.on_click = [&f] { IncClick(f); };
  f.cmdEnter.on_click = [&f] { EnterClick(f); };
  f.cmdCancel.on_click = [&f] { CancelClick(f); };
  f.txtInput.on_key_press = [&f](int& key) { InputKeyPress(f, key); };
  f.txtInput.on_got_focus = [&f] { SelectAllInput(f); };
  // The text box takes the focus when the dialog comes up for a call.
  f.on_activate = [&f] {
    if (!f.focus_pending) return;
    f.focus_pending = false;
    f.txtInput.SetFocus();
  };
  f.on_query_unload = [&f](bool&, UnloadReason) { MarkCancelled(f); };
  f.on_unload = [&f](bool&) { MarkCancelled(f); };
}

double InputCheckBox(Program& prog, const std::string& min, const std::string& max, double ini,
                     const std::string& increment, const std::string& Msg,
                     const std::string& Title) {
  // Set before anything can raise: if a non-finite ini makes NumberText fail, the call still
  // counts as cancelled.
  prog.tools.InputCheckCancelled = true;
  FormInputCheck dialog(prog.ui());
  WireFormInputCheck(dialog);
  PrepareInputCheck(dialog, min, max, ini, increment, Msg, Title);
  dialog.ShowModal();
  // The flag tells a cancel from a confirmed number that happens to equal InputCancelValue.
  prog.tools.InputCheckCancelled = !dialog.Confirmed();
  return dialog.Confirmed() ? dialog.Value() : InputCancelValue;
}

}  // namespace rw
