/*
 * Turns measured values into the captions, log lines and closing summary that the user sees.
 * Numbers pass through Decimal, a pair of digit strings on which rounding and carrying happen, and
 * FormatField sets the result in a column of a given width. DisplayResult takes the status
 * captions through a measurement: clearing, beginning, updating and summing up. The captions are
 * also its memory, since updates and the summary read earlier values back from their text with
 * LeadingNumber; the texts must therefore stay readable as numbers, without grouping commas.
 */
#include "measure/result_display.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "config/debug_log.h"
#include "core/program.h"
#include "measure/level_table.h"
#include "measure/wage_view.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/error.h"
#include "toolkit/utf.h"

namespace rw {

namespace {

// A full-width sign: one character of several bytes, which is why FormatField counts code points
// and display cells instead of bytes.
constexpr char kPercentSign[] = "％";

// A decimal number as digit strings, so that rounding and grouping work on the decimal digits
// the user sees (not on the binary value).
struct Decimal {
  // Kept apart from the digits, so that rounding works on the magnitude and goes away from zero on
  // both sides.
  bool negative = false;
  std::string whole = "0";  // no leading zeros except a lone "0"
  std::string fraction;     // any number of digits
};

// "007" becomes "7", and a text of zeros only becomes a lone "0".
void TrimWhole(Decimal& d) {
  const size_t nz = d.whole.find_first_not_of('0');
  d.whole = nz == std::string::npos ? "0" : d.whole.substr(nz);
}

Decimal FromInteger(int64_t v) {
  Decimal d;
  d.negative = v < 0;
  // Through the unsigned magnitude so that the most negative value converts too.
  const uint64_t mag = d.negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  d.whole = std::to_string(mag);
  return d;
}

Decimal FromFixed(Fixed v) {
  Decimal d;
  const int64_t raw = v.raw();
  d.negative = raw < 0;
  const uint64_t mag = d.negative ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
  const uint64_t scale = static_cast<uint64_t>(Fixed::kScale);
  d.whole = std::to_string(mag / scale);
  // The remainder loses its leading zeros as a number, so they are put back up to four places: raw
  // 10050 is 1 and "0050", where a bare "50" would read as 1.50.
  std::string frac = std::to_string(mag % scale);
  d.fraction = std::string(4 - frac.size(), '0') + frac;
  return d;
}

// A double through its 15 significant digits, the precision the classic formatting keeps, so
// that 2.675 formats as 2.68 although its binary value lies just below.
Decimal FromDouble(double v) {
  Decimal d;
  // Infinities and NaN have no digits to show and come out as 0, like zero itself.
  if (!std::isfinite(v) || v == 0) return d;
  char buf[64];
  // One digit before the point and 14 after it make the 15 significant digits.
  std::snprintf(buf, sizeof buf, "%.14e", v);
  const std::string s = buf;
  d.negative = s[0] == '-';
  const size_t start = d.negative ? 1 : 0;
  const size_t e = s.find('e');
  // Joins the digits and leaves out the one character between them, the decimal point.
  std::string digits = s.substr(start, 1) + s.substr(start + 2, e - start - 2);
  const int exp10 = std::atoi(s.c_str() + e + 1);
  // digits = d0 d1 ... d14 and the value is d0.d1...d14 x 10^exp10.
  const int point = exp10 + 1;  // digits before the decimal point
  // Below 1 the point lies left of all digits, so zeros fill the gap: 0.05 has exponent -2 and
  // point -1, which puts one zero before the 5.
  if (point <= 0) {
    d.whole = "0";
    d.fraction = std::string(static_cast<size_t>(-point), '0') + digits;
  } else if (point >= static_cast<int>(digits.size())) {
    // Beyond 15 digits the places that are not known are filled with zeros: 1e20 has point 21 and
    // gets 6 of them.
    d.whole = digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
  } else {
    d.whole = digits.substr(0, static_cast<size_t>(point));
    d.fraction = digits.substr(static_cast<size_t>(point));
  }
  TrimWhole(d);
  return d;
}

bool IsZero(const Decimal& d) {
  return d.whole.find_first_not_of('0') == std::string::npos &&
         d.fraction.find_first_not_of('0') == std::string::npos;
}

// Exactly `decimals` fraction digits, rounding half away from zero.
void RoundTo(Decimal& d, int decimals) {
  const size_t keep = decimals > 0 ? static_cast<size_t>(decimals) : 0;
  // Enough room already: zeros fill the missing places and no rounding is needed.
  if (d.fraction.size() <= keep) {
    d.fraction.append(keep - d.fraction.size(), '0');
    return;
  }
  // The first dropped digit alone decides, since a half goes away from zero whatever follows it.
  const bool up = d.fraction[keep] >= '5';
  d.fraction.resize(keep);
  if (up) {
    // Whole and fraction are joined so that a carry can cross the point. With two places, 9.996
    // gives "999", which turns into "000" with a carry left over, then "1000", and is split again
    // into 10.00.
    std::string all = d.whole + d.fraction;
    size_t i = all.size();
    bool carry = true;
    while (carry && i > 0) {
      --i;
      carry = all[i] == '9';
      all[i] = carry ? '0' : static_cast<char>(all[i] + 1);
    }
    if (carry) all.insert(all.begin(), '1');
    d.whole = all.substr(0, all.size() - keep);
    d.fraction = all.substr(all.size() - keep);
  }
  // A small negative value can round to nothing; -0.004 with two places shows 0.00 instead of
  // -0.00.
  if (IsZero(d)) d.negative = false;
}

// Expects bare digits; a sign would be counted as one of them.
std::string Grouped(const std::string& whole) {
  std::string out;
  const size_t n = whole.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += whole[i];
  }
  return out;
}

// The number patterns of FormatField: "#,###,###,###,##0.00" (grouped, `decimals` places) or
// "0.00" with noSeparator; with no decimals "#,###,###,###,###" or "#", and "0" for zero.
std::string FormatNumber(Decimal d, int decimals, bool no_separator) {
  RoundTo(d, decimals);
  if (decimals <= 0 && IsZero(d)) return "0";
  std::string out = d.negative ? "-" : "";
  out += no_separator ? d.whole : Grouped(d.whole);
  if (decimals > 0) out += "." + d.fraction;
  return out;
}

// The shortest form: "1.5000" becomes "1.5" and "2.0000" becomes "2". No commas go in, so a
// caption made this way can be read back by LeadingNumber, which would stop at the first comma.
std::string PlainDecimal(Decimal d) {
  const size_t last = d.fraction.find_last_not_of('0');
  d.fraction = last == std::string::npos ? "" : d.fraction.substr(0, last + 1);
  if (IsZero(d)) return "0";
  std::string out = d.negative ? "-" : "";
  out += d.whole;
  if (!d.fraction.empty()) out += "." + d.fraction;
  return out;
}

size_t CodePoints(const std::string& utf8) {
  size_t n = 0;
  size_t pos = 0;
  // The loop ends only because DecodeUtf8 moves pos forward at each call.
  while (pos < utf8.size()) {
    DecodeUtf8(utf8, pos);
    ++n;
  }
  return n;
}

// The in-level percentage of the current reading; a level of size 0 raises division by zero,
// so the caption keeps its previous text.
std::string ReadingPercent(Program& prog) {
  // The next level is needed below, and adding 1 to the largest value would overflow.
  if (prog.measure.RecognizedLv == std::numeric_limits<int32_t>::max()) Raise(kErrOverflow);
  // The size of a level is the distance between the totals at its start and at the start of the
  // next one. An unread level of -1 gives 0 for both and so ends in the division error.
  const Fixed size = LevelTotalExp(prog.measure.RecognizedLv + 1, Fixed(0)) -
                     LevelTotalExp(prog.measure.RecognizedLv, Fixed(0));
  if (size == Fixed(0)) Raise(kErrDivisionByZero);
  return PercentText(100.0 * prog.measure.RecognizedExp.ToDouble() / size.ToDouble());
}

// A caption's leading number as a level (rounded half to even, like the classic conversion).
int32_t CaptionLevel(const std::string& caption) {
  const double v = std::nearbyint(LeadingNumber(caption));
  // Written as a negated range test so that NaN, which fails every comparison, is refused too.
  if (!(v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()))
    Raise(kErrOverflow);
  return static_cast<int32_t>(v);
}

Fixed CaptionFixed(const std::string& caption) { return Fixed::FromDouble(LeadingNumber(caption)); }

double CaptionNumber(const std::string& caption) { return LeadingNumber(caption); }

// One row of the closing summary.
std::string SummaryRow(const char* title, const std::string& lv, const std::string& exp,
                       const std::string& percent, const std::string& money) {
  // The percentage goes in as text to keep its sign and two decimals, while the others are read as
  // numbers and grouped again. A caption that is empty or "------" counts as 0 here.
  return title + FormatField(CaptionNumber(lv), 5, 1, 0, false) +
         "   Exp:" + FormatField(CaptionNumber(exp), 14, 1, 0, false) +
         FormatField(percent, 11, 1, 0, false) +
         "  MM:" + FormatField(CaptionNumber(money), 17, 1, 0, false) + "\r\n";
}

// "yyyy/mm/dd hh:mm:ss" to minutes since a fixed day (seconds ignored). Missing parts read 0.
int64_t StampMinutes(const std::string& stamp) {
  int64_t parts[5] = {0, 0, 0, 0, 0};
  size_t i = 0;
  // Takes the first five runs of digits, whatever stands between them; the sixth, the seconds, is
  // never reached.
  for (int64_t& part : parts) {
    while (i < stamp.size() && (stamp[i] < '0' || stamp[i] > '9')) ++i;
    while (i < stamp.size() && stamp[i] >= '0' && stamp[i] <= '9') {
      part = part * 10 + (stamp[i] - '0');
      // The cap keeps a long run of digits from overflowing the number.
      if (part > 1000000) part = 1000000;
      ++i;
    }
  }
  // Days from the civil calendar (proleptic Gregorian), month rolled into 1..12.
  int64_t y = parts[0];
  int64_t m = parts[1];
  // Counting in months brings a month outside 1..12, such as the 0 of a missing part, into a
  // neighbouring year.
  const int64_t months = y * 12 + (m - 1);
  y = months >= 0 ? months / 12 : (months - 11) / 12;
  m = months - y * 12 + 1;
  // Years are counted from March, so that the leap day falls at their end and the month lengths
  // follow one formula. January and February thus belong to the year before.
  y -= m <= 2 ? 1 : 0;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // The day within the year that starts in March: 4 January gives (153 x 10 + 2) / 5 = 306, plus 4
  // - 1, which is 309.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + parts[2] - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t days = era * 146097 + doe;
  return days * 1440 + parts[3] * 60 + parts[4];
}

}  // namespace

// Sets a value right-aligned between spaces. With width 6 and pad 1, the number 50 gets its fixed
// leading space, two more to fill, the two digits and one space behind, six cells in all. A text
// too long for the field is not cut but runs over it. Text and flags ignore decimals and
// noSeparator.
std::string FormatField(const FieldValue& value, int32_t width, int32_t pad, int32_t decimals,
                        bool noSeparator) {
  std::string text;
  switch (value.kind()) {
    case FieldValue::Kind::kFlag:
      text = value.flag() ? "True" : "False";
      break;
    case FieldValue::Kind::kText:
      text = value.text();
      break;
    case FieldValue::Kind::kInteger:
      text = FormatNumber(FromInteger(value.integer()), decimals, noSeparator);
      break;
    case FieldValue::Kind::kFixed:
      text = FormatNumber(FromFixed(value.fixed()), decimals, noSeparator);
      break;
    case FieldValue::Kind::kDouble:
      text = FormatNumber(FromDouble(value.number()), decimals, noSeparator);
      break;
  }
  const int64_t chars = static_cast<int64_t>(CodePoints(text));
  // Cells and characters differ for wide characters; without narrowing the field by the
  // difference, a percentage with its full-width sign would push the next column to the right.
  const int64_t cells = DisplayCells(text);
  // The field in characters, narrowed by the extra cells of wide characters.
  const int64_t field = static_cast<int64_t>(width) - pad - (cells > chars ? cells - chars : 0);
  const int64_t lead = field - 1 - chars;
  std::string t = " ";
  if (lead > 0) t.append(static_cast<size_t>(lead), ' ');
  t += text;
  const int64_t diff = static_cast<int64_t>(width) - pad - DisplayCells(t);
  int64_t trailing = diff == 0 ? pad : pad - diff;
  // At least one space follows in any case, so that neighbouring fields cannot run together.
  if (trailing < 1) trailing = 1;
  t.append(static_cast<size_t>(trailing), ' ');
  return t;
}

// Seconds are dropped from both stamps before subtracting, so 12:00:59 to 12:01:00 counts as one
// minute. A difference of 1560 minutes reads "1day 2hour 0minute".
std::string ElapsedText(const std::string& endText, const std::string& startText) {
  const int64_t m = StampMinutes(endText) - StampMinutes(startText);
  return std::to_string(m / 1440) + "day " + std::to_string(m % 1440 / 60) + "hour " +
         std::to_string(m % 1440 % 60) + "minute";
}

// Reads the number a text starts with and ignores the rest, such as a percent sign: "12.34％" gives
// 12.34 and "1,234" gives 1. Texts without a leading number, among them "" and "------", give 0
// instead of an error.
double LeadingNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() &&
         (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
    ++i;
  const size_t start = i;
  auto digits = [&] {
    const size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  size_t count = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    count += digits();
  }
  if (count == 0) return 0;
  // The number is complete here. An exponent extends it only when digits follow, so "5e+" still
  // reads as 5.
  size_t end = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    if (digits() > 0) end = i;
  }
  std::string token = text.substr(start, end - start);
  // from_chars accepts a leading minus but no plus.
  if (!token.empty() && token[0] == '+') token.erase(0, 1);
  double v = 0;
  const auto result = std::from_chars(token.data(), token.data() + token.size(), v);
  // A number beyond the range of a double also reads as 0.
  if (result.ec != std::errc()) return 0;
  return v;
}

std::string PlainNumber(Fixed v) { return PlainDecimal(FromFixed(v)); }
std::string PlainNumber(double v) { return PlainDecimal(FromDouble(v)); }

// Made without grouping, because updates read the percentage back to work out how much it grew.
std::string PercentText(double v) { return FormatNumber(FromDouble(v), 2, true) + kPercentSign; }

// The widths 6, 13 and 14 are those of the first columns in MeasurementLine, so that the start
// line stands above the measurements in the log.
std::string StartLine(const std::string& now, int32_t level, Fixed exp, Fixed money) {
  return now + FormatField(level, 6, 1, 0, false) + FormatField(exp, 13, 1, 0, false) +
         FormatField(money, 14, 1, 0, false);
}

std::string MeasurementLine(const std::string& now, int32_t level, Fixed exp_gain, Fixed money_gain,
                            Fixed minutes, Fixed exp_wage, Fixed money_wage, bool money_scan,
                            bool money_interval, bool money_unread) {
  std::string line =
      now + FormatField(level, 6, 1, 0, false) + FormatField(exp_gain, 13, 1, 0, false);
  // Blanks of the same width stand in for the money, so that the columns after it stay in place.
  line += money_scan ? FormatField(money_gain, 14, 1, 0, false) : std::string(14, ' ');
  line += FormatField(minutes, 6, 1, 1, false) + FormatField(exp_wage, 10, 1, 0, false);
  // The money rate has three outcomes: blank when money is not watched, the rate when the interval
  // has one, and otherwise the note of a failed recognition or blank.
  if (!money_scan) {
    line += std::string(12, ' ');
  } else if (money_interval) {
    line += FormatField(money_wage, 12, 1, 0, false);
  } else {
    line += money_unread ? " NoRecognition" : std::string(12, ' ');
  }
  return line;
}

// Maps the kind of money interval to the three flags. A kind other than the three named here shows
// the money gain but leaves its rate blank.
std::string MeasurementLine(const WageInterval& interval) {
  return MeasurementLine(
      interval.time, interval.level, interval.exp_gain, interval.money_gain, interval.exp_minutes,
      interval.exp_wage, interval.money_wage, interval.money_kind != IntervalMoney::kNotWatched,
      interval.money_kind == IntervalMoney::kRate, interval.money_kind == IntervalMoney::kNoRate);
}

std::string FailureLine(const std::string& now, const std::string& ng_text) {
  return now + " Recognition failure.  " + ng_text;
}

// The minutes are "nn" in this pattern, since "mm" is already the month.
std::string LineTime(Program& prog) { return FormatDateTime(prog.clock().Now(), "mm/dd hh:nn"); }

// Shows the state of the measurement in the given mode. Each caption is mostly set in a step of
// its own: an error raised while its text is worked out comes before the assignment, so the
// caption keeps what it held.
void DisplayResult(Program& prog, DisplayMode mode) {
  StatusCaptions& f = prog.results.status_frame;
  const bool money_scan = prog.SettingData.MoneyScan;

  if (mode == DisplayMode::kClear) {
    f = StatusCaptions{};
    Quietly([&] { prog.display().ShowStatus(f); });
    for (int area = 0; area < kAreaCount; ++area)
      Quietly([&] { prog.display().ShowRecognition(area, ""); });
    // -1 stands for a money value not read yet; an update takes a negative begin as the sign that
    // its reading is the first.
    prog.results.MoneyShown.begin = Fixed(-1);
    prog.results.MoneyShown.last = Fixed(-1);
    prog.measure.RecognizedMoney = Fixed(-1);
    return;
  }

  if (mode == DisplayMode::kBegin) {
    prog.measure.LastExpWage = Fixed(0);
    Quietly([&] { f.start_time = NowText(prog); });
    Quietly([&] { f.start_lv = std::to_string(prog.measure.RecognizedLv); });
    Quietly([&] { f.start_exp = PlainNumber(prog.measure.RecognizedExp); });
    Quietly([&] { f.start_exp_ps = ReadingPercent(prog); });
    // The end captions start out equal to the start captions, so that the growth is zero until the
    // first update.
    Quietly([&] { f.end_time = f.start_time; });
    Quietly([&] { f.end_lv = std::to_string(prog.measure.RecognizedLv); });
    Quietly([&] { f.end_exp = PlainNumber(prog.measure.RecognizedExp); });
    Quietly([&] { f.end_exp_ps = f.start_exp_ps; });
    f.elapse_time.clear();
    f.elapse_lv = std::string("0");
    f.elapse_exp = std::string("0");
    Quietly([&] { f.elapse_exp_ps = std::string("0.00") + kPercentSign; });
    if (money_scan) {
      // Money read earlier serves as the start value. Without it the caption shows dashes, and the
      // first update that has a money reading fills the start in.
      if (prog.results.MoneyShown.last >= Fixed(0)) {
        prog.results.MoneyShown.begin = prog.results.MoneyShown.last;
        Quietly([&] { f.start_money = PlainNumber(prog.results.MoneyShown.begin); });
        Quietly([&] { f.end_money = PlainNumber(prog.results.MoneyShown.last); });
        f.elapse_money = std::string("0");
      } else {
        f.start_money = std::string("------");
        f.end_money.clear();
        f.elapse_money.clear();
      }
      // Marks the reading as used, so that the next update does not take it for a new one.
      prog.measure.RecognizedMoney = Fixed(-1);
    } else {
      f.start_money.clear();
      f.end_money.clear();
      f.elapse_money.clear();
    }
    Quietly([&] { prog.display().ShowStatus(f); });
    WageViewBegin(prog);
    return;
  }

  if (mode == DisplayMode::kUpdate) {
    // An empty start time means that nothing has begun, so the first update becomes the beginning.
    // It needs no update of its own, as that mode fills the end captions too.
    if (f.start_time.empty()) {
      DisplayResult(prog, DisplayMode::kBegin);
      return;
    }
    ErrorTrap trap(prog, "DisplayResult");
    // Must come before the elapsed time, which is computed from this caption.
    trap.Run([&] { f.end_time = NowText(prog); });
    trap.Run([&] { f.elapse_time = ElapsedText(f.end_time, f.start_time); });
    // A level or experience of -1 was not read. The time then still moves on, while the captions
    // of the last good reading stay.
    if (prog.measure.RecognizedExp >= Fixed(0) && prog.measure.RecognizedLv >= 0) {
      trap.Run([&] { f.end_lv = std::to_string(prog.measure.RecognizedLv); });
      trap.Run([&] { f.end_exp = PlainNumber(prog.measure.RecognizedExp); });
      trap.Run([&] { f.end_exp_ps = ReadingPercent(prog); });
      // Set before the grown percentage below, which reads this caption.
      trap.Run(
          [&] { f.elapse_lv = PlainNumber(CaptionNumber(f.end_lv) - CaptionNumber(f.start_lv)); });
      trap.Run([&] {
        // Both readings are turned into totals since level 1, because the experience inside a
        // level falls back at a level-up and a plain difference would come out too small or
        // negative.
        const Fixed last = LevelTotalExp(CaptionLevel(f.end_lv), CaptionFixed(f.end_exp));
        const Fixed begin = LevelTotalExp(CaptionLevel(f.start_lv), CaptionFixed(f.start_exp));
        f.elapse_exp = PlainNumber(last - begin);
      });
      trap.Run([&] {
        // Each level gained counts as 100 percent: from 90.00 in one level to 10.00 in the next is
        // 10 - 90 + 100 = 20.00.
        f.elapse_exp_ps = PercentText(CaptionNumber(f.end_exp_ps) - CaptionNumber(f.start_exp_ps) +
                                      CaptionNumber(f.elapse_lv) * 100);
      });
    }
    if (prog.measure.RecognizedMoney >= Fixed(0) && money_scan) {
      // Remembered before begin is set below, because the later test must still know whether this
      // reading was the first.
      const bool first_money = prog.results.MoneyShown.begin < Fixed(0);
      if (first_money) {
        trap.Run([&] { f.start_money = PlainNumber(prog.measure.RecognizedMoney); });
        prog.results.MoneyShown.begin = prog.measure.RecognizedMoney;
        f.elapse_money = std::string("0");
      }
      trap.Run([&] { f.end_money = PlainNumber(prog.measure.RecognizedMoney); });
      // The grown money of this reading: Last (just set) minus Begin.
      if (!first_money) {
        // Can be negative, as money may also be spent.
        trap.Run([&] {
          f.elapse_money = PlainNumber(CaptionFixed(f.end_money) - CaptionFixed(f.start_money));
        });
      }
      prog.measure.RecognizedMoney = Fixed(-1);
    }
    trap.Run([&] { prog.display().ShowStatus(f); });
    trap.Finish();
    if (prog.DebugMode) DebugLog(prog, "Useally Measure Data Display Complete ", 0);
    return;
  }

  if (mode == DisplayMode::kSummary) {
    // Comes before the test of the log stamp, so that the wage view ends even when no summary is
    // written.
    WageViewEnd(prog);
    // Without a log start there is no block to close, and only the captions are shown.
    if (prog.measure.LogStartStamp.empty()) {
      Quietly([&] { prog.display().ShowStatus(f); });
      return;
    }
    Quietly([&] { f.end_money = PlainNumber(prog.results.MoneyShown.last); });
    // The rows are gathered first and reach the log in a single append.
    std::string block;
    Quietly([&] {
      block += " Elapse: " + f.start_time + "  -  " + f.end_time + "  =  " + f.elapse_time + "\r\n";
    });
    Quietly([&] {
      block += SummaryRow("   Bigin  Lv:", f.start_lv, f.start_exp, f.start_exp_ps, f.start_money);
    });
    // Empty captions read as 0 and pass; the last and grown rows are left out only when both
    // values are negative.
    if (CaptionNumber(f.end_lv) >= 0 || CaptionNumber(f.end_exp) >= 0) {
      Quietly([&] {
        block += SummaryRow("    Last  Lv:", f.end_lv, f.end_exp, f.end_exp_ps, f.end_money);
      });
      Quietly([&] {
        block +=
            SummaryRow("    Grow  Lv:", f.elapse_lv, f.elapse_exp, f.elapse_exp_ps, f.elapse_money);
      });
    }
    Quietly([&] { prog.display().AppendLog(block + "\r\n\r\n"); });
    DebugLog(prog, "Measure Result Data Display Complete ", 0);
    Quietly([&] { prog.display().ShowStatus(f); });
  }
}

}  // namespace rw
