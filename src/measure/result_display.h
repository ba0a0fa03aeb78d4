#pragma once
// The measurement's results on the main window: the status frame (begin, last and grown
// values), the fixed-column lines of the text log, and the field formatting shared with the
// wage record files and the configuration file.
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "measure/wage_interval.h"
#include "platform/fixed.h"

namespace rw {

class Program;

// One value for FormatField: a number (whole, fixed-point or double), a text or a flag. Whole
// numbers of any integer type convert without ambiguity.
class FieldValue {
 public:
  enum class Kind { kInteger, kFixed, kDouble, kText, kFlag };

  template <typename T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) FieldValue(T v)
      : kind_(Kind::kInteger), integer_(static_cast<int64_t>(v)) {}       // NOLINT
  FieldValue(Fixed v) : kind_(Kind::kFixed), fixed_(v) {}                 // NOLINT
  FieldValue(double v) : kind_(Kind::kDouble), double_(v) {}              // NOLINT
  FieldValue(bool v) : kind_(Kind::kFlag), flag_(v) {}                    // NOLINT
  FieldValue(std::string v) : kind_(Kind::kText), text_(std::move(v)) {}  // NOLINT
  FieldValue(const char* v) : kind_(Kind::kText), text_(v) {}             // NOLINT

  Kind kind() const { return kind_; }
  int64_t integer() const { return integer_; }
  Fixed fixed() const { return fixed_; }
  double number() const { return double_; }
  bool flag() const { return flag_; }
  const std::string& text() const { return text_; }

 private:
  Kind kind_;
  int64_t integer_ = 0;
  Fixed fixed_;
  double double_ = 0;
  bool flag_ = false;
  std::string text_;
};

// A right-aligned column: a blank, the value right-aligned in width - 2 display cells, then
// trailing blanks. Numbers are grouped by thousands (or plain with noSeparator) with exactly
// `decimals` decimals. A value k cells too long makes the field width + 2k cells.
std::string FormatField(const FieldValue& value, int32_t width, int32_t pad, int32_t decimals,
                        bool noSeparator);

// "Dday Hhour Mminute" between two "yyyy/mm/dd hh:mm:ss" stamps, counted on the minute marks.
std::string ElapsedText(const std::string& endText, const std::string& startText);

// The number a caption starts with (leading blanks skipped, 0 when there is none):
// "12.34％" reads 12.34, "------" and "" read 0.
double LeadingNumber(const std::string& text);

// Plain decimal text of a value (no grouping, no trailing zeros): what the frame shows.
std::string PlainNumber(Fixed v);
std::string PlainNumber(double v);

// Two decimals, at least one integer digit, the full-width percent sign: "12.34％".
std::string PercentText(double v);

// Column header of the text log (also the caption of lblLog_t).
inline constexpr char kLogColumnHeader[] =
    " Day  Time    Lv     Get Exp     Get Money  Elapse  ExpWage  MmWage(k/h)";

// The modes of DisplayResult, with their classic numbers.
enum class DisplayMode {
  kUpdate = 0,     // the Last and Grow rows after an interval
  kClear = 1,      // every value of the frame and the recognition labels empty
  kBegin = 512,    // the Begin row of a new measurement
  kSummary = 1024  // the closing summary in the text log (only while a measurement runs)
};
// The status frame and the closing summary. Never fails.
void DisplayResult(Program& prog, DisplayMode mode);

// Text-log lines. `now` is "mm/dd hh:mm"; none of them carries the line break.
std::string StartLine(const std::string& now, int32_t level, Fixed exp, Fixed money);
// The money part is FormatField(money wage, 12) when the money interval has elapsed seconds,
// " NoRecognition" when no money reading is left, else 12 blanks; with MoneyScan off the
// money columns are blank.
std::string MeasurementLine(const std::string& now, int32_t level, Fixed exp_gain, Fixed money_gain,
                            Fixed minutes, Fixed exp_wage, Fixed money_wage, bool money_scan,
                            bool money_interval, bool money_unread);
// The measurement line of an interval: its money columns as its money kind says (blank when
// money is not watched, the money wage, or " NoRecognition").
std::string MeasurementLine(const WageInterval& interval);
std::string FailureLine(const std::string& now, const std::string& ng_text);
inline constexpr char kCharacterChangeLine[] = "Character change detection.";

// "mm/dd hh:mm" of the current local time.
std::string LineTime(Program& prog);

}  // namespace rw
