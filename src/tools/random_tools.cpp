/*
 * Draws random integers for two menu commands: one number up to a bound, or a shuffled sequence
 * without repeats. Each command logs the click, asks for a number through InputCheckBox, stops if
 * that was cancelled, and appends its result to the main form's text log. Both kinds of draw go
 * through RandomInt, which scales the program's shared generator.
 */
#include "tools/random_tools.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "config/debug_log.h"
#include "core/program.h"
#include "measure/wage.h"
#include "platform/error.h"
#include "ui/forms/windows.h"
#include "ui/input_check.h"
#include "ui/text_log.h"

namespace rw {

namespace {

constexpr int kLogLines = 512;

// The classic conversion of a number to a 32-bit integer: halves to even.
int32_t ToInt32(double v) {
  // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. The range test comes before
  // the cast, which is undefined for values that do not fit; being negated, it catches NaN too.
  const double r = std::nearbyint(v);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) Raise(kErrOverflow);
  return static_cast<int32_t>(r);
}

// "@@@@@": the text right-aligned in five characters; a longer text is kept whole.
std::string Field5(const std::string& s) {
  return s.size() >= 5 ? s : std::string(5 - s.size(), ' ') + s;
}

}  // namespace

int32_t RandomInt(Program& prog, int32_t range, int32_t lowest) {
  const double r = static_cast<double>(Rnd(prog));
  // Scales and shifts the draw, then rounds down: with r = 0.5, range 10 and lowest 1, 0.5 * 10 +
  // 1 gives 6. For r from 0 up to but not including 1, the results run from lowest to lowest +
  // range - 1.
  const double v = std::floor(r * static_cast<double>(range) + static_cast<double>(lowest));
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) Raise(kErrOverflow);
  return static_cast<int32_t>(v);
}

std::string RandomSequence(Program& prog, int32_t count, int32_t first, int32_t perLine,
                           int32_t indent) {
  // Drawn values run from first to first + count - 1 and the tables hold every one of them
  // (for first = 1, exactly 0..count). With first >= 1 there are at least as many values as
  // draws, so the drawing always ends.
  const int64_t size = std::max<int64_t>(int64_t{count} + first, 1);
  // A perLine of 0 would divide by zero below, and a negative indent would turn into a huge string
  // length. The cap of 16,777,216 entries bounds the memory of the tables.
  if (first < 1 || perLine <= 0 || indent < 0 || size > (int64_t{1} << 24)) Raise(kErrInvalidCall);
  std::vector<int32_t> order(static_cast<size_t>(size), 0);
  std::vector<char> used(static_cast<size_t>(size), 0);
  for (int32_t i = first; i <= count; ++i) {
    int32_t k = 0;
    // Draws again until an unused value turns up. Repeats grow more frequent towards the end: with
    // first = 1 and count = 100, the last place has one free value among 100, so about 100 tries
    // on average.
    do {
      k = RandomInt(prog, count, first);
    } while (used[static_cast<size_t>(k)] == 1);
    order[static_cast<size_t>(i)] = k;
    used[static_cast<size_t>(k)] = 1;
  }

  const std::string pad(static_cast<size_t>(indent), ' ');
  std::string text = "  The random number sequence within the range of" + std::to_string(count) +
                     " is from " + std::to_string(first) + "as follows." + "\r\n" + pad;
  for (int32_t i = first; i <= count; ++i) {
    text += Field5(std::to_string(order[static_cast<size_t>(i)]));
    // Breaks after positions divisible by perLine and indents the next line. When the last
    // position is one of them, the text ends with a line end and the indent.
    if (i % perLine == 0) text += "\r\n" + pad;
  }
  return text;
}

void MenuRandomOneClick(Program& prog) {
  DebugLog(prog, "Click : RandomOne ", 0);
  prog.tools.InputCheckMsg = "Please input the upper bound value of random numbers.";
  prog.tools.InputCheckValue =
      InputCheckBox(prog, "2", "32000", 10, "1", prog.tools.InputCheckMsg, "Only ONE Randomer");
  // Checked before the value is converted or used, so a cancelled box leaves the text log
  // unchanged.
  if (prog.tools.InputCheckCancelled) return;
  const int32_t bound = ToInt32(prog.tools.InputCheckValue);
  const int32_t r = RandomInt(prog, bound, 1);
  AppendText(Forms(prog).form_main.txtLog,
             "\r\n  This random numbers are from 1 to " + std::to_string(r) + " in the range of " +
                 std::to_string(bound) + "." + "\r\n" + "\r\n",
             kLogLines);
}

void MenuRandomSomeClick(Program& prog) {
  DebugLog(prog, "Click : RandomSome ", 0);
  prog.tools.InputCheckMsg = "Please input the number of random numbers.";
  prog.tools.InputCheckValue = InputCheckBox(prog, "2", "128", 6, "1", prog.tools.InputCheckMsg,
                                             "Marvelous Something Randomer");
  if (prog.tools.InputCheckCancelled) return;
  // Numbers from 1, ten to a line, indented by four: a count of 25 gives lines of 10, 10 and 5
  // numbers.
  const std::string text = RandomSequence(prog, ToInt32(prog.tools.InputCheckValue), 1, 10, 4);
  AppendText(Forms(prog).form_main.txtLog, "\r\n" + text + "\r\n" + "\r\n", kLogLines);
}

}  // namespace rw
