/*
 * Checks the conversion of a level and the experience inside it into one running total, held as a
 * fixed-point number. Known totals pin the table at its row edges, and a sweep over neighbouring
 * levels covers the entries between them. The remaining tests add experience on top, then try
 * levels outside the table and sums too large for the number type.
 */
#include "measure/level_table.h"

#include <gtest/gtest.h>

#include <limits>

namespace rw {
namespace {

Fixed Whole(int64_t v) { return Fixed::FromInt64(v); }
// Zero experience leaves just the table's own total for the level, or zero for a level outside the
// table.
Fixed Entry(int32_t level) { return LevelTotalExp(level, Fixed()); }

// The first and last level of every row of the game's table: a shifted or mistyped row shows.
TEST(LevelTableTest, EntriesAtTheEdgesOfEveryTenLevels) {
  struct Case {
    int32_t level;
    int64_t total;
  };
  // clang-format off
  const Case cases[] = {
      {1, 0}, {10, 3347}, {11, 5063}, {20, 77625},
      {21, 97841}, {30, 548637}, {31, 644337}, {40, 2262613},
      {41, 2556829}, {50, 6851591}, {51, 7561307}, {60, 15980857},
      {61, 17190851}, {70, 31545355}, {71, 33608280}, {80, 58071360},
      {81, 61588453}, {90, 103312764}, {91, 109309080}, {100, 180445178},
      {101, 190668346}, {110, 311948871}, {111, 329378437}, {120, 536150642},
      {121, 565866460}, {130, 918394190}, {131, 969056948}, {140, 1570084607},
      {141, 1656459996}, {145, 2051961001}, {146, 2164743214}, {150, 2681157427},
      {151, 2828419602}, {160, 4575435452}, {161, 4826504058}, {170, 7805007101},
      {171, 8233056229}, {180, 13311132921}, {181, 14040917740}, {190, 22698576512},
      {191, 23942793236}, {199, 36692244111}, {200, 38703313816},
  };
  // clang-format on
  for (const Case& c : cases)
    EXPECT_EQ(Entry(c.level).raw(), Whole(c.total).raw()) << "level " << c.level;
}

TEST(LevelTableTest, EntriesRiseStrictlyAndStayWhole) {
  // Stops one short of kMaxLevel because level + 1 is read too; past the table the total drops to
  // zero and the comparison would fail.
  for (int32_t level = 1; level < kMaxLevel; ++level) {
    EXPECT_LT(Entry(level), Entry(level + 1)) << "level " << level;
    // raw() counts steps of 1/kScale, so a zero remainder means no fraction.
    EXPECT_EQ(Entry(level).raw() % Fixed::kScale, 0) << "level " << level;
  }
}

TEST(LevelTableTest, AddsTheExperienceInsideTheLevel) {
  EXPECT_EQ(LevelTotalExp(1, 10), Whole(10));
  EXPECT_EQ(LevelTotalExp(2, 0), Whole(15));
  EXPECT_EQ(LevelTotalExp(10, 500), Whole(3847));
  // Past the 32-bit range the sum is still exact.
  EXPECT_EQ(LevelTotalExp(200, Whole(2147483647)), Whole(38703313816 + 2147483647));
}

TEST(LevelTableTest, LevelUpBetweenReadingsIsAGain) {
  const Fixed before = LevelTotalExp(10, 1700);
  const Fixed after = LevelTotalExp(11, 100);
  EXPECT_EQ(before, Whole(5047));
  EXPECT_EQ(after, Whole(5163));
  // Experience falls from 1700 to 100, yet the totals give 5063 + 100 - (3347 + 1700) = 116.
  EXPECT_EQ(after - before, Whole(116));
}

TEST(LevelTableTest, LevelsOutsideTheTableGiveZeroAndLoseTheExperience) {
  for (const int32_t level :
       {0, -1, 201, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    // The 500 is nonzero so that a zero result proves it was dropped along with the level.
    EXPECT_EQ(LevelTotalExp(level, 500), Fixed()) << "level " << level;
  }
  // The sizes the percentage is computed from at the table's two ends.
  EXPECT_EQ(Entry(201) - Entry(200), Whole(-38703313816));
  EXPECT_EQ(Entry(1) - Entry(0), Fixed());
}

TEST(LevelTableTest, MisreadExperienceNearTheLimitSaturatesInsteadOfFailing) {
  // The largest whole number whose raw value still fits in 64 bits.
  const Fixed largest = Whole(std::numeric_limits<int64_t>::max() / Fixed::kScale);
  EXPECT_EQ(LevelTotalExp(200, largest).raw(), std::numeric_limits<int64_t>::max());
  // Level 1 adds a total of 0, so the same input passes through unsaturated.
  EXPECT_EQ(LevelTotalExp(1, largest), largest);
}

}  // namespace
}  // namespace rw
