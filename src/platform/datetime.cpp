/*
 * Converts between day serials, calendar parts and text by way of a linear count of seconds from
 * 1899-12-30 00:00. MakeDateTime and AddSeconds work out such a count and let FromSeconds check
 * its range and encode it. SplitDateTime goes the other way through LinearSeconds, RoundSeconds
 * and CivilFromDays, and FormatDateTime splits its date once before walking the pattern. Values
 * that are not finite or too large leave as an overflow error, so callers must expect an
 * exception.
 */
#include "platform/datetime.h"

#include <cmath>
#include <cstdint>

#include "platform/error.h"

namespace rw {

namespace {

constexpr int64_t kSecondsPerDay = 86400;
// Days from 1970-01-01 (the civil-date algorithm's origin) back to 1899-12-30 (serial 0).
constexpr int64_t kSerialEpochOffset = 25569;
// The classic date type's range: 100-01-01 .. 9999-12-31 23:59:59.
constexpr int64_t kMinSerialDay = -657434;
constexpr int64_t kMaxSerialDay = 2958465;

// Rounds down where C++ division rounds towards zero, so that the remainder stays within 0..b-1
// for a positive b. Second -1 thus belongs to day -1 at second 86399, not to day 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12, any day).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March, which puts the leap day at the very end; January and February
  // belong to the year before.
  y -= m <= 2 ? 1 : 0;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  // (153 x month + 2) / 5 gives the days before a month counted from March as 0: 0 for March, 31
  // for April, 61 for May.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years always have 146097 days. For 1970-01-01, era 4 gives 584388 and doe is 135080;
  // together they are 719468, so the result is 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, DateParts& p) {
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last day of an era, 146096, becomes 145999
  // and gives year 399, where a plain division would give 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  p.year = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
  p.month = static_cast<int>(m);
  p.day = static_cast<int>(d);
}

// The classic date type keeps days before 1899-12-30 as a negative day number with a
// positive time fraction (-1.25 is 1899-12-29 06:00). Internally we count plain seconds
// from 1899-12-30 00:00, which is what arithmetic needs.
DateTime FromSeconds(int64_t secs) {
  const int64_t day = FloorDiv(secs, kSecondsPerDay);
  if (day < kMinSerialDay || day > kMaxSerialDay) Raise(kErrOverflow);
  const int64_t sod = secs - day * kSecondsPerDay;
  if (day >= 0 || sod == 0) return static_cast<double>(secs) / kSecondsPerDay;
  // Before day 0 the time is subtracted to push the fraction away from zero: day -1 at 06:00 is
  // (-86400 - 21600) / 86400 = -1.25.
  return static_cast<double>(day * kSecondsPerDay - sod) / kSecondsPerDay;
}

// Seconds from 1899-12-30 00:00 of a serial, rounded to the nearest second. Rounding the whole
// second count (not the fraction alone) keeps 0.99999... of a day from becoming 24:00:00.
double LinearSeconds(DateTime t) {
  if (!std::isfinite(t)) Raise(kErrOverflow);
  if (t >= 0) return t * kSecondsPerDay;
  // Undoes the encoding of FromSeconds: -1.25 splits into day -1 and -0.25, giving -0.75 days, or
  // -64800 seconds. Between -1 and 0 the day is 0, so -0.25 reads the same as 0.25.
  const double day = std::trunc(t);
  return (day - (t - day)) * kSecondsPerDay;
}

int64_t RoundSeconds(double secs) {
  const double limit = static_cast<double>((kMaxSerialDay + 1) * kSecondsPerDay);
  // Written as a negated test so that NaN, which fails both comparisons, raises as well. It also
  // keeps llround within the range of int64_t.
  if (!(secs > -limit && secs < limit)) Raise(kErrOverflow);
  return static_cast<int64_t>(std::llround(secs));
}

void AppendNumber(std::string& out, int value, int digits) {
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) < digits) s.insert(0, digits - s.size(), '0');
  out += s;
}

enum class Token { kNone, kYear4, kYear2, kMonthOrMinute, kDay, kHour, kMinute, kSecond };

// Reads the token at pattern[i] (if any) and its length.
Token TokenAt(const std::string& pattern, size_t i, size_t& len) {
  auto starts = [&](const char* tok) {
    return pattern.compare(i, std::char_traits<char>::length(tok), tok) == 0;
  };
  // The first match wins, so "yyyy" must stand before "yy".
  static constexpr struct {
    const char* text;
    Token token;
  } kTokens[] = {{"yyyy", Token::kYear4}, {"yy", Token::kYear2}, {"mm", Token::kMonthOrMinute},
                 {"dd", Token::kDay},     {"hh", Token::kHour},  {"nn", Token::kMinute},
                 {"ss", Token::kSecond}};
  for (const auto& t : kTokens) {
    if (starts(t.text)) {
      len = std::char_traits<char>::length(t.text);
      return t.token;
    }
  }
  // A literal counts as one character, which keeps the callers' loops moving forward.
  len = 1;
  return Token::kNone;
}

// The next token after position i, skipping literal characters and backslash escapes.
Token NextToken(const std::string& pattern, size_t i) {
  while (i < pattern.size()) {
    if (pattern[i] == '\\') {
      i += 2;
      continue;
    }
    size_t len = 0;
    const Token t = TokenAt(pattern, i, len);
    if (t != Token::kNone) return t;
    i += len;
  }
  return Token::kNone;
}

}  // namespace

DateTime MakeDateTime(int year, int month, int day, int hour, int minute, int second) {
  // Counting whole months makes any month number roll over: month 13 of 2023 is 24288 months,
  // giving year 2024 and month 1.
  const int64_t months = static_cast<int64_t>(year) * 12 + (month - 1);
  const int64_t y = FloorDiv(months, 12);
  const int64_t m = months - y * 12 + 1;
  // The day is added as an offset from the first of the month, so day 0 is the last day of the
  // month before.
  const int64_t days =
      DaysFromCivil(y, m, 1) + (static_cast<int64_t>(day) - 1) + kSerialEpochOffset;
  const int64_t secs =
      static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(minute) * 60 + second;
  return FromSeconds(days * kSecondsPerDay + secs);
}

DateParts SplitDateTime(DateTime t) {
  const int64_t secs = RoundSeconds(LinearSeconds(t));
  const int64_t day = FloorDiv(secs, kSecondsPerDay);
  const int64_t sod = secs - day * kSecondsPerDay;
  DateParts p;
  CivilFromDays(day - kSerialEpochOffset, p);
  p.hour = static_cast<int>(sod / 3600);
  p.minute = static_cast<int>(sod / 60 % 60);
  p.second = static_cast<int>(sod % 60);
  return p;
}

DateTime AddSeconds(DateTime t, double seconds) {
  return FromSeconds(RoundSeconds(LinearSeconds(t) + seconds));
}

std::string FormatDateTime(DateTime t, const std::string& pattern) {
  const DateParts p = SplitDateTime(t);
  std::string out;
  // An "mm" right after an "hh" (literal separators between them allowed) means minutes.
  bool after_hour = false;
  size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] == '\\') {
      // A backslash at the very end of the pattern has nothing to escape and adds nothing.
      if (i + 1 < pattern.size()) out += pattern[i + 1];
      i += 2;
      continue;
    }
    size_t len = 0;
    const Token token = TokenAt(pattern, i, len);
    switch (token) {
      case Token::kNone:
        out += pattern[i];
        break;
      case Token::kYear4:
        AppendNumber(out, p.year, 4);
        break;
      case Token::kYear2:
        AppendNumber(out, p.year % 100, 2);
        break;
      case Token::kMonthOrMinute:
        // The look ahead catches minutes without an hour, as in "mm:ss"; in "yyyy/mm/dd" neither
        // condition holds and the month is written.
        if (after_hour || NextToken(pattern, i + len) == Token::kSecond)
          AppendNumber(out, p.minute, 2);
        else
          AppendNumber(out, p.month, 2);
        break;
      case Token::kDay:
        AppendNumber(out, p.day, 2);
        break;
      case Token::kHour:
        AppendNumber(out, p.hour, 2);
        break;
      case Token::kMinute:
        AppendNumber(out, p.minute, 2);
        break;
      case Token::kSecond:
        AppendNumber(out, p.second, 2);
        break;
    }
    // Literals leave the flag alone, so the colon in "hh:mm" does not break the link; any other
    // token clears it.
    if (token != Token::kNone) after_hour = token == Token::kHour;
    i += len;
  }
  return out;
}

}  // namespace rw
