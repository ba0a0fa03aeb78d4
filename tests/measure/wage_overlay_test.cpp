/*
 * Checks the three text builders behind the wage overlay: a duration in minutes, the time left to
 * the next level, and the line that sums up the session. Each test feeds plain numbers or an
 * OverlayFacts struct in and compares the returned text exactly, so spacing, signs and separators
 * count. No program, window or clock is involved; the facts alone decide the text.
 */
#include "measure/wage_overlay.h"

#include <gtest/gtest.h>

#include "measure/level_table.h"

namespace rw {
namespace {

Fixed Whole(int64_t v) { return Fixed::FromInt64(v); }

// The smaller unit is cut, not rounded, and from a day on the minutes are dropped: 3119 minutes is
// 2 days, 3 hours and 59 minutes, shown as "2 d 3 h". Negative input reads as 0 min.
TEST(WageOverlayTest, DurationsInMinutesHoursAndDays) {
  const struct {
    int64_t minutes;
    const char* text;
  } cases[] = {
      {-5, "0 min"},        {0, "0 min"},          {35, "35 min"},
      {59, "59 min"},       {60, "1 h 00 min"},    {105, "1 h 45 min"},
      {64, "1 h 04 min"},   {1439, "23 h 59 min"}, {1440, "1 d 0 h"},
      {3060, "2 d 3 h"},    {3119, "2 d 3 h"},     {1440 * 400, "400 d 0 h"},
  };
  for (const auto& c : cases) EXPECT_EQ(OverlayDuration(c.minutes), c.text) << c.minutes;
}

// Level 50 to 51 takes 709,716 experience (the game's table).
TEST(WageOverlayTest, TimeToTheNextLevelAtTheAveragePace) {
  // Guards the numbers below: if the level table changes, this fails first.
  const Fixed need_50 = LevelTotalExp(51, Fixed()) - LevelTotalExp(50, Fixed());
  ASSERT_EQ(need_50, Whole(709716));
  struct Case {
    const char* what;
    int32_t level;
    int64_t exp;
    int32_t seconds, intervals;
    int64_t grow;
    const char* text;
  };
  // Time left is the missing experience divided by the pace so far, rounded up to a minute. At
  // 10,000 an hour, 709,716 takes 70.97 hours, shown as "2 d 22 h". A pace of zero or less gives
  // "-".
  const Case cases[] = {
      {"exactly an hour to go", 50, 0, 3600, 3, 709716, "Lv 51 in 1 h 00 min"},
      {"rounded up to the next minute", 50, 0, 3600, 3, 709715, "Lv 51 in 1 h 01 min"},
      {"half the level done", 50, 354858, 1800, 1, 354858, "Lv 51 in 30 min"},
      {"days at a slow pace", 50, 0, 3600, 2, 10000, "Lv 51 in 2 d 22 h"},
      {"the last step of the level", 50, 709715, 60, 1, 60, "Lv 51 in 1 min"},
      {"before the first interval", 50, 0, 0, 0, 0, "Lv 51 in -"},
      {"an average of 0", 50, 0, 600, 2, 0, "Lv 51 in -"},
      {"a negative average (died)", 50, 0, 600, 2, -5000, "Lv 51 in -"},
      {"the first level", 1, 0, 60, 1, 15, "Lv 2 in 1 min"},
      {"the level below the last", 199, 0, 3600, 1, 1, "Lv 200 in "},
      {"the table's last level", 200, 0, 3600, 1, 100000, "Max level"},
      {"no reading yet", 0, 0, 0, 0, 0, "Lv -"},
  };
  for (const Case& c : cases) {
    OverlayFacts f;
    f.measuring = true;
    f.level = c.level;
    f.exp = Whole(c.exp);
    f.seconds = c.seconds;
    f.intervals = c.intervals;
    f.grow_exp = Whole(c.grow);
    const std::string text = WageLevelText(f);
    // This case's text is only a prefix, so it is matched by its start.
    if (std::string(c.text) == "Lv 200 in ") {
      // A pace of one experience an hour: very many days, but a number, never a wrap.
      EXPECT_EQ(text.rfind(c.text, 0), 0u) << c.what << ": " << text;
      EXPECT_NE(text.find(" d "), std::string::npos) << c.what << ": " << text;
      EXPECT_EQ(text.find('-'), std::string::npos) << c.what << ": " << text;
    } else {
      EXPECT_EQ(text, c.text) << c.what;
    }
  }
}

TEST(WageOverlayTest, TheSessionSoFar) {
  OverlayFacts f;
  EXPECT_EQ(WageSessionText(f), "Not measuring");
  f.measuring = true;
  // The trailing 59 seconds are dropped: elapsed time is cut to whole minutes, whereas time to the
  // next level is rounded up.
  f.seconds = 64 * 60 + 59;
  f.grow_exp = Whole(540000);
  f.grow_money = Whole(252000);
  EXPECT_EQ(WageSessionText(f), "1 h 04 min: Exp +540,000, Money +252,000");
  // An unset amount prints "-", unlike a gain of exactly 0, which prints "+0" further down.
  f.grow_money.reset();
  EXPECT_EQ(WageSessionText(f), "1 h 04 min: Exp +540,000, Money -");
  f.seconds = 20;
  f.grow_exp = Whole(-1200);
  f.grow_money = Whole(0);
  EXPECT_EQ(WageSessionText(f), "0 min: Exp -1,200, Money +0");
}

}  // namespace
}  // namespace rw
