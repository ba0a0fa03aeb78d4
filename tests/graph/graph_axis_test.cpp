/*
 * Pins the numbers and texts that the graph's axes show, mostly through tables of input and
 * expected result. A value is stepped up to a round axis maximum, the maximum is cut into
 * quarters, and values become captions; the time axis has its own span and title. Results are
 * compared exactly, and inputs too large for the arithmetic must raise the overflow error.
 */
#include "graph/graph_axis.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/error.h"

namespace rw {
namespace {

// Gives 0 when f returns normally, so a missing error shows up as 0 against the expected code.
// Another type of exception passes through and fails the test.
int ErrorCodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RwError& e) {
    return e.code();
  }
  return 0;
}

TEST(GraphScaleMax, StepsAreStrictlyAboveTheValue) {
  struct Case {
    Fixed x;
    int expected;
  };
  // A value that sits on a step moves to the next one, so 10 gives 20 and 10000 gives 15000. The
  // top step is the exception: 100000 and everything tried above it stay at 100000.
  const Case cases[] = {
      {-500, 10},
      {0, 10},
      {Fixed::FromDouble(9.9999), 10},
      {10, 20},
      {20, 40},
      {30, 40},
      {59, 60},
      {100, 200},
      {200, 400},
      {500, 600},
      {999, 1000},
      {1000, 2000},
      {9999, 10000},
      {10000, 15000},
      {14999, 15000},
      {90000, 95000},
      {Fixed::FromDouble(94999.9999), 95000},
      {95000, 100000},
      {100000, 100000},
      {2147483, 100000},
  };
  for (const Case& c : cases) EXPECT_EQ(GraphScaleMax(c.x), Fixed(c.expected)) << c.x.ToDouble();
}

TEST(GraphAxis, CaptionsAreRoundedGroupedAndTheExpSideRightAligned) {
  struct Case {
    double v;
    const char* exp;
    const char* money;
  };
  const Case cases[] = {
      {0, "     0", "0"},
      {7.5, "     8", "8"},  // halves away from zero
      {-2.5, "    -3", "-3"},
      {999.4, "   999", "999"},
      {1234.5, " 1,235", "1,235"},
      {25000, "25,000", "25,000"},          // exactly six characters
      {1234567, "1,234,567", "1,234,567"},  // longer than six: kept whole
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GraphExpAxisCaption(c.v), c.exp) << c.v;
    EXPECT_EQ(GraphMoneyAxisCaption(c.v), c.money) << c.v;
  }
  EXPECT_EQ(ErrorCodeOf([] { GraphMoneyAxisCaption(1e19); }), kErrOverflow);
}

TEST(GraphAxis, QuarterValuesCutTenthsTowardsZero) {
  EXPECT_EQ(GraphQuarterValues(100), (std::array<double, 4>{100, 75, 50, 25}));
  EXPECT_EQ(GraphQuarterValues(30), (std::array<double, 4>{30, 22.5, 15, 7.5}));
  // 10 x 15 = 150 tenths: 150 / 4 = 37, so 3/4 is 111 tenths.
  EXPECT_EQ(GraphQuarterValues(15), (std::array<double, 4>{15, 11.1, 7.5, 3.7}));
  // 300,000,000 is 3,000,000,000 tenths, more than a 32-bit integer holds.
  EXPECT_EQ(ErrorCodeOf([] { GraphQuarterValues(Fixed(300000000)); }), kErrOverflow);
  // The scaled maximum: the rate times the view scale, then stepped.
  EXPECT_EQ(ScaledGraphMax(Fixed(900), 1.0f), Fixed(1000));
  EXPECT_EQ(ScaledGraphMax(Fixed(900), 2.0f), Fixed(2000));
}

TEST(GraphAxis, TimeTitleAndItsShorterForms) {
  EXPECT_EQ(GraphTimeSpan(6, 20), 120);
  EXPECT_EQ(ErrorCodeOf([] { GraphTimeSpan(100000, 100000); }), kErrOverflow);
  // The interval is a quarter of the span in whole minutes: 120 gives 30, and 2 gives 0.
  EXPECT_EQ(GraphTimeTitleText(120), "Elapase Time(Interval 30min)");
  EXPECT_EQ(GraphTimeTitleText(2), "Elapase Time(Interval 0min)");
  EXPECT_EQ(
      GraphTimeTitleForms("Elapase Time(Interval 30min)"),
      (std::vector<std::string>{"Elapase Time(Interval 30min)", "Interval 30min", "30min", ""}));
  EXPECT_EQ(GraphTimeTitleForms("Other"), (std::vector<std::string>{"Other", ""}));
}

}  // namespace
}  // namespace rw
