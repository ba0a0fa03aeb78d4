#include "platform/headless/headless_clock.h"

#include <cmath>

namespace rw {

namespace {
constexpr int64_t kSecondsPerDay = 86400;
}

HeadlessClock::HeadlessClock() : base_seconds_((45383 * kSecondsPerDay) + 12 * 3600) {}

DateTime HeadlessClock::Now() {
  // Whole seconds over the seconds of a day: the same serial the date routines make.
  const int64_t seconds = base_seconds_ + static_cast<int64_t>(ms_since_base_ / 1000);
  return static_cast<double>(seconds) / static_cast<double>(kSecondsPerDay);
}

void HeadlessClock::SetNow(DateTime t) {
  base_seconds_ = std::llround(t * static_cast<double>(kSecondsPerDay));
  ms_since_base_ = 0;
}

void HeadlessClock::Advance(uint64_t ms) {
  elapsed_ += ms;
  ms_since_base_ += ms;
  tick_ = static_cast<uint32_t>(tick_ + ms);  // wraps like the real counter
}

}  // namespace rw
