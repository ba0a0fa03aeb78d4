// Sessions, days and totals from the rows: the session rule at its edges, the sums and the
// hourly rates (rounded down exactly, as every wage of the program is).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "measure/history.h"

namespace rw {
namespace {

HistoryRow Row(HistoryMinute time, int64_t exp_tenths, int32_t level = 50, int64_t exp = 1000,
               int64_t money = 0) {
  HistoryRow r;
  r.time = time;
  r.exp_tenths = exp_tenths;
  r.money_tenths = money != 0 ? exp_tenths : 0;
  r.level = level;
  r.exp_gained = exp;
  r.money_gained = money;
  r.exp_wage_k = exp_tenths == 0 ? 0 : exp * 36 / (exp_tenths * 60);
  return r;
}

const HistoryMinute kNoon = MinuteOf(2027, 1, 4, 12, 0);

TEST(HistorySessionTest, TheRuleAtItsEdges) {
  struct Case {
    const char* what;
    int64_t gap_minutes;
    int64_t tenths;  // of the second row
    int32_t second_level;
    size_t sessions;
  };
  const Case cases[] = {
      {"gap = elapsed + 2", 12, 100, 50, 1},
      {"gap = elapsed + 3", 13, 100, 50, 2},
      {"gap within a fraction of elapsed + 2", 12, 99, 50, 2},
      {"fractional elapsed reaching the gap", 13, 110, 50, 1},
      {"same minute", 0, 60, 50, 1},
      {"a level up", 6, 60, 51, 1},
      {"the level drops (another character)", 6, 60, 49, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<HistoryRow> rows = {Row(kNoon, 60),
                                          Row(kNoon + c.gap_minutes, c.tenths, c.second_level)};
    EXPECT_EQ(GroupSessions(rows).size(), c.sessions);
  }
  EXPECT_TRUE(GroupSessions({}).empty());
}

TEST(HistorySessionTest, ASessionsNumbersAndItsLine) {
  // Eight rows eight minutes apart from 12:54 to 13:50, one interval of 7.9 minutes: 63.9
  // minutes measured, 1 h 04 min from the first interval's start to the last row.
  std::vector<HistoryRow> rows;
  for (int i = 0; i < 8; ++i) {
    HistoryRow r =
        Row(MinuteOf(2027, 1, 4, 12, 54) + 8 * i, i == 3 ? 79 : 80, i < 5 ? 50 : 51, 67500, 31500);
    r.exp_wage_k = 500 + i;
    rows.push_back(r);
  }
  // Then, after a pause, another session.
  rows.push_back(Row(MinuteOf(2027, 1, 4, 15, 0), 60));
  const std::vector<HistorySession> s = GroupSessions(rows);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].start, MinuteOf(2027, 1, 4, 12, 46));
  EXPECT_EQ(s[0].end, MinuteOf(2027, 1, 4, 13, 50));
  EXPECT_EQ(s[0].Minutes(), 64);
  EXPECT_EQ(s[0].level_from, 50);
  EXPECT_EQ(s[0].level_to, 51);
  EXPECT_EQ(s[0].exp_gained, 540000);
  EXPECT_EQ(s[0].money_gained, 252000);
  EXPECT_EQ(s[0].exp_tenths, 639);
  EXPECT_EQ(s[0].exp_per_hour_k, 507);    // floor(540,000 / 3,834 s x 3.6) = floor(507.04)
  EXPECT_EQ(s[0].money_per_hour_k, 236);  // floor(236.6)
  EXPECT_EQ(s[0].best_exp_wage_k, 507);
  EXPECT_EQ(s[0].first_row, 0u);
  EXPECT_EQ(s[0].row_count, 8u);
  EXPECT_EQ(s[1].first_row, 8u);
  EXPECT_EQ(s[1].start, MinuteOf(2027, 1, 4, 14, 54));
}

TEST(HistorySessionTest, RatesAreRoundedDownExactly) {
  struct Case {
    int64_t gain, tenths, k_per_hour;
  };
  const Case cases[] = {
      {100000, 600, 100},  // exactly 100 k/h: not 99 by a binary rounding error
      {70000, 600, 70},     {99999, 600, 99}, {-1, 600, -1},  // toward minus infinity
      {-100000, 600, -100}, {5, 0, 0},        {123456789, 1, 74074073},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gain);
    EXPECT_EQ(PerHourK(c.gain, c.tenths), c.k_per_hour);
  }
  // Beyond what any measurement writes, no overflow.
  EXPECT_GT(PerHourK(INT64_MAX, 1), 0);
  EXPECT_LT(PerHourK(INT64_MIN / 2, INT64_MAX / 2), 1);
}

TEST(HistoryDaysTest, DaysTotalsAndTheLast30Days) {
  const HistoryDayNumber monday = DayNumber(2027, 1, 4);
  std::vector<HistoryRow> rows = {
      Row(MinuteOf(2026, 12, 28, 23, 59), 60, 50, 600),  // Monday of the week before
      Row(MinuteOf(2027, 1, 3, 23, 59), 60, 50, 1000),   // Sunday: last week, this month
      Row(MinuteOf(2027, 1, 4, 0, 0), 60, 50, 2000),     // Monday: this week
      Row(MinuteOf(2027, 1, 6, 9, 0), 60, 50, 4000, 100),
      Row(MinuteOf(2027, 1, 6, 9, 6), 60, 50, 8000, 200),
  };
  const std::vector<HistoryDay> days = GroupDays(rows);
  ASSERT_EQ(days.size(), 4u);
  EXPECT_EQ(days[3].day, monday + 2);
  EXPECT_EQ(days[3].sum.rows, 2);
  EXPECT_EQ(days[3].sum.exp_gained, 12000);
  EXPECT_EQ(days[3].sum.exp_tenths, 120);
  EXPECT_EQ(days[3].sum.exp_per_hour_k, 60);  // 12,000 in 12 minutes
  EXPECT_EQ(days[3].sum.money_gained, 300);

  const HistoryTotals t = TotalsAt(rows, monday + 2);
  EXPECT_EQ(t.today.exp_gained, 12000);
  EXPECT_EQ(t.week.exp_gained, 14000);
  EXPECT_EQ(t.month.exp_gained, 15000);
  EXPECT_EQ(t.all.exp_gained, 15600);
  EXPECT_EQ(t.all.rows, 5);
  // A Sunday's week began six days before.
  EXPECT_EQ(TotalsAt(rows, monday - 1).week.exp_gained, 1600);

  const std::vector<HistoryDay> last = LastDays(days, monday + 2);
  ASSERT_EQ(last.size(), 30u);
  EXPECT_EQ(last.front().day, monday + 2 - 29);
  EXPECT_EQ(last.back().day, monday + 2);
  EXPECT_EQ(last.back().sum.exp_gained, 12000);
  EXPECT_EQ(last[27].sum.exp_gained, 2000);  // Monday
  EXPECT_EQ(last[28].sum.rows, 0);           // Tuesday: nothing
  // Days after `today` are left out.
  EXPECT_EQ(LastDays(days, monday).back().sum.exp_gained, 2000);
}

}  // namespace
}  // namespace rw
