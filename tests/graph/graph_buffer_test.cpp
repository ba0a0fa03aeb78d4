/*
 * Checks the sample buffer behind the graph: its size limits, shifting, adding with running
 * averages, and the maxima over the newest samples. Index 0 is the newest sample, and adding one
 * moves the earlier samples one place towards the old end. Each test builds its own buffer, so the
 * tests can run in any order. Small helpers turn a raised error into its code and the Exp rates
 * into a plain list, which lets whole buffers be compared at once. A rate of -1 stands for a
 * missing reading and is left out of the averages.
 */
#include "graph/graph_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/error.h"

namespace rw {
namespace {

// A clock standing still at one moment.
class FixedClock : public Clock {
 public:
  // Fixing the moment lets a test compare a stored time exactly.
  explicit FixedClock(DateTime now) : now_(now) {}
  DateTime Now() override { return now_; }
  uint32_t TickMs() override { return 0; }

 private:
  DateTime now_;
};

// Compares the time and all four rates, so a sample that was only partly cleared does not pass.
bool IsZeroSample(const clsGraphFormat& s) {
  return s.Time == 0 && s.RateE == Fixed(0) && s.RateM == Fixed(0) && s.RateAveE == Fixed(0) &&
         s.RateAveM == Fixed(0);
}

// Returns 0 when nothing was raised, which lets one comparison check success as well as failure.
// An exception of another type is not caught and fails the test.
int ErrorCodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RwError& e) {
    return e.code();
  }
  return 0;
}

TEST(GraphBuffer, NewBufferHoldsZeroSamplesAndZeroMaxima) {
  clsGraphBuffer buf;
  // An assertion that ends the test, since the loop below would read outside a smaller buffer.
  ASSERT_EQ(buf.BufferSize(), 512);
  for (int i = 0; i < 512; ++i) EXPECT_TRUE(IsZeroSample(buf.Value(i))) << i;
  EXPECT_EQ(buf.MaxValueRateE(), Fixed(0));
  EXPECT_EQ(buf.MaxValueRateM(), Fixed(0));
  EXPECT_EQ(buf.MaxValueRateAveE(), Fixed(0));
  EXPECT_EQ(buf.MaxValueRateAveM(), Fixed(0));
  EXPECT_EQ(buf.MaxValueTime(), 0);
  EXPECT_EQ(buf.MaxNum(), 0);
  EXPECT_EQ(buf.AveNum(), 0);
}

TEST(GraphBuffer, ValueOutOfRangeRaisesSubscriptError) {
  clsGraphBuffer buf;
  EXPECT_EQ(ErrorCodeOf([&] { buf.Value(-1); }), kErrSubscript);
  EXPECT_EQ(ErrorCodeOf([&] { buf.Value(512); }), kErrSubscript);
  // The last valid index, next to the first invalid one above: the limit is exactly 0 to 511.
  EXPECT_EQ(ErrorCodeOf([&] { buf.Value(511); }), 0);
}

TEST(GraphBuffer, ValueHandsOutTheStoredSample) {
  clsGraphBuffer buf;
  buf.Value(3).RateE = 7;
  EXPECT_EQ(buf.Value(3).RateE, Fixed(7));
  // The object moves with the samples: after a shift it is one place older.
  clsGraphFormat* p = &buf.Value(3);
  buf.DataShift(1, 0);
  EXPECT_EQ(&buf.Value(4), p);
}

TEST(GraphBuffer, BufferSizeRules) {
  clsGraphBuffer buf;
  // Size 0 is refused with an error, and the old size stays in force.
  EXPECT_EQ(ErrorCodeOf([&] { buf.SetBufferSize(0); }), kErrSubscript);
  EXPECT_EQ(buf.BufferSize(), 512);

  buf.Value(0).RateE = 1;    // newest
  buf.Value(9).RateE = 10;   // survives the shrink
  buf.Value(10).RateE = 11;  // dropped from the old end
  buf.SetBufferSize(10);
  EXPECT_EQ(buf.BufferSize(), 10);
  EXPECT_EQ(buf.Value(0).RateE, Fixed(1));
  EXPECT_EQ(buf.Value(9).RateE, Fixed(10));

  // Place 10 held 11 before the shrink, so reading zero there shows that a dropped sample does not
  // come back when the buffer grows.
  buf.SetBufferSize(12);  // zero samples appended at the old end
  EXPECT_EQ(buf.Value(9).RateE, Fixed(10));
  EXPECT_TRUE(IsZeroSample(buf.Value(10)));
  EXPECT_TRUE(IsZeroSample(buf.Value(11)));

  // Too large a size is cut to 65535 without an error, unlike size 0.
  buf.SetBufferSize(100000);
  EXPECT_EQ(buf.BufferSize(), 65535);
}

// A buffer whose sample i carries RateE = i + 1, so moves can be followed.
clsGraphBuffer Numbered(int size) {
  clsGraphBuffer buf;
  buf.SetBufferSize(size);
  // Counting from 1 keeps the newest sample distinct from the zero samples a shift brings in.
  for (int i = 0; i < size; ++i) buf.Value(i).RateE = i + 1;
  return buf;
}

// Lists the rates newest first. Rounding loses nothing here, as the tests using it store whole
// numbers.
std::vector<int> RatesE(clsGraphBuffer& buf) {
  std::vector<int> out;
  for (int i = 0; i < buf.BufferSize(); ++i)
    out.push_back(static_cast<int>(buf.Value(i).RateE.RoundToInt64()));
  return out;
}

// Each row starts from the rates 1, 2, 3, 4, newest first. With n = 2 and direction 0 the 1 moves
// from place 0 to place 2, and 3 and 4 fall off the old end.
TEST(GraphBuffer, DataShiftCases) {
  struct Case {
    int n;
    int direction;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {1, 0, {0, 1, 2, 3}},  // older: a zero sample in front, the oldest gone
      {2, 0, {0, 0, 1, 2}},
      {1, 1, {2, 3, 4, 0}},  // newer: the newest gone, a zero sample at the old end
      {3, 1, {4, 0, 0, 0}},
      {0, 0, {1, 2, 3, 4}},
      {-1, 0, {1, 2, 3, 4}},    // negative n does nothing
      {1, 2, {1, 2, 3, 4}},     // unknown direction does nothing
      {1000, 0, {0, 0, 0, 0}},  // capped at BufferSize
      {1000, 1, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // A fresh buffer for each row, as the shift changes it in place.
    clsGraphBuffer buf = Numbered(4);
    buf.DataShift(c.n, c.direction);
    EXPECT_EQ(RatesE(buf), c.expected) << "n=" << c.n << " direction=" << c.direction;
  }
}

// Repeats the capped shift at the default size and checks every field, where the cases above look
// at RateE alone.
TEST(GraphBuffer, DataShiftOfMoreThanTheBufferLeavesZeroSamples) {
  clsGraphBuffer buf;
  for (int i = 0; i < 512; ++i) buf.Value(i).RateM = 5;
  buf.DataShift(1000, 0);
  ASSERT_EQ(buf.BufferSize(), 512);
  for (int i = 0; i < 512; ++i) EXPECT_TRUE(IsZeroSample(buf.Value(i))) << i;
}

// One AddGraphData call on a buffer prepared with earlier samples (oldest first), and what the
// new sample must hold.
struct AddCase {
  const char* what;
  std::vector<std::pair<Fixed, Fixed>> before;  // (RateE, RateM) added earlier, oldest first
  Fixed rate_e, rate_m;
  int ave_num;
  Fixed stored_e, stored_m, ave_e, ave_m;
};

// Needed for expected values with a fraction; whole numbers convert to Fixed by themselves.
Fixed F(double v) { return Fixed::FromDouble(v); }

// The average divides by the samples that count: money 200, -1, 100 over three places gives (200 +
// 100) / 2 = 150. Zero samples do count, so 300 over ten places gives 30. An AveNum of 100000 is
// cut to 512, and 512 / 512 = 1; rates 0, 1, 1 give 2 / 3, stored as 0.6667.
TEST(GraphBuffer, AddGraphDataCases) {
  const AddCase cases[] = {
      {"the zero samples behind the first one count as zeros", {}, 300, 0, 10, 300, 0, 30, 0},
      {"all money -1: average stays 0", {{10, -1}, {10, -1}}, 10, -1, 3, 10, -1, 10, 0},
      {"-1 left out of sum and divisor", {{0, 100}, {0, -1}}, 0, 200, 3, 0, 200, 0, 150},
      {"-1 Exp left out like money", {{30, 0}, {-1, 0}}, 60, 0, 3, 60, 0, 45, 0},
      {"huge rates are clamped", {}, 5000000, -3000000, 1, 2147483, -2147483, 2147483, -2147483},
      {"AveNum 0 leaves the averages 0", {{50, 50}}, 100, 100, 0, 100, 100, 0, 0},
      {"negative AveNum leaves the averages 0", {{50, 50}}, 100, 100, -4, 100, 100, 0, 0},
      {"AveNum above BufferSize is cut", {}, 512, 0, 100000, 512, 0, 1, 0},
      {"the average is rounded to four places", {{1, 0}, {1, 0}}, 0, 0, 3, 0, 0, F(0.6667), 0},
      {"fractions are kept", {}, F(12.5), F(0.25), 1, F(12.5), F(0.25), F(12.5), F(0.25)},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.what);
    clsGraphBuffer buf;
    // Earlier samples are averaged over themselves alone; the expected average of the last one
    // comes from their rates, not from these averages.
    for (const auto& [e, m] : c.before) buf.AddGraphData(e, m, 1, 1, 0);
    buf.AddGraphData(c.rate_e, c.rate_m, c.ave_num, 20, 0);
    const clsGraphFormat& s = buf.Value(0);
    EXPECT_EQ(s.RateE, c.stored_e);
    EXPECT_EQ(s.RateM, c.stored_m);
    EXPECT_EQ(s.RateAveE, c.ave_e);
    EXPECT_EQ(s.RateAveM, c.ave_m);
    // Only the upper end is cut: a negative AveNum is reported back as given.
    EXPECT_EQ(buf.AveNum(), std::min(c.ave_num, 512));
    EXPECT_EQ(buf.BufferSize(), 512);
    // With two earlier samples the new one makes three, at places 0 to 2, so place 3 must still be
    // zero: each call shifts by exactly one.
    EXPECT_TRUE(IsZeroSample(buf.Value(static_cast<int>(c.before.size()) + 1)));
  }
}

TEST(GraphBuffer, AddGraphDataTakesTheTimeFromTheClockWhenGivenNone) {
  // Declared before the buffer, which holds a pointer to it, and so destroyed after it.
  FixedClock clock(39723.5);
  clsGraphBuffer buf(&clock);
  // A time of 0 means none given, so the clock's moment is stored.
  buf.AddGraphData(1, 1, 1, 1, 0);
  EXPECT_EQ(buf.Value(0).Time, 39723.5);
  buf.AddGraphData(1, 1, 1, 2, 40000.25);
  EXPECT_EQ(buf.Value(0).Time, 40000.25);
  // The largest time comes out as a whole number, 40000 for 40000.25.
  EXPECT_EQ(buf.MaxValueTime(), 40000);
}

TEST(GraphBuffer, MaximaCoverTheNewestMaxNumSamples) {
  clsGraphBuffer buf;
  buf.AddGraphData(900, 800, 1, 3, 1);  // pushed out of the span later
  buf.AddGraphData(100, 50, 1, 3, 2);
  buf.AddGraphData(300, 20, 1, 3, 3);
  // With MaxNum 3 the span holds Exp 200, 300, 100 and money 70, 20, 50, so the 900 and 800 no
  // longer count. The new Exp average, (200 + 300) / 2 = 250, stays below the earlier 300.
  buf.AddGraphData(200, 70, 2, 3, 4);
  EXPECT_EQ(buf.MaxValueRateE(), Fixed(300));
  EXPECT_EQ(buf.MaxValueRateM(), Fixed(70));
  EXPECT_EQ(buf.MaxValueRateAveE(), Fixed(300));
  EXPECT_EQ(buf.MaxValueRateAveM(), Fixed(50));  // (70 + 20) / 2 = 45 < 50
  EXPECT_EQ(buf.MaxValueTime(), 4);
  EXPECT_EQ(buf.MaxNum(), 3);

  buf.AddGraphData(1, 1, 1, 1000, 5);  // MaxNum is cut to the buffer
  EXPECT_EQ(buf.MaxNum(), 512);
  // The wider span reaches the first sample again, so the maxima are searched anew on each call
  // and not just carried forward.
  EXPECT_EQ(buf.MaxValueRateE(), Fixed(900));
}

TEST(GraphBuffer, MaximaStartFromAClearedRecord) {
  clsGraphBuffer buf;
  buf.SetBufferSize(3);
  // Fills all three places, so no zero sample is left to supply the 0: it comes from the cleared
  // record the search starts with, and negative rates cannot replace it.
  for (int i = 0; i < 3; ++i) buf.AddGraphData(-50, -1, 3, 3, 0);
  EXPECT_EQ(buf.MaxValueRateE(), Fixed(0));
  EXPECT_EQ(buf.MaxValueRateM(), Fixed(0));
  EXPECT_EQ(buf.MaxValueRateAveE(), Fixed(0));
  EXPECT_EQ(buf.MaxValueRateAveM(), Fixed(0));

  buf.AddGraphData(400, 400, 1, 1, 0);
  EXPECT_EQ(buf.MaxValueRateE(), Fixed(400));
  buf.AddGraphData(400, 400, 1, 0, 0);  // MaxNum 0: nothing searched, nothing kept
  EXPECT_EQ(buf.MaxValueRateE(), Fixed(0));
  EXPECT_EQ(buf.MaxValueRateM(), Fixed(0));
  EXPECT_EQ(buf.MaxNum(), 0);
}

}  // namespace
}  // namespace rw
