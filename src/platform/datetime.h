#pragma once
// Date-times are local and kept as day serials: days since 1899-12-30 with the time of day as
// the fraction, the way the classic date type holds them.
#include <string>

namespace rw {

using DateTime = double;

struct DateParts {
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};

// Serial of a calendar date and time (out-of-range parts roll over like the classic
// DateSerial/TimeSerial: month 13 is January of the next year, second 60 the next minute).
// Dates outside 100-01-01 .. 9999-12-31, and serials that are not finite, raise overflow (6).
DateTime MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// Calendar parts, rounded to the nearest whole second.
DateParts SplitDateTime(DateTime t);
// Adds seconds and rounds the result to a whole second.
DateTime AddSeconds(DateTime t, double seconds);
// Formats with the date patterns the program uses: yyyy, yy, mm (month, or minutes right after
// an hh or right before an ss, literal characters between them allowed), dd, hh (00-23),
// nn (minutes), ss, and a backslash making the next character literal; every other character
// is copied. "yyyy\/mm\/dd hh\:mm\:ss" -> "2008/10/02 18:04:07".
std::string FormatDateTime(DateTime t, const std::string& pattern);

}  // namespace rw
