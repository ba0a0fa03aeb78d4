// The history as text: the tidy tables byte for byte and the History window's lines.
#include "measure/history_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rw {
namespace {

// Compares the history's text forms with exact strings, so column order, separators, line ends and
// rounding are all fixed here. The two rows built first go through GroupSessions and GroupDays,
// and HistoryTableText writes the rows or either grouping in a given style. The window's lines are
// checked from sessions and sums filled in by hand, which keeps them independent of the grouping.
History TwoRows() {
  History h;
  HistoryRow a;
  a.time = MinuteOf(2026, 12, 31, 23, 58);
  a.level = 50;
  a.exp = 1234;
  a.money = 500;
  a.exp_gained = 6000;
  a.money_gained = -20;
  a.exp_tenths = 100;
  // 6,000 in 10.0 minutes is 36 k an hour.
  a.exp_wage_k = 36;
  HistoryRow b = a;
  b.time = MinuteOf(2027, 1, 1, 0, 8);
  b.level = 51;
  // The first row has no money minutes, so the tables show both a zero and a measured time. -20 in
  // 10.5 minutes is about -0.11 k an hour, rounded down to -1.
  b.money_tenths = 105;
  b.money_wage_k = -1;
  h.rows = {a, b};
  h.stats = {2, 2, 1};
  return h;
}

TEST(HistoryTableTest, TidyCsvOfSessionsRowsAndDays) {
  const History h = TwoRows();
  const auto sessions = GroupSessions(h.rows);
  const auto days = GroupDays(h.rows);
  // The rows are ten minutes apart and the second measured ten, so they form one session across
  // New Year. It starts at 23:58 less the first row's ten minutes.
  EXPECT_EQ(HistoryTableText(h, sessions, days, HistoryTable::kSessions, kTidyCsv),
            "\xEF\xBB\xBF"
            "start,end,minutes,level_from,level_to,exp_gained,money_gained,exp_per_hour_k,"
            "money_per_hour_k\r\n"
            "2026-12-31T23:48:00,2027-01-01T00:08:00,20,50,51,12000,-40,36,-1\r\n");
  // Numbers are not grouped here, since a comma would split the field.
  EXPECT_EQ(HistoryTableText(h, sessions, days, HistoryTable::kRows, kTidyCsv),
            "\xEF\xBB\xBF"
            "time,level,exp,money,exp_gained,money_gained,exp_minutes,exp_wage_k,money_minutes,"
            "money_wage_k\r\n"
            "2026-12-31T23:58:00,50,1234,500,6000,-20,10.0,36,0.0,0\r\n"
            "2027-01-01T00:08:00,51,1234,500,6000,-20,10.0,36,10.5,-1\r\n");
  // The session that crossed midnight falls into two days. The first has no money minutes and gets
  // the rate 0 instead of a division by zero.
  EXPECT_EQ(HistoryTableText(h, sessions, days, HistoryTable::kDays,
                             HistoryTableStyle{'\t', "\n", false}),
            "date\trows\texp_minutes\texp_gained\tmoney_gained\texp_per_hour_k\tmoney_minutes\t"
            "money_per_hour_k\n"
            "2026-12-31\t1\t10.0\t6000\t-20\t36\t0.0\t0\n"
            "2027-01-01\t1\t10.0\t6000\t-20\t36\t10.5\t-1\n");
  // No rows: the header alone.
  EXPECT_EQ(HistoryTableText(History{}, {}, {}, HistoryTable::kSessions,
                             HistoryTableStyle{'\t', "\n", false}),
            "start\tend\tminutes\tlevel_from\tlevel_to\texp_gained\tmoney_gained\t"
            "exp_per_hour_k\tmoney_per_hour_k\n");
}

TEST(HistoryTableTest, WindowLines) {
  HistorySession s;
  s.start = MinuteOf(2027, 1, 4, 12, 46);
  s.end = MinuteOf(2027, 1, 4, 13, 50);
  s.level_from = 50;
  s.level_to = 51;
  s.exp_gained = 540000;
  s.money_gained = 252000;
  s.exp_per_hour_k = 507;
  s.money_per_hour_k = 236;
  // The arrow is three UTF-8 bytes. The literal is broken after them because a hex escape would
  // otherwise swallow the digits 51.
  EXPECT_EQ(SessionLine(s),
            "2027/01/04 12:46-13:50  1 h 04 min  Lv 50\xE2\x86\x92"
            "51  Exp +540,000  "
            "Money +252,000  507 k/h  236 k/h");
  // An end on another day brings its date into the line. The rates are printed as stored, so 236
  // stays although the gain is now negative.
  s.end = MinuteOf(2027, 1, 5, 0, 40);
  s.money_gained = -1234567;
  EXPECT_EQ(SessionLine(s),
            "2027/01/04 12:46-01/05 00:40  11 h 54 min  Lv 50\xE2\x86\x92"
            "51  Exp "
            "+540,000  Money -1,234,567  507 k/h  236 k/h");

  HistorySum sum;
  // 190.5 minutes; the half is dropped, giving 3 h 10 min.
  sum.exp_tenths = 1905;
  sum.exp_gained = 1540000;
  sum.money_gained = 0;
  sum.exp_per_hour_k = 485;
  EXPECT_EQ(TotalsLine("Today", sum),
            "Today  3 h 10 min  Exp +1,540,000  Money +0  485 k/h  0 k/h");
  EXPECT_EQ(HistoryStatusLine(HistoryReadStats{3, 1204, 2}),
            "Files read: 3  Rows: 1,204  Rows that could not be read: 2");

  struct Case {
    int64_t value;
    const char* grouped;
  };
  // INT64_MIN has no positive counterpart in 64 bits, so simply negating it before grouping would
  // overflow.
  for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"},
                        Case{-123456, "-123,456"}, Case{INT64_MIN, "-9,223,372,036,854,775,808"}})
    EXPECT_EQ(GroupedText(c.value), c.grouped);
  EXPECT_EQ(DurationText(45), "45 min");
  EXPECT_EQ(DurationText(60), "1 h 00 min");
  // Hours run on past 24 and do not turn into days: 26 x 60 + 10 = 1570.
  EXPECT_EQ(DurationText(1570), "26 h 10 min");
}

}  // namespace
}  // namespace rw
