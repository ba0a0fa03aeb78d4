/*
 * Keeps a history of graph samples with the newest at index 0. Adding a sample shifts the history
 * by one, fills the front sample, averages it with the samples behind it, and then recomputes the
 * maxima over the requested span. After construction the number of samples changes only through
 * SetBufferSize, which leaves the maxima as they were until the next add.
 */
#include "graph/graph_buffer.h"

#include <algorithm>
#include <cmath>

#include "core/graph_state.h"
#include "platform/clock.h"
#include "platform/error.h"

namespace rw {

void clsGraphFormat::Clear() {
  Time = 0;
  RateE = 0;
  RateM = 0;
  RateAveE = 0;
  RateAveM = 0;
}

clsGraphBuffer::clsGraphBuffer(Clock* clock) : clock_(clock) {
  for (int32_t i = 0; i < kDefaultSize; ++i) samples_.push_back(CreateGraphFormat(0, 0, 0, 0, 0));
}

std::unique_ptr<clsGraphFormat> clsGraphBuffer::CreateGraphFormat(DateTime time, Fixed e, Fixed m,
                                                                  Fixed ave_e, Fixed ave_m) {
  auto f = std::make_unique<clsGraphFormat>();
  f->Time = time;
  f->RateE = e;
  f->RateM = m;
  f->RateAveE = ave_e;
  f->RateAveM = ave_m;
  return f;
}

clsGraphFormat& clsGraphBuffer::Value(int32_t index) {
  if (index < 0 || index >= BufferSize()) Raise(kErrSubscript);
  return *samples_[static_cast<size_t>(index)];
}

const clsGraphFormat& clsGraphBuffer::Value(int32_t index) const {
  if (index < 0 || index >= BufferSize()) Raise(kErrSubscript);
  return *samples_[static_cast<size_t>(index)];
}

int32_t clsGraphBuffer::BufferSize() const { return static_cast<int32_t>(samples_.size()); }

void clsGraphBuffer::SetBufferSize(int32_t size) {
  // Keeps at least one sample in the buffer, which AddGraphData relies on when it takes the front
  // one.
  if (size <= 0) Raise(kErrSubscript);
  size = std::min(size, kMaxSize);
  while (BufferSize() > size) samples_.pop_back();
  while (BufferSize() < size) samples_.push_back(CreateGraphFormat(0, 0, 0, 0, 0));
}

// In the default rounding mode a half goes to the even day: 45000.5 gives 45000, 45001.5 gives
// 45002.
int32_t clsGraphBuffer::MaxValueTime() const {
  // The record never holds a time before 0, and day numbers of real dates fit easily.
  return static_cast<int32_t>(std::nearbyint(max_.Time));
}

void clsGraphBuffer::DataShift(int32_t n, int32_t ShiftDirection) {
  if (n < 0) return;
  n = std::min(n, BufferSize());
  if (ShiftDirection == 0) {
    for (int32_t i = 0; i < n; ++i) {
      samples_.pop_back();
      samples_.push_front(CreateGraphFormat(0, 0, 0, 0, 0));
    }
  } else if (ShiftDirection == 1) {
    for (int32_t i = 0; i < n; ++i) {
      samples_.pop_front();
      samples_.push_back(CreateGraphFormat(0, 0, 0, 0, 0));
    }
  }
}

namespace {

// The "no value" mark -1 lies inside the limits, so it passes through unchanged.
Fixed ClampRate(Fixed rate) {
  const Fixed limit = clsGraphBuffer::kRateLimit;
  return std::clamp(rate, -limit, limit);
}

// Sum / count of the newest `ave_num` rates of one field, leaving -1 ("no value") out of
// both; 0 when nothing is left to divide by.
template <typename Field>
Fixed MovingAverage(const clsGraphBuffer& buf, int32_t ave_num, Field field) {
  // Starts at the full divisor and loses one for each -1: rates 10, -1, 20 with ave_num 3 give 30
  // / 2 = 15.
  int32_t count = ave_num;
  Fixed sum = 0;
  for (int32_t i = 0; i < ave_num; ++i) {
    const Fixed rate = field(buf.Value(i));
    if (rate == Fixed(-1)) {
      --count;
    } else {
      sum += rate;
    }
  }
  // Reached with 0 when all the rates were -1, and also when ave_num itself is 0 or negative,
  // since the loop then never runs.
  if (count <= 0) return 0;
  return Fixed::FromDouble(sum.ToDouble() / static_cast<double>(count));
}

}  // namespace

void clsGraphBuffer::AddGraphData(Fixed nRateE, Fixed nRateM, int32_t AveNum, int32_t MaxNum,
                                  DateTime nTime) {
  // Puts a zero sample in front and drops the oldest, so the front sample filled below is a new
  // one.
  DataShift(1, 0);
  if (nTime == 0 && clock_ != nullptr) nTime = clock_->Now();
  // Without this cap MovingAverage would ask Value for an index past the end, which raises.
  AveNum = std::min(AveNum, BufferSize());
  nRateE = ClampRate(nRateE);
  nRateM = ClampRate(nRateM);

  clsGraphFormat& newest = *samples_.front();
  newest.Time = nTime;
  newest.RateE = nRateE;
  newest.RateM = nRateM;
  // The averages must follow the rate assignments, because index 0 of the span is this very
  // sample.
  newest.RateAveE = MovingAverage(*this, AveNum, [](const clsGraphFormat& s) { return s.RateE; });
  newest.RateAveM = MovingAverage(*this, AveNum, [](const clsGraphFormat& s) { return s.RateM; });
  ave_num_ = AveNum;

  MaxValueSearch(MaxNum);
}

void clsGraphBuffer::MaxValueSearch(int32_t MaxNum) {
  // Searching up from a cleared record keeps every maximum at 0 or above, so -1 rates never show;
  // a MaxNum of 0 or less leaves them all 0.
  max_.Clear();
  MaxNum = std::min(MaxNum, BufferSize());
  for (int32_t i = 0; i < MaxNum; ++i) {
    const clsGraphFormat& s = *samples_[static_cast<size_t>(i)];
    max_.Time = std::max(max_.Time, s.Time);
    max_.RateE = std::max(max_.RateE, s.RateE);
    max_.RateM = std::max(max_.RateM, s.RateM);
    max_.RateAveE = std::max(max_.RateAveE, s.RateAveE);
    max_.RateAveM = std::max(max_.RateAveM, s.RateAveM);
  }
  max_num_ = MaxNum;
}

// The program's record of the graph holds the buffer through its pointer only.
GraphState::GraphState() = default;
GraphState::~GraphState() = default;

}  // namespace rw
