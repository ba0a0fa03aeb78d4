#pragma once
// The store of graph samples: newest first, with moving averages and the maxima of the span
// the graph shows.
#include <cstdint>
#include <deque>
#include <memory>

#include "platform/datetime.h"
#include "platform/fixed.h"

namespace rw {

class Clock;

// One sample of the graph. A cleared (zero) sample has all five values 0.
class clsGraphFormat {
 public:
  DateTime Time = 0;
  Fixed RateE = 0;     // Exp rate in k/h; -1 = no value
  Fixed RateM = 0;     // money rate in k/h; -1 = no value
  Fixed RateAveE = 0;  // moving average of RateE when this sample was added
  Fixed RateAveM = 0;  // moving average of RateM when this sample was added
  void Clear();
};

class clsGraphBuffer {
 public:
  static constexpr int32_t kDefaultSize = 512;
  static constexpr int32_t kMaxSize = 65535;
  // Rates are clamped to +-kRateLimit when they are added.
  static constexpr int32_t kRateLimit = 2147483;

  // 512 zero samples. `clock` gives the time of a sample added with nTime 0; without one such
  // samples keep Time 0.
  explicit clsGraphBuffer(Clock* clock = nullptr);

  // The sample itself (index 0 = newest); out of range raises error 9.
  clsGraphFormat& Value(int32_t index);
  const clsGraphFormat& Value(int32_t index) const;
  int32_t BufferSize() const;
  // 0 (or less) raises error 9; above 65535 it is taken as 65535. Shrinking drops the oldest
  // samples, growing appends zero samples at the old end.
  void SetBufferSize(int32_t size);
  int32_t MaxNum() const { return max_num_; }
  int32_t AveNum() const { return ave_num_; }
  Fixed MaxValueRateE() const { return max_.RateE; }
  Fixed MaxValueRateM() const { return max_.RateM; }
  Fixed MaxValueRateAveE() const { return max_.RateAveE; }
  Fixed MaxValueRateAveM() const { return max_.RateAveM; }
  // The maximum record's Time rounded to a whole day number.
  int32_t MaxValueTime() const;
  // ShiftDirection 0: n times drop the oldest and put a zero sample in front (everything gets
  // older); 1: n times drop the newest and append a zero sample at the old end. n is capped
  // at BufferSize; a negative n or another direction does nothing.
  void DataShift(int32_t n, int32_t ShiftDirection);
  // Puts a new sample in front, works out its moving averages over the newest AveNum samples
  // (-1 rates left out of sum and divisor) and searches the maxima of the newest MaxNum.
  // nTime 0 means now.
  void AddGraphData(Fixed nRateE, Fixed nRateM, int32_t AveNum, int32_t MaxNum, DateTime nTime);

 private:
  static std::unique_ptr<clsGraphFormat> CreateGraphFormat(DateTime time, Fixed e, Fixed m,
                                                           Fixed ave_e, Fixed ave_m);
  void MaxValueSearch(int32_t MaxNum);

  Clock* clock_;
  // Owned samples, index 0 newest. The objects themselves never move, so Value's references
  // stay valid while the sample is in the buffer.
  std::deque<std::unique_ptr<clsGraphFormat>> samples_;
  clsGraphFormat max_;
  int32_t max_num_ = 0;
  int32_t ave_num_ = 0;
};

}  // namespace rw
