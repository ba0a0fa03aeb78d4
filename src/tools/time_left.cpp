/*
 * Works out how many hours of play separate the player from a target level and writes the answer
 * to the text log. MenuTimeLeftClick takes level and total experience from the measurement, asks
 * for target and wage in two dialogs, and hands all four to TimeLeftLine, which formats its
 * figures with FormatNumber. Both dialogs pass their prompt, answer and cancel flag through the
 * same fields of prog.tools, so an answer must be taken out before the next dialog starts.
 */
#include "tools/time_left.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "config/debug_log.h"
#include "core/program.h"
#include "measure/level_table.h"
#include "platform/error.h"
#include "ui/forms/windows.h"
#include "ui/input_check.h"
#include "ui/text_log.h"

namespace rw {

namespace {

constexpr int kLogLines = 512;
constexpr char kTitle[] = "Whether hours how many another?";

// A number rounded to `decimals` places (halves away from zero), with thousands separators
// when grouped: "#,##0" is (v, 0, true), "#0.00" is (v, 2, false). A value that rounds to
// zero shows no minus sign.
std::string FormatNumber(double v, int decimals, bool grouped) {
  // With v = 4.216 and two decimals, 421.6 rounds to 422 and gives 4.22.
  const double scale = std::pow(10.0, decimals);
  double r = std::round(v * scale) / scale;
  // Infinity and NaN end here, before to_chars could write them as words.
  if (!std::isfinite(r)) Raise(kErrOverflow);
  if (r == 0) r = 0;  // no "-0"
  // The largest double has 309 digits before the point, so 400 characters leave room for the few
  // decimals asked for here.
  char buf[400];
  const auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, std::fabs(r), std::chars_format::fixed, decimals);
  if (ec != std::errc()) Raise(kErrOverflow);
  std::string digits(buf, end);
  const size_t point = digits.find('.');
  std::string whole = digits.substr(0, point);
  const std::string fraction = point == std::string::npos ? "" : digits.substr(point);
  if (grouped) {
    std::string g;
    for (size_t i = 0; i < whole.size(); ++i) {
      // A comma goes in where the digits still to come are a multiple of three: "1234567" gets one
      // at i = 1 (6 left) and i = 4 (3 left). The test i > 0 keeps "123" from starting with one.
      if (i > 0 && (whole.size() - i) % 3 == 0) g += ',';
      g += whole[i];
    }
    whole = g;
  }
  // The digits were made from the absolute value, so the grouping never counts a minus sign; it is
  // put back here.
  return (r < 0 ? "-" : "") + whole + fraction;
}

// The classic conversion of a number to a 32-bit integer: halves to even.
int32_t ToInt32(double v) {
  // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  const double r = std::nearbyint(v);
  // Written as a negated range test so that NaN, which fails every comparison, is refused too.
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) Raise(kErrOverflow);
  return static_cast<int32_t>(r);
}

}  // namespace

std::string TimeLeftLine(int32_t lv, Fixed total_exp, int32_t target, double wage) {
  const float per_hour = static_cast<float>(wage * 1000.0);
  // A reading below the table's total for level lv is raised to that total, so the need is never
  // counted from below the level already reached.
  const Fixed have = std::max(LevelTotalExp(lv, Fixed(0)), total_exp);
  const Fixed need = LevelTotalExp(target, Fixed(0)) - have;
  // Negative once the target's total has been passed; the line then says "before" and both figures
  // carry a minus sign. Example: 84400 missing at a wage of 20 is 84400 / 20000 = 4.22 hours,
  // shown with 84 Kexp.
  const float hours = static_cast<float>(need.ToDouble() / static_cast<double>(per_hour));
  return "  Even Lv" + std::to_string(target) + " is " + (hours > 0 ? " another " : " before ") +
         FormatNumber(need.ToDouble() / 1000.0, 0, true) + " Kexp、" +
         FormatNumber(static_cast<double>(hours), 2, false) + "hour" + "\r\n";
}

void MenuTimeLeftClick(Program& prog) {
  DebugLog(prog, "Click : Leftover Time ", 0);
  TextBox& log = Forms(prog).form_main.txtLog;
  const int32_t lv = prog.measure.LvData.now;
  // The remarks do not end the command: the dialogs follow at these levels too.
  if (lv == 200) {
    AppendText(log,
               "\r\nIt is the Lv200 attainment tiredness externals.You are everyone's target.\r\n",
               kLogLines);
  } else if (lv == 199) {
    AppendText(log, "\r\nEven the Lv200 attainment is another one. Fight!\r\n", kLogLines);
  }

  prog.tools.InputCheckMsg = "Please input target Lv.  (Now:" + std::to_string(lv) + ")";
  prog.tools.InputCheckValue = InputCheckBox(prog, "1", "200", static_cast<double>(lv) + 1, "1",
                                             prog.tools.InputCheckMsg, kTitle);
  if (prog.tools.InputCheckCancelled) return;
  // Copied now because the wage dialog below overwrites InputCheckValue.
  const int32_t target = ToInt32(prog.tools.InputCheckValue);

  prog.tools.InputCheckMsg = "Please input hourly wage Exp(k).";
  prog.tools.InputCheckValue =
      InputCheckBox(prog, "0.1", "100000", prog.measure.LastExpWage.ToDouble(), "500",
                    prog.tools.InputCheckMsg, kTitle);
  if (prog.tools.InputCheckCancelled) return;
  // TimeLeftLine divides by the wage, so zero or less is replaced by the dialog's lower bound.
  const double wage = prog.tools.InputCheckValue <= 0 ? 0.1 : prog.tools.InputCheckValue;

  AppendText(log, "\r\n" + TimeLeftLine(lv, prog.measure.ExpData.now, target, wage) + "\r\n",
             kLogLines);
}

}  // namespace rw
