#pragma once
// A virtual clock for tests: the local date-time and the 32-bit tick move only when told to.
#include <cstdint>

#include "platform/clock.h"

namespace rw {

class HeadlessClock : public Clock {
 public:
  // Starts at 2024-04-01 12:00:00 with the tick at 1,000,000 ms.
  HeadlessClock();

  // Whole seconds; the sub-second part of the virtual time is kept but not shown.
  DateTime Now() override;
  uint32_t TickMs() override { return tick_; }

  // Sets the local date-time (rounded to a whole second; serials from 1899-12-30 on).
  void SetNow(DateTime t);
  void SetTick(uint32_t tick) { tick_ = tick; }
  // Moves the date-time, the tick (modulo 2^32) and the elapsed time forward.
  void Advance(uint64_t ms);
  // Virtual milliseconds since the clock was made; never wraps. Timers run on it.
  uint64_t Elapsed() const { return elapsed_; }

 private:
  int64_t base_seconds_ = 0;  // whole seconds since 1899-12-30 00:00:00 at SetNow
  uint64_t ms_since_base_ = 0;
  uint32_t tick_ = 1000000;
  uint64_t elapsed_ = 0;
};

}  // namespace rw
