/*
 * Checks the conversions between calendar parts, serial day numbers and text on which the
 * program's times rest. MakeDateTime builds a serial from parts, SplitDateTime takes it apart
 * again, AddSeconds moves it and FormatDateTime prints it, and several tests chain two of them so
 * that an error in either shows. Serials are doubles, yet they are compared exactly here, which
 * holds only while equal whole seconds give the same double. Dates beyond the range raise RwError.
 */
#include "platform/datetime.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/error.h"

namespace rw {
namespace {

TEST(DateTimeTest, SerialsCountDaysFrom30December1899) {
  EXPECT_EQ(MakeDateTime(1899, 12, 30), 0.0);
  EXPECT_EQ(MakeDateTime(1900, 1, 1), 2.0);
  EXPECT_EQ(MakeDateTime(2000, 1, 1), 36526.0);
  EXPECT_EQ(MakeDateTime(2024, 3, 5, 12, 0, 0), 45356.5);
  // Before day 0 the whole part counts days back while the fraction still counts forward from
  // midnight: 29 December is -1 and 06:00 is .25, written together as -1.25 and not as the sum
  // -0.75.
  EXPECT_EQ(MakeDateTime(1899, 12, 29, 6, 0, 0), -1.25);  // the classic negative form
}

struct RollCase {
  int y, mo, d, h, mi, s;
  DateParts want;
};

// Month 0 is December of the year before and day 0 the last day of the month before, so day 0 of
// March 2024 is 29 February. Time parts carry upwards in the same way: 10:59:60 becomes 11:00:00,
// and second -1 borrows from the previous day, here also from the previous year.
TEST(DateTimeTest, OutOfRangePartsRollOver) {
  const RollCase cases[] = {
      {2023, 13, 1, 0, 0, 0, {2024, 1, 1, 0, 0, 0}},
      {2024, 0, 15, 0, 0, 0, {2023, 12, 15, 0, 0, 0}},
      {2024, 3, 0, 0, 0, 0, {2024, 2, 29, 0, 0, 0}},
      {2023, 2, 29, 0, 0, 0, {2023, 3, 1, 0, 0, 0}},
      {2024, 1, 31, 24, 0, 0, {2024, 2, 1, 0, 0, 0}},
      {2024, 1, 1, 10, 59, 60, {2024, 1, 1, 11, 0, 0}},
      {2024, 1, 1, 10, 90, 0, {2024, 1, 1, 11, 30, 0}},
      {2024, 1, 1, 0, 0, -1, {2023, 12, 31, 23, 59, 59}},
      {2024, 1, 1, 0, 0, 86400 * 2 + 5, {2024, 1, 3, 0, 0, 5}},
  };
  for (const RollCase& c : cases) {
    const DateParts p = SplitDateTime(MakeDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s));
    SCOPED_TRACE(testing::Message()
                 << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s);
    EXPECT_EQ(p.year, c.want.year);
    EXPECT_EQ(p.month, c.want.month);
    EXPECT_EQ(p.day, c.want.day);
    EXPECT_EQ(p.hour, c.want.hour);
    EXPECT_EQ(p.minute, c.want.minute);
    EXPECT_EQ(p.second, c.want.second);
  }
}

// The time is 23:59:59 on the last day of the year, so rounding 0.6 s up has to carry through
// minute, hour, day, month and year, while 0.4 s more must change nothing.
TEST(DateTimeTest, SplitRoundsToTheNearestSecond) {
  const DateTime t = MakeDateTime(2024, 12, 31, 23, 59, 59);
  // Just under a whole day must not come out as 24:00:00 or as 23:59:59 of the wrong day.
  const DateParts up = SplitDateTime(t + 0.6 / 86400);
  EXPECT_EQ(up.year, 2025);
  EXPECT_EQ(up.month, 1);
  EXPECT_EQ(up.day, 1);
  EXPECT_EQ(up.hour, 0);
  EXPECT_EQ(up.second, 0);
  const DateParts down = SplitDateTime(t + 0.4 / 86400);
  EXPECT_EQ(down.day, 31);
  EXPECT_EQ(down.second, 59);
  // A time computed as a fraction, the way minutes are added to a serial.
  const DateParts p = SplitDateTime(MakeDateTime(2024, 3, 5) + 7.0 / 24 + 8.0 / 1440 + 9.0 / 86400);
  // The three fractions have no exact binary form, so their sum may fall a hair below the second;
  // cutting off instead of rounding could give 8 here.
  EXPECT_EQ(p.hour, 7);
  EXPECT_EQ(p.minute, 8);
  EXPECT_EQ(p.second, 9);
  const DateParts before = SplitDateTime(-1.25);
  EXPECT_EQ(before.day, 29);
  EXPECT_EQ(before.hour, 6);
}

TEST(DateTimeTest, AddSecondsCrossesDaysAndYears) {
  EXPECT_EQ(AddSeconds(MakeDateTime(2024, 12, 31, 23, 59, 59), 1), MakeDateTime(2025, 1, 1));
  EXPECT_EQ(AddSeconds(MakeDateTime(2024, 2, 28, 23, 59, 0), 60), MakeDateTime(2024, 2, 29));
  EXPECT_EQ(AddSeconds(MakeDateTime(2024, 3, 1), -1), MakeDateTime(2024, 2, 29, 23, 59, 59));
  // A result is rounded to the whole second, so adding 0.4 s gives back the very same serial.
  EXPECT_EQ(AddSeconds(MakeDateTime(2024, 3, 1), 0.4), MakeDateTime(2024, 3, 1));
  // Whole-second results compare exactly: a capture due 6 minutes after now is met 360 s on,
  // however the time was built.
  const DateTime now = MakeDateTime(2024, 3, 5, 7, 8, 9);
  // Thirty-six steps of 10 s make 360 s. The rounding in each step keeps errors from piling up,
  // which the exact comparisons below depend on.
  DateTime stepped = now;
  for (int i = 0; i < 36; ++i) stepped = AddSeconds(stepped, 10);
  EXPECT_EQ(stepped, AddSeconds(now, 6 * 60));
  EXPECT_EQ(stepped, MakeDateTime(2024, 3, 5, 7, 14, 9));
  // This crosses day 0, where plain subtraction fails: 1/24 - 2/24 is about -0.0417, which reads
  // as 01:00 on 30 December. The right serial for 23:00 on the 29th is about -1.9583.
  EXPECT_EQ(AddSeconds(MakeDateTime(1899, 12, 30, 1, 0, 0), -2 * 3600),
            MakeDateTime(1899, 12, 29, 23, 0, 0));
}

TEST(DateTimeTest, OutOfRangeDatesOverflow) {
  EXPECT_THROW(MakeDateTime(10000, 1, 1), RwError);
  EXPECT_THROW(SplitDateTime(1e300), RwError);
  EXPECT_THROW(AddSeconds(MakeDateTime(9999, 12, 31, 23, 59, 59), 1), RwError);
  // NaN makes every ordering comparison false, so a check that only asks whether a value is too
  // large or too small lets it through. The code is checked here too, which EXPECT_THROW can't do.
  try {
    SplitDateTime(std::numeric_limits<double>::quiet_NaN());
    ADD_FAILURE() << "NaN accepted";
  } catch (const RwError& e) {
    EXPECT_EQ(e.code(), kErrOverflow);
  }
}

struct FormatCase {
  DateTime t;
  const char* pattern;
  const char* want;
};

// "mm" is the month unless it directly follows the hours or stands before the seconds, where it is
// the minutes; "nn" gives the minutes as well. A backslash, doubled in the C++ source, makes the
// next character literal, so "\\m" prints an m.
TEST(DateTimeTest, FormatsThePatternsOfTheProgram) {
  const DateTime t = MakeDateTime(2008, 10, 2, 18, 4, 7);
  const DateTime leap = MakeDateTime(2024, 2, 29, 0, 5, 59);
  // Built by AddSeconds on purpose, so the printed date also shows that the carry into the new
  // year left no stray fraction.
  const DateTime new_year = AddSeconds(MakeDateTime(2023, 12, 31, 23, 59, 59), 1);
  const FormatCase cases[] = {
      {t, "yyyy\\/mm\\/dd hh\\:mm\\:ss", "2008/10/02 18:04:07"},
      {t, "mm/dd hh:mm", "10/02 18:04"},
      {t, "yyyymmddhhmm", "200810021804"},
      {t, "_yyyymmddhhmmss", "_20081002180407"},
      {t, "_mmddhhmmss", "_1002180407"},
      {t, "yyyymm", "200810"},
      {t, "yy-mm-dd hh:nn", "08-10-02 18:04"},
      {t, "mm:ss", "04:07"},
      {t, "hh dd mm", "18 02 10"},  // another token between hh and mm: month again
      {t, "\\y\\m\\d \\h\\s yyyy", "ymd hs 2008"},
      {leap, "yyyy\\/mm\\/dd hh\\:mm\\:ss", "2024/02/29 00:05:59"},
      {leap, "_mmddhhmmss", "_0229000559"},
      {new_year, "yyyy\\/mm\\/dd hh\\:mm\\:ss", "2024/01/01 00:00:00"},
      {new_year, "yyyymm", "202401"},
      {MakeDateTime(2024, 3, 5, 7, 8, 9), "yyyy\\/mm\\/dd hh\\:mm\\:ss", "2024/03/05 07:08:09"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatDateTime(c.t, c.pattern), c.want) << c.pattern;
  }
}

}  // namespace
}  // namespace rw
