/*
 * Turns rates and settings into the numbers and texts on the graph's axes. A largest rate is
 * scaled and stepped up to an axis maximum, which is split into four values and formatted as
 * captions; the time span gives the title and its shorter forms. The functions keep no state, and
 * results too large for their integer type raise overflow.
 */
#include "graph/graph_axis.h"

#include <cmath>
#include <limits>

#include "platform/error.h"

namespace rw {

namespace {

// "#,##0": rounded to a whole number (halves away from zero) with thousands separators.
std::string FormatThousands(double v) {
  const double r = std::round(v);
  // Checked before the cast, since converting NaN, infinity or a value beyond int64_t is
  // undefined.
  if (!std::isfinite(r) || std::fabs(r) >= 9.2e18) Raise(kErrOverflow);
  const int64_t n = static_cast<int64_t>(r);
  const std::string digits = std::to_string(n < 0 ? -n : n);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits remains: 1234567 gets one at i = 1 and i
    // = 4, giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

// Right-aligns a text in 6 characters; a longer text is kept whole.
std::string PadLeft6(const std::string& s) {
  return s.size() >= 6 ? s : std::string(6 - s.size(), ' ') + s;
}

}  // namespace

Fixed GraphScaleMax(Fixed x) {
  static constexpr int32_t kSteps[] = {
      10,    20,    40,    60,    80,    100,   200,   400,   600,   800,   1000,  2000,  3000,
      4000,  5000,  6000,  7000,  8000,  9000,  10000, 15000, 20000, 25000, 30000, 35000, 40000,
      45000, 50000, 55000, 60000, 65000, 70000, 75000, 80000, 85000, 90000, 95000, 100000};
  for (int32_t step : kSteps) {
    // The comparison is strict, so a rate equal to a step takes the next one: 100 gives 200.
    if (x < Fixed(step)) return step;
  }
  return 100000;
}

Fixed ScaledGraphMax(Fixed max, float scale) {
  return GraphScaleMax(Fixed::FromDouble(max.ToDouble() * static_cast<double>(scale)));
}

std::array<double, 4> GraphQuarterValues(Fixed max) {
  const int64_t tenfold = Fixed::FromDouble(max.ToDouble() * 10).RoundToInt64();
  if (tenfold > std::numeric_limits<int32_t>::max() ||
      tenfold < std::numeric_limits<int32_t>::min())
    Raise(kErrOverflow);
  const int32_t t = static_cast<int32_t>(tenfold);
  // Dividing before multiplying cuts to whole tenths: a maximum of 1.5 has t = 15, giving 1.5,
  // 0.9, 0.7 and 0.3.
  return {max.ToDouble(), static_cast<double>(t / 4 * 3) / 10, static_cast<double>(t / 2) / 10,
          static_cast<double>(t / 4) / 10};
}

std::string GraphExpAxisCaption(double v) { return PadLeft6(FormatThousands(v)); }

std::string GraphMoneyAxisCaption(double v) { return FormatThousands(v); }

int32_t GraphTimeSpan(int32_t capture_interval, int32_t time_scale) {
  // Widened first so that the product itself cannot overflow before the range check.
  const int64_t v = static_cast<int64_t>(capture_interval) * time_scale;
  if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
    Raise(kErrOverflow);
  return static_cast<int32_t>(v);
}

std::string GraphTimeTitleText(int32_t span) {
  return "Elapase Time(Interval " + std::to_string(span / 4) + "min)";
}

// The shorter forms of the time title: "Interval 30min", then "30min", then none.
std::vector<std::string> GraphTimeTitleForms(const std::string& full) {
  std::vector<std::string> forms = {full};
  const std::string head = "Elapase Time(";
  // A title of another shape yields just itself and the empty form.
  if (full.rfind(head, 0) == 0 && full.size() > head.size() && full.back() == ')') {
    const std::string interval = full.substr(head.size(), full.size() - head.size() - 1);
    forms.push_back(interval);
    const size_t blank = interval.find(' ');
    if (blank != std::string::npos) forms.push_back(interval.substr(blank + 1));
  }
  forms.emplace_back();
  return forms;
}

}  // namespace rw
